/*
 * Builds a sample company with registers, persons, contracts and several worked months, by way of
 * the payroll's own functions. Generator::run starts from an empty company, fills the registers in
 * one transaction and then opens, fills and pays or calculates month after month; work adds
 * entries and payouts to the month that is already active. Chance comes from one seeded generator,
 * so the order of the calls to below is part of the result: an added or moved call changes what
 * comes after it. Much else hangs on remainders of a person's number, which spreads the special
 * cases evenly. The clock is fixed to days of the month being worked.
 */
#include "sample/generator.h"

#include "absence/sick_leave.h"
#include "absence/vacations.h"
#include "accrual/allowances.h"
#include "accrual/calculation_table.h"
#include "accrual/deductions.h"
#include "accrual/interim.h"
#include "bank/sheet_payment.h"
#include "company/posting_accounts.h"
#include "database/month_change.h"
#include "database/structure.h"
#include "declarations/annexes.h"
#include "months/rates.h"
#include "payout/documents.h"
#include "payout/sheets.h"
#include "records/tables.h"
#include "registers/codes.h"
#include "registers/persons.h"

#include <random>

namespace tolvik::tools {
namespace {

// Name number `index` modulo the list's length is used. With 23 surnames and 16 first names, which
// have no common divisor, a full name comes again only after 368 persons.
const QStringList surnames{"Tamm",     "Saar",   "Sepp",    "Mägi",  "Kask",  "Kukk", "Rebane", "Ilves",
                           "Pärn",     "Koppel", "Õunapuu", "Šmidt", "Luik",  "Oja",  "Kaasik", "Lepik",
                           "Raudsepp", "Kuusk",  "Karu",    "Üksik", "Vaher", "Liiv", "Põder"};
// Women's and men's names alternate, in step with the first digit of the personal code in
// addPersons. An even number of names keeps them in step when the list starts over.
const QStringList firstNames{"Mari",  "Jüri",   "Kärt",  "Peeter", "Liisa", "Ülo",  "Anu", "Tõnu",
                             "Piret", "Andres", "Külli", "Märt",   "Tiina", "Rein", "Õie", "Jaan"};

// One of the company's own accounts in addRegisters; sendLastSheet names the same one as payer.
constexpr qint64 payerAccount = 221012345678;

// The codes under which addRegisters enters the kinds of pay; documents refer to them.
enum PayType { Bonus = 1, Overtime, Seniority, CarAllowance, BoardFee };
// Enforcement is entered by addBailiff, the other three by addRegisters.
enum DeductionType { Maintenance = 1, Phone, UnionFee, Enforcement };

// Makes one sheet and pays everybody on it. The name and day are stored before the persons and
// lines are asked for.
void paySheet(Company& company, SheetKind kind, const QString& name, QDate day, payout::Bulk mode)
{
    Vmleht sheet = payout::addSheet(company, static_cast<int>(kind));
    sheet.nimi = name;
    sheet.kuupaev = day;
    company.table<Vmleht>().update(sheet);
    std::vector<int> persons = payout::personsFor(company, sheet);
    // For advances, persons whose contract has none are taken off, so they get no line.
    if (mode == payout::Bulk::PayAdvances)
        std::erase_if(persons, [&](int ik) { return company.table<Leping>().lookUp(&Leping::ik, ik).avanss.isZero(); });
    payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, persons), mode);
}

void payInBank(Company& company)
{
    const Month month = company.month();
    // For March the name is "3-P"; the cash sheet is "3-K" and the advances are "3-A".
    paySheet(company, SheetKind::AllBanks, QString("%1-P").arg(month.month()), month.lastDay(), payout::Bulk::PayAll);
}

void payInCash(Company& company)
{
    const Month month = company.month();
    paySheet(company, SheetKind::CashWithoutAccount, QString("%1-K").arg(month.month()), month.lastDay(),
             payout::Bulk::PayAll);
}

class Generator {
public:
    Generator(Company& company, const CompanyPlan& plan) : company_(company), plan_(plan), random_(plan.seed) {}

    void run()
    {
        // The last month counts too: three months up to June start in April.
        const Month first = plan_.lastMonth - (plan_.months - 1);
        company_.save(Yparms());
        memmid(company_.folder(), company_.user());
        database::strcontt(company_);
        company_.folder().write(database::Stamp::file, database::Stamp::ofProgram().content());
        // The registers come first, as persons and contracts refer to their codes, and the
        // contracts must be there before the first addAccruals.
        company_.transact([&] {
            addRegisters();
            addPostingAccounts();
            addPersons(first);
            addBailiff();
            bank::rememberPayerAccount(company_, payerAccount);
        });
        for (int index = 0; index < plan_.months; ++index) {
            const Month month = first + index;
            // To the program, today is the last day of the month being worked, until this round of
            // the loop ends.
            const FixedClock clock(month.lastDay());
            (index == 0 ? database::openFirstMonth : database::openMonth)(company_, month, confirm);
            // The accrual months are the earliest ones: with 3 months and 1 accrual month, the
            // first is calculated and the other two are paid on sheets.
            if (index < plan_.accrualMonths)
                useAccrualModel();
            company_.transact([&] { addAccruals(index == 0); });
            addFringeBenefit();
            // Asked only after useAccrualModel may have switched the month over.
            if (!company_.on_vma())
                calculate();
            else
                pay(month < plan_.lastMonth || plan_.payLastMonth);
        }
    }

    void work()
    {
        // False, because what is entered once for good belongs to a company's first month, and
        // because recipient_ and bailiff_ are not set here.
        company_.transact([&] { addAccruals(false); });
        addFringeBenefit();
        // The sheets are made but not sent to the bank, unlike in pay.
        payAdvances();
        payEverybody(company_);
    }

private:
    // From 0 to limit - 1; limit must be above 0. The standard fixes the numbers of mt19937,
    // whereas those of its distributions may differ between libraries.
    int below(int limit) { return static_cast<int>(random_() % limit); }

    template <class Row>
    void add(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            company_.table<Row>().append(row);
    }

    // Given to the opening of each month in place of a user who fills in the new month's figures;
    // they are the same for all months.
    static void confirm(database::NewMonth& next)
    {
        next.calendar.min_palk = 2480;
        // The old rates go in first, to keep the part of the row that the list does not set; the
        // other values follow in the order of the fields.
        next.rates = {next.rates, next.calendar.kuunr, 1400, 26, 99999, 26, 99999, 26, 99999, 26, 33, 700, 1, 0.5_n, 2};
    }

    // The codes here are used again further down: departments, banks and "795" in addPersons,
    // occupations 1 to 5 in contractFor. Change them together.
    void addRegisters()
    {
        company_.save(Firma{.firma_addr = "Pikk 12, 51009 Tartu",
                            .firma_regn = "10123456",
                            .firma_pkod = "401",
                            .firma_arve = "10220012345011"});
        company_.save(Maksaru{.mar_juht = "Mari Tamm",
                              .mar_koostaja = "Anu Sepp",
                              .mar_telefon = "7401234",
                              .mar_kohalik = "Tartu Maksuamet",
                              .mar_epost = "palk@example.ee",
                              .mar_firmavald = "Tartu linn, 795"});
        add<Amgrupp>({{{}, "JU", "Juhtkond"}, {{}, "TÖ", "Töölised"}});
        add<Ametid>({{{}, 1, "Juhataja", "JU"},
                     {{}, 2, "Raamatupidaja", "JU"},
                     {{}, 3, "Tisler", "TÖ"},
                     {{}, 4, "Autojuht", "TÖ"},
                     {{}, 5, "Laohoidja", "TÖ"}});
        add<Osakond>({{{}, "KONTOR", "Kontor"}, {{}, "LADU", "Ladu"}, {{}, "TSEHH", "Puidutsehh"}});
        add<Pangad>({{{}, 767, "Hansapank"}, {{}, 401, "Eesti Ühispank"}});
        add<MkLinn>({{{}, "795", "Tartu linn"}});
        add<Pomanik>({{{}, 1, company_.name(), "10123456"}});
        add<Pkontod>({{{}, 1, 767, payerAccount, 1}, {{}, 2, 401, 10220012345011, 1}});
        add<Kpliik>({{{}, Maintenance, "Elatis", false, DeductionKind::Maintenance, "2390"},
                     {{}, Phone, "Telefon", true, DeductionKind::Other, "2390"},
                     {{}, UnionFee, "Ametiühing", false, DeductionKind::UnionFee, "2390"}});
        add<Tliik>({{{}, Bonus, "Preemia", 1, false, true, true, "01", true, true, true},
                    {{}, Overtime, "Ületunnid", 2, false, true, true, "01", true, true, true},
                    {{}, Seniority, "Staažitasu", 5, true, true, true, "01", true, true, true, 10},
                    {{}, CarAllowance, "Autokompensatsioon", 1},
                    {{}, BoardFee, "Juhatuse liikme tasu", 1, true, true, true, "02", true, false, true, 2000}});
    }

    /// A bailiff, who is a payee of the register of payees and no person of the company.
    void addBailiff()
    {
        add<Kpliik>({{{}, Enforcement, "Täitemenetlus", false, DeductionKind::Other, "2390"}});
        // The number under which the payee was saved is kept, for addEnforcedDebt to name as the
        // receiver.
        bailiff_ = registers::savePayee(company_,
                                        {.isikukood = 70000310,
                                         .nimi = "Kohtutäitur Kask",
                                         .aadress = "Kalda 3, Tartu",
                                         .pank = 767,
                                         .arvenr = "221020304050"},
                                        {})
                       .row.kellele;
    }

    /// A debt that the bailiff collects from one person's pay each month.
    void addEnforcedDebt(const Leping& contract, bool isFirstMonth)
    {
        // Persons 4, 44, 84 and so on. It is saved in the first month only.
        if (isFirstMonth && contract.ik % 40 == 4)
            accrual::saveDeduction(company_,
                                   {.ik = contract.ik, .kpkood = Enforcement, .kellele = bailiff_, .kpsumma = 350}, {});
    }

    void addPostingAccounts()
    {
        struct Account {
            const char* code;
            const char* name;
            std::vector<Posting> postings;
        };
        using enum Posting;
        // Listed by account, while the settings go by posting; the loop below turns it round. A
        // posting should stand under one account, since a second mention would overwrite the
        // first.
        const Account accounts[]{
            {"2310", "Võlg töötajatele", {WageDebt}},
            {"2320", "Tulumaksu võlg", {IncomeTax, IncomeTaxOnDeductions}},
            {"2330", "Sotsiaalmaksu võlg", {SocialTaxDebt}},
            {"2340", "Töötuskindlustusmakse võlg", {EmployeeInsurance, EmployerInsurance}},
            {"2350", "Kogumispensioni võlg", {FundedPension}},
            {"2360",
             "Puhkusereserv",
             {Reserve, ReserveSocialTax, ReserveInsurance, VacationPay, VacationSocialTax, VacationInsurance}},
            {"2390", "Kinnipidamised", {PreTaxDeductions, OtherDeductions}},
            {"4100", "Palgakulu", {WageCost, AdditionalLeave, OtherPays, ReserveCost, Posting::Rounding}},
            {"4200",
             "Sotsiaalmaksu kulu",
             {WageSocialTax, OtherPaysSocialTax, SocialTaxRounding, ReserveSocialTaxCost}},
            {"4300", "Töötuskindlustusmakse kulu", {InsuranceCost, ReserveInsuranceCost}},
        };
        KSeaded settings;
        settings.reservePercent = 10;
        for (const auto& [code, name, postings] : accounts) {
            add<Konto>({{{}, code, name}});
            for (const Posting posting : postings)
                settings[posting].konto = code;
        }
        // Written once, after all postings have their account.
        settings.save(company_.folder());
    }

    Leping contractFor(const Ik& person, Month first)
    {
        // The contract began 6 to 45 months before the first month, so everybody is already
        // employed when it opens. Persons 1 and 2 get the occupations 1 and 2, the others one of 3
        // to 5.
        Leping contract{.ik = person.ik,
                        .tvliik = "tr",
                        .osaline = true,
                        .doknr = QString::number(person.ik),
                        .algus = (first - 6 - below(40)).firstDay(),
                        .konto = "4100",
                        .osakond = person.osakond,
                        .amkood = person.ik <= 2 ? person.ik : 3 + below(3),
                        .puhkdate = (first - below(6)).firstDay(),
                        .puhkpvi = 28};
        // Of twelve persons in a row seven have a salary, two an hourly wage, and one each a
        // multiple of the minimum wage, a contract sum and no base pay.
        switch (person.ik % 12) {
        case 4:
        case 9:
            // From 35 to 64.5 in steps of a half; Number keeps the half, which a division of
            // integers would drop.
            std::tie(contract.tasuliik, contract.tunni_t) = std::pair(PayBasis::Hourly, 35 + Number(below(60)) / 2);
            break;
        case 6:
            // From 2 to 2.9 times the minimum wage.
            std::tie(contract.tasuliik, contract.minp_x) =
                std::pair(PayBasis::MinimumWageMultiple, 2 + Number(below(10)) / 10);
            break;
        case 8:
            std::tie(contract.tasuliik, contract.lep_sum) = std::pair(PayBasis::ContractSum, 4500);
            break;
        case 11:
            contract.tasuliik = PayBasis::NoBasePay;
            // Leaves before the advance is set, so these persons are not given one.
            return contract;
        default:
            // From 5000 to 11900 in hundreds; person 1 gets a fixed 16000 and takes no random
            // number.
            std::tie(contract.tasuliik, contract.kuupalk) =
                std::pair(PayBasis::Salary, person.ik == 1 ? 16000 : 5000 + 100 * below(70));
        }
        contract.avanss = 1500;
        return contract;
    }

    /// The last person only receives deductions.
    void addPersons(Month first)
    {
        for (int index = 0; index < plan_.persons; ++index) {
            // A company of one person has no such recipient, so that the one person gets a
            // contract.
            const bool isRecipient = index + 1 == plan_.persons && index > 0;
            // Index 3, 8, 13 and so on have no bank and no account. The recipient is kept out of
            // this and so always has an account.
            const bool paidInCash = index % 5 == 3 && !isRecipient;
            const int bank = paidInCash ? 0 : index % 3 == 0 ? 401 : 767;
            registers::PersonFile file = registers::newPersonFile();
            file.details.pank = bank;
            file.person.pnimi = surnames[index % surnames.size()];
            file.person.enimi = firstNames[index % firstNames.size()];
            // Laid out like an Estonian personal code: 4 for a woman or 3 for a man, then year,
            // month and day of birth, and the index in the last four digits, which keeps codes
            // apart. A woman at index 2 born on 7 May 1960 gets 46005070002. Days stop at 28, so
            // each date exists in its month.
            file.person.isikukood = (index % 2 == 0 ? 4 : 3) * 10'000'000'000 + (55 + below(30)) * 100'000'000LL +
                                    (1 + below(12)) * 1'000'000LL + (1 + below(28)) * 10'000LL + index;
            file.person.osakond = index < 2 ? "KONTOR" : index % 4 == 0 ? "LADU" : "TSEHH";
            file.person.kood = QString::number(index + 1);
            file.details.kaadress = QString("Aia %1, Tartu").arg(1 + below(90));
            file.details.mk_linn = "795";
            // Index 2, 5, 8 and so on have no month here, the others July 2002.
            file.details.kpkuup = index % 3 == 2 ? Month() : Month(2002, 7);
            // The bank is known by the first digits of the account.
            const qint64 accounts = bank == 401 ? 10'220'000'000'000 : 221'000'000'000;
            file.details.pkonto = paidInCash ? 0 : accounts + below(900'000'000);
            file.details.saab_kp = file.details.kptulum = isRecipient;
            file.ontr = !isRecipient;
            // The number comes from the register; the contract below must carry this one and not
            // the index.
            file.person.ik = registers::savePerson(company_, file, {}).ik;
            // Without a contract this person is passed over wherever the contracts are gone
            // through, and appears as the payee of others' deductions.
            if (isRecipient)
                recipient_ = file.person.ik;
            else
                add<Leping>({contractFor(file.person, first)});
        }
    }

    /// The program opens only payout-model months; this one is made to look as if it came from older data.
    void useAccrualModel()
    {
        company_.transact([&] {
            company_.table<Kalender>().modifyWhere(&Kalender::aktiiv, true, [](Kalender& month) { month.vma = false; });
            company_.table<Pohip>().clear();
        });
        // Makes the company take up the changed row, on which on_vma and with it the rest of the
        // month depend.
        company_.readActiveMonth();
    }

    void addAccruals(bool isFirstMonth)
    {
        const payout::Books books(company_);
        // Pay is gathered by document name over all persons and saved at the end, so a document is
        // saved once with all its lines. A name that got no line makes no document.
        std::map<QString, std::vector<Tasud>> documents;
        const auto addPay = [&](const char* document, int ik, PayType type, std::optional<Number> rate = {},
                                int hours = 1) {
            Tasud pay{.ik = ik, .liik = type};
            payout::startLine(pay, books);
            // Without a rate of its own the line keeps what startLine put there. The sum is worked
            // out last, from both quantities.
            pay.kogus1 = rate.value_or(pay.kogus1);
            pay.kogus2 = hours;
            pay.summa = payout::lineSum(pay, books);
            documents[document].push_back(pay);
        };
        for (const Leping& contract : company_.table<Leping>().all()) {
            const int ik = contract.ik;
            // Standing pay is entered in the first month alone. The board fee goes to those
            // without base pay, who would otherwise have none.
            if (isFirstMonth && contract.tasuliik == PayBasis::NoBasePay)
                addPay("Püsitasud", ik, BoardFee);
            if (isFirstMonth && ik % 4 == 1)
                addPay("Püsitasud", ik, Seniority);
            // About one person in four, with 500 to 1900 in hundreds.
            if (below(4) == 0)
                addPay("Preemiad", ik, Bonus, 500 + 100 * below(15));
            // About one person in six, with 2 to 15 hours at 62.5.
            if (below(6) == 0)
                addPay("Ületunnid", ik, Overtime, 62.5_n, 2 + below(14));
            if (ik % 50 == 1)
                addPay("Hüvitised", ik, CarAllowance, 1000);
            addDeductions(contract, isFirstMonth);
            addEnforcedDebt(contract, isFirstMonth);
            // Absences start in the second month.
            if (!isFirstMonth)
                addAbsences(contract);
            if (!isFirstMonth)
                addOverdraft(contract);
        }
        for (const auto& [name, pays] : documents)
            payout::saveDocument(company_, name, pays);
    }

    void addDeductions(const Leping& contract, bool isFirstMonth)
    {
        const int ik = contract.ik;
        // Persons 2, 42, 82 and so on pay maintenance, and 5, 45, 85 the union fee, both to the
        // recipient whom addPersons noted.
        if (isFirstMonth && ik % 40 == 2)
            accrual::saveDeduction(company_, {.ik = ik, .kpkood = Maintenance, .kellele = recipient_, .kpsumma = 1200},
                                   {});
        if (isFirstMonth && ik % 40 == 5)
            accrual::saveDeduction(company_, {.ik = ik, .kpkood = UnionFee, .kellele = recipient_, .bpprots = 1}, {});
        // A phone bill of 40 to 239 for about one person in ten, drawn anew each month and without
        // a payee.
        if (below(10) == 0)
            accrual::saveDeduction(company_, {.ik = ik, .kpkood = Phone, .kpsumma = 40 + below(200)}, {});
    }

    /// A damage that one person repays at once, so that the month's last payout owes more than it pays: a negative
    /// net, which no bank file may carry.
    void addOverdraft(const Leping& contract)
    {
        // Person 8 has a contract sum of 4500 and an advance of 1500. That leaves 3000 before
        // taxes and extra pay, less than the 4000 deducted here.
        if (contract.ik == 8 && company_.on_vma())
            accrual::saveDeduction(company_, {.ik = contract.ik, .kpkood = Phone, .kpsumma = 4000}, {});
    }

    void addAbsences(const Leping& contract)
    {
        const Month month = company_.month();
        // The 8th of the month.
        const QDate day = month.firstDay().addDays(7);
        if (contract.tasuliik == PayBasis::NoBasePay)
            return;
        // Adding the month moves the absences on to other persons each time. In May person 9 gives
        // 14 % 12 = 2 and has a week's vacation; person 4 gives 9 and is ill from the 8th to the
        // 12th.
        if ((contract.ik + month.month()) % 12 == 2)
            absence::addRegularVacation(company_, contract.ik, day, 7);
        else if ((contract.ik + month.month()) % 12 == 9)
            absence::addSickSheet(company_, contract.ik, QString::number(100'000 + below(900'000)), day,
                                  day.addDays(4));
    }

    /// The manager's fringe benefit, typed into the declaration's annex with the taxes that the company pays on it.
    void addFringeBenefit()
    {
        const Tulumax rates = months::ratesOf(company_, company_.month());
        const Number benefit = 2000;
        // The benefit is what remains after tax, so the tax is reckoned on the grossed-up sum.
        // With tm1 at 20 it is 2000 * 20 / 80 = 500; social tax at 33 is then 33% of 2500, or 825.
        const Number incomeTax = (benefit * rates.tm1 / (100 - rates.tm1)).rounded();
        // Has to come first: the month's annex is dereferenced below without a test.
        declarations::provideAnnexes(company_);
        company_.table<TsdL4>().modify({*declarations::annexOfMonth<TsdL4>(company_)}, [&](TsdL4& annex) {
            annex.rida1 = benefit;
            annex.rida18 = incomeTax;
            annex.rida20 = ((benefit + incomeTax) * rates.smmaar / 100).rounded();
        });
    }

    // The accrual model's counterpart of pay.
    void calculate()
    {
        company_.transact([&] {
            // Comes before the rest, since both the loop below and payInterimAdvances go through
            // the rows of this table.
            accrual::prepareCalculationTable(company_);
            for (Tariif row : company_.table<Tariif>().all()) {
                row.ar_mvaba = row.vm_mvaba = 1400;
                accrual::saveTaxFreeAmounts(company_, row);
            }
            payInterimAdvances();
            addAllowances();
        });
        // Last, when the tax-free amounts, advances and allowances that it is to reckon with have
        // been stored.
        accrual::arvkoik(company_);
    }

    /// The accrual model pays the month's advances on a sheet of interim payouts.
    void payInterimAdvances()
    {
        const Month month = company_.month();
        const accrual::InterimSheet sheet{.number = QString("%1-A").arg(month.month()),
                                          .date = month.firstDay().addDays(14)};
        std::vector<int> persons;
        for (const Tariif& row : company_.table<Tariif>().all())
            if (!company_.table<Leping>().lookUp(&Leping::ik, row.ik).avanss.isZero())
                persons.push_back(row.ik);
        // The sheet is made from the persons alone; the loop below then gives each of its rows the
        // advance from the contract.
        accrual::makeSheet(company_, sheet, persons);
        for (const Avanss& row : accrual::rowsOn(company_, sheet))
            accrual::summa_va(company_, row, company_.table<Leping>().lookUp(&Leping::ik, row.ik).avanss);
    }

    /// Business trips: some allowances are paid at once, the others with the month's pay.
    void addAllowances()
    {
        const Month month = company_.month();
        for (const Leping& contract : company_.table<Leping>().all()) {
            // Persons 3, 10, 17 and so on.
            if (contract.ik % 7 != 3)
                continue;
            // 40 to 200 in steps of 40. About half are paid in full on the 10th; the rest carry a
            // paid sum of 0 and no date.
            const Number allowance = 40 * (1 + below(5));
            const bool paidAtOnce = below(2) == 0;
            accrual::saveAllowance(company_,
                                   {.ik = contract.ik,
                                    .arv_kom = allowance,
                                    .maks_kom = paidAtOnce ? allowance : 0,
                                    .maks_kp = paidAtOnce ? month.firstDay().addDays(9) : QDate()},
                                   {});
        }
    }

    /// The bank sheets go to the bank on their day. Without the whole month, the final bank payout stays to be made.
    /// Returns the sheet's name.
    QString payAdvances()
    {
        const Month month = company_.month();
        QString advances = QString("%1-A").arg(month.month());
        // Dated the 15th, as is the accrual model's sheet of advances.
        paySheet(company_, SheetKind::AllBanks, advances, month.firstDay().addDays(14), payout::Bulk::PayAdvances);
        return advances;
    }

    void pay(bool wholeMonth)
    {
        const Month month = company_.month();
        // A sheet is sent as soon as it is made, because sendLastSheet takes the last one: were
        // both bank sheets made first, the advances would not go out.
        sendLastSheet(company_, payAdvances());
        if (wholeMonth) {
            payInBank(company_);
            sendLastSheet(company_, QString("%1-P").arg(month.month()));
        }
        // Those paid in cash get their money even when the final bank payout is left open.
        payInCash(company_);
    }

    Company& company_;
    // A reference, so the plan must outlive the generator.
    const CompanyPlan& plan_;
    std::mt19937 random_;
    // Set by addPersons, and bailiff_ by addBailiff, both during run. In a generator used for work
    // they stay 0, so only entries of the first month may use them.
    int recipient_ = 0;
    int bailiff_ = 0;
};

} // namespace

void generateCompany(Company& company, const CompanyPlan& plan)
{
    Generator(company, plan).run();
}

void workMonth(Company& company, unsigned seed)
{
    const FixedClock clock(company.month().lastDay());
    // The plan is a temporary that lives to the end of this statement, so the generator must not
    // be kept beyond it. Of the plan, work needs the seed alone.
    Generator(company, {.seed = seed}).work();
}

void payEverybody(Company& company)
{
    payInBank(company);
    payInCash(company);
}

void sendLastSheet(Company& company, const QString& file)
{
    // There must be at least one bank sheet.
    const Vmleht sheet = bank::bankSheets(company).back();
    // The sheet is sent on its own day and not on the last of the month, which the caller's clock
    // shows.
    const FixedClock clock(sheet.kuupaev);
    company.table<Vmleht>().modify({sheet}, [](Vmleht& chosen) { chosen.maksta = true; });
    // A file that was not written ends the generation, with the program's own message as the
    // reason.
    if (const auto outcome = bank::sendSheets(company, {.txfil = file, .m_a_arve = payerAccount}); !outcome.written)
        throw std::runtime_error(outcome.message.toStdString());
}

} // namespace tolvik::tools
