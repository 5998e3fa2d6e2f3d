#include "bank/output.h"
#include "bank/posting_files.h"
#include "bank/posting_settings.h"
#include "bank/posting_sources.h"
#include "database/month_change.h"
#include "declarations/lines.h"
#include "declarations/tax_return.h"
#include "records/tables.h"
#include "registers/recipients.h"
#include "sample/generator.h"
#include "storage/file.h"
#include "support/support.h"

namespace tolvik::bank {
namespace {

/// "line account department debit/credit"
QStringList brief(const std::vector<Kanne>& postings)
{
    QStringList lines;
    for (const Kanne& line : postings)
        lines << QString("%1 %2 %3 %4/%5")
                     .arg(line.jrk)
                     .arg(line.konto, line.osakond, line.deebet.toShortString(), line.kreedit.toShortString())
                     .simplified();
    return lines;
}

class PostingsTest : public RuleTest {
protected:
    explicit PostingsTest(bool payoutModel = true) : RuleTest(payoutModel)
    {
        tools::addEmployee(company, "Saar", "Mari", 10000);
        KSeaded settings;
        settings.reservePercent = 10;
        settings.save(company.folder());
    }
};

class AccrualPostingsTest : public PostingsTest {
protected:
    AccrualPostingsTest() : PostingsTest(false) {}
};

TEST_F(PostingsTest, APaidMonthBalancesAndAContractMayHaveItsOwnReserve)
{
    company.table<Vmaks>().append(
        {.ik = 1, .kuunr = company.month(), .tulumaks = 2158, .sotsmaks = 3300, .tk_summa = 100, .kp_summa = 200});
    const auto postings = moodusta(company);
    EXPECT_EQ(brief(postings).join(", "), "1 10000/0, 5 0/10000, 6 2458/0, 7 0/100, 7 0/200, 9 0/2158, 11 3300/0, "
                                          "15 0/3300, 20 50/0, 22 0/50, 16 1000/0, 17 0/1000, 18 330/0, 19 0/330, "
                                          "23 5/0, 24 0/5");
    EXPECT_EQ(sum(postings, &Kanne::deebet), 17143);
    EXPECT_EQ(sum(postings, &Kanne::kreedit), 17143);

    company.table<Leping>().modifyAll([](Leping& contract) { contract.prsv_prc = 8; });
    EXPECT_THAT(brief(moodusta(company)), Has("16 800/0"));
    EXPECT_EQ(moodusta(company, true).front().kirjeldus, "Palga kulu (osaline)");
}

// A pay that bears no unemployment insurance, in the gross or not, adds none to the employer's cost, nor to that of
// the vacation reserve, in either model.
TEST_F(PostingsTest, APayWithoutInsuranceBearsNoEmployersInsurance)
{
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month()});
    company.table<Tliik>().append({.id = 1, .brutosse = true});
    company.table<Tliik>().append({.id = 2});
    company.table<Tasud>().append({.ik = 1, .liik = 1, .summa = 2000});
    company.table<Tasud>().append({.ik = 1, .liik = 2, .summa = 1000});
    for (const bool insured : {false, true}) {
        company.table<Tliik>().modifyAll([&](Tliik& type) { type.tootus = insured; });
        EXPECT_THAT(brief(moodusta(company)), testing::IsSupersetOf({"1 12000/0", "4 1000/0"}));
        EXPECT_THAT(brief(moodusta(company)), testing::IsSupersetOf(insured ? QStringList{"20 65/0", "23 6/0"}
                                                                            : QStringList{"20 50/0", "23 5/0"}))
            << insured;
    }
}

// In the payout model a person of the payroll receives a deduction in their own payout: out of the wage debt, not
// owed to anyone else, whether it is withheld after tax or before. A payee of the register is owed it.
TEST_F(PostingsTest, ADeductionThatAPersonReceivesStaysInTheWageDebt)
{
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month()});
    company.table<Ik>().append({.ik = 9, .pnimi = "Kaasik", .enimi = "Anu"});
    company.table<Kaader>().append({.ik = 9, .saab_kp = true});
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask"});
    company.table<Kpliik>().append({{}, 1, "Ametiühing"});
    company.table<Kinnip>().append({.ik = 1, .kpkood = 1, .kellele = 9, .kpsumma = 122});
    company.table<Kinnip>().append({.ik = 1, .kpkood = 1, .kellele = 9, .kpsumma = 100, .enne_tm = true});
    EXPECT_THAT(brief(moodusta(company)), AllOf(Not(testing::Contains(Has("10 "))), testing::Contains("6 0/0")));
    company.table<Kinnip>().append({.ik = 1, .kpkood = 1, .kellele = 15, .kpsumma = 350});
    EXPECT_THAT(brief(moodusta(company)), testing::IsSupersetOf({"10 0/350", "6 350/0"}));
}

TEST_F(PostingsTest, MissingRatesAreNotStored)
{
    company.table<Tulumax>().clear();
    EXPECT_THAT(brief(moodusta(company)), Not(Has("20 50/0")));
    EXPECT_TRUE(company.table<Tulumax>().isEmpty());
}

TEST_F(PostingsTest, TheNextMonthsRatesAreReadWithoutAWrite)
{
    company.table<Tulumax>().removeWhere(&Tulumax::kuunr, company.month() + 1);
    const Guard noWrite = storage::interceptWrites([] { throw Error(Fault::CannotWrite, "Päring kirjutas."); });
    for (int time = 0; time < 2; ++time)
        EXPECT_NO_THROW(postingSources(company));
    EXPECT_EQ(company.table<Tulumax>().count(), 1);
}

TEST_F(AccrualPostingsTest, EverySourceFindsItsAccountAndDepartment)
{
    const Month month = company.month();
    EXPECT_THAT(postingsRefusal(company), Has("1 inimesele pole"));
    company.table<Tulumax>().modifyWhere(&Tulumax::kuunr, month + 1, [](Tulumax& rates) { rates.tkm_a = 1; });
    company.table<Tariif>().modifyAll([&](Tariif& row) {
        std::tie(row.vmaks, row.pohi_p, row.tdtasu, row.sotsmaks) = std::tuple(month + 1, 9000, 1000, 4101);
    });
    // The social tax owed is the journal's, rounded payout by payout, not the calculation's, rounded once.
    company.table<Vmaks>().append({.ik = 1, .kuunr = month, .vmaks = month, .sotsmaks = 1000});
    company.table<Vmaks>().append({.ik = 1, .kuunr = month, .vmaks = month + 1, .sotsmaks = 3100});
    company.table<Ik>().modifyAll([](Ik& person) { person.osakond = "I"; });
    company.table<Leping>().modifyAll([](Leping& row) { row.konto = "W", row.osakond = "L", row.p_konto = "V"; });
    company.table<Konto>().append({.konto = "W", .sotskonto = "WS", .prkonto = "WR", .ttkkk = "WT"});
    company.table<Tliik>().append({.id = 1, .sotsmaks = true, .konto = "O"});
    company.table<Tasud>().append({.ik = 1, .liik = 1, .summa = 500.5_n});
    company.table<Puhkused>().append({.ik = 1, .liik = VacationKind::Regular, .tasu = 2000, .vmakskuu = month});
    company.table<Puhkused>().append({.ik = 1, .liik = VacationKind::Additional, .tasu = 66, .vmakskuu = month});
    company.table<Ik>().append({.ik = 9, .pnimi = "Tamm", .enimi = "Anu"});
    company.table<Kaader>().append({.ik = 9, .kptulum = true});
    company.table<Kinnip>().append({.ik = 1, .kellele = 9, .kpsumma = 1000, .enne_tm = true});
    company.table<Kinnip>().append({.ik = 1, .kpsumma = 30});
    // As the calculation withheld it for the recipient.
    company.table<Vmaks>().append(
        {.ik = 9, .kuunr = month, .vmaks = month + 1, .tulumaks = 260, .tmms = 1000, .tulu04 = 1000, .kellelt = 1});
    // The recipient's tax on the maintenance is owed to the tax office: line 9, and out of the wage debt.
    EXPECT_EQ(brief(moodusta(company)).join(", "),
              "1 W L 10000/0, 2 V I 2000/0, 3 66/0, 4 O I 500.5/0, 5 0/12566.5, 6 1030/0, 8 0/740, 9 0/260, 10 0/30, "
              "11 WS L 3300/0, 12 I 660/0, 13 165/0, 14 -25/0, 15 0/4100, 16 WR L 1000/0, 17 0/1000, 18 L 330/0, "
              "19 0/330, 20 WT L 100/0, 21 I 10/0, 22 0/110, 23 L 10/0, 24 0/10");
}

// The tax that a taxed recipient bears of maintenance goes to the income tax's account unless its row names one.
TEST_F(AccrualPostingsTest, TheTaxOnMaintenanceIsOwedWithTheIncomeTax)
{
    company.table<Tariif>().modifyAll(
        [](Tariif& row) { std::tie(row.pohi_p, row.tulumaks) = std::tuple(10000, 2000); });
    company.table<Ik>().append({.ik = 9, .pnimi = "Tamm", .enimi = "Anu"});
    company.table<Kaader>().append({.ik = 9, .kptulum = true});
    company.table<Kinnip>().append({.ik = 1, .kellele = 9, .kpsumma = 1000, .enne_tm = true});
    KSeaded settings = KSeaded::load(company.folder());
    settings[Posting::IncomeTax].konto = "2320";
    settings.save(company.folder());
    const Month month = company.month();
    company.table<Vmaks>().append({.ik = 1, .kuunr = month, .vmaks = month, .tulumaks = 2000});
    // The recipient's journal row is declared for the recipient, and is not the debtor's income tax too.
    company.table<Vmaks>().append(
        {.ik = 9, .kuunr = month, .vmaks = month, .tulumaks = 260, .tmms = 1000, .tulu04 = 1000, .kellelt = 1});
    EXPECT_THAT(brief(moodusta(company)), testing::IsSupersetOf({"9 2320 0/2000", "9 2320 0/260", "6 3000/0"}));
    settings[Posting::IncomeTaxOnDeductions].konto = "2321";
    settings.save(company.folder());
    EXPECT_THAT(brief(moodusta(company)), testing::Contains("9 2321 0/260"));
}

// The recipient who bears the tax is the one whom the deduction is paid to: a payee of the register of payees, or a
// person marked as one who receives deductions; a newcomer who was given a payee's number bears none of it.
TEST_F(AccrualPostingsTest, TheTaxOnMaintenanceIsBorneByItsRecipient)
{
    company.table<Tariif>().modifyAll(
        [](Tariif& row) { std::tie(row.pohi_p, row.tulumaks) = std::tuple(10000, 2000); });
    company.table<Kinnip>().append({.ik = 1, .kellele = 9, .kpsumma = 1000, .enne_tm = true});
    company.table<Ik>().append({.ik = 9, .pnimi = "Uus", .enimi = "Olev"});
    company.table<Kaader>().append({.ik = 9});
    struct Case {
        bool payeeTaxed;
        bool personTaxed;
        bool marked;
        const char* deduction;
    };
    for (const auto& [payeeTaxed, personTaxed, marked, deduction] :
         {Case{true, false, false, "8 0/740"}, Case{false, true, false, "8 0/1000"},
          Case{false, true, true, "8 0/740"}}) {
        company.table<Kellele>().clear();
        company.table<Kellele>().append({.kellele = 9, .nimi = "Kohtutäitur Kask", .tulum = payeeTaxed});
        company.table<Kaader>().modifyWhere(
            &Kaader::ik, 9, [&](Kaader& row) { std::tie(row.kptulum, row.saab_kp) = std::tuple(personTaxed, marked); });
        const QStringList postings = brief(moodusta(company));
        EXPECT_THAT(postings, testing::Contains(deduction)) << payeeTaxed << personTaxed << marked;
        EXPECT_EQ(postings.contains("9 0/260"), QString(deduction) == "8 0/740") << payeeTaxed << personTaxed << marked;
    }
}

TEST_F(AccrualPostingsTest, APayWithoutInsuranceBearsNoEmployersInsurance)
{
    company.table<Tariif>().modifyAll([](Tariif& row) { row.pohi_p = 10000; });
    company.table<Tliik>().append({.id = 1, .brutosse = true});
    company.table<Tasud>().append({.ik = 1, .liik = 1, .summa = 2000});
    for (const bool insured : {false, true}) {
        company.table<Tliik>().modifyAll([&](Tliik& type) { type.tootus = insured; });
        EXPECT_THAT(brief(moodusta(company)),
                    testing::IsSupersetOf(insured ? QStringList{"1 12000/0", "20 60/0", "23 6/0"}
                                                  : QStringList{"1 12000/0", "20 50/0", "23 5/0"}))
            << insured;
    }
}

TEST_F(AccrualPostingsTest, PaysAndDeductionsOfOtherMonthsAreNotPosted)
{
    company.table<Tliik>().append({.id = 1});
    const QStringList before = brief(moodusta(company));
    company.table<Tasud>().append({.ik = 1, .liik = 1, .summa = 500, .algus = {2004, 4, 1}, .lopp = {2004, 4, 30}});
    company.table<Kinnip>().append({.ik = 1, .kpsumma = 30, .algus = {2004, 4, 1}});
    EXPECT_EQ(brief(moodusta(company)), before);
}

/// Two generated accrual-model months, whose interim payouts and the rest paid in the next month are rounded apart.
class GeneratedAccrualPostingsTest : public testing::Test {
protected:
    GeneratedAccrualPostingsTest()
    {
        QDir(directory.path()).mkdir("firma");
        tools::generateCompany(company, {.persons = 45, .months = 2, .accrualMonths = 2});
    }

    QTemporaryDir directory{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{directory.path(), user};
    Company company{installation, "firma", "Näidis OÜ", 1};
};

// What the postings owe the tax office is what the declarations of the month and of the next one declare for it.
TEST_F(GeneratedAccrualPostingsTest, TheTaxesAreThoseOfTheJournal)
{
    ASSERT_FALSE(company.on_vma());
    const auto journal = company.table<Vmaks>().where(&Vmaks::kuunr, company.month());
    ASSERT_TRUE(std::ranges::any_of(journal, [&](const Vmaks& row) { return row.vmaks != row.kuunr; }));
    const auto ofPersons = [](Number Vmaks::*figure) {
        return [figure](const Vmaks& row) { return row.kellelt == 0 ? row.*figure : Number(); };
    };
    const PostingSources sources = postingSources(company);
    EXPECT_EQ(sources.socialTax, sum(journal, ofPersons(&Vmaks::sotsmaks)));
    EXPECT_EQ(sources.incomeTax, sum(journal, ofPersons(&Vmaks::tulumaks)));
    EXPECT_EQ(sources.insuranceWithheld, sum(journal, ofPersons(&Vmaks::tk_summa)));
    EXPECT_EQ(sources.pensionWithheld, sum(journal, ofPersons(&Vmaks::kp_summa)));
    EXPECT_EQ(sources.incomeTax + sources.incomeTaxOnDeductions, sum(journal, &Vmaks::tulumaks));

    const auto postings = moodusta(company);
    const auto owed = [&](int line) {
        return sum(postings, [&](const Kanne& posted) { return posted.jrk == line ? posted.kreedit : Number(); });
    };
    EXPECT_EQ(owed(15), sum(journal, ofPersons(&Vmaks::sotsmaks)));
    EXPECT_EQ(owed(9), sum(journal, &Vmaks::tulumaks));

    // They are what the declarations of this month and of the next declare for it: the interim payouts now, the
    // rest then.
    const Month month = company.month();
    const auto declaredIn = [&](Month paidIn) {
        const auto paid = filtered(company.table<Vmaks>().where(&Vmaks::vmaks, paidIn),
                                   [&](const Vmaks& row) { return row.kuunr == month; });
        return declarations::totalOf(declarations::workLines(company, paidIn, paid)).sotsmaks;
    };
    Number declared = declaredIn(month);
    database::openMonth(company, month + 1);
    declared += declaredIn(month + 1);
    EXPECT_EQ(owed(15), declared);
    EXPECT_EQ(sum(postings, &Kanne::deebet), sum(postings, &Kanne::kreedit));
}

/// The demo's April, paid to the end.
class DemoPostingsTest : public testing::Test {
protected:
    DemoPostingsTest()
    {
        QDir(directory.path()).mkdir("firma");
        tools::generateCompany(company, tools::demoPlan);
        tools::payEverybody(company);
        tools::sendLastSheet(company, "4-P");
    }

    QTemporaryDir directory{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{directory.path(), user};
    Company company{installation, "firma", "Näidis OÜ", 1};
};

// The wage debt is paid out to the last kroon: what it is credited less what is withheld from it is what the sheets
// paid, also where one person's after-tax deduction is another's pay. The employer's unemployment insurance is the
// declaration's, on the base that the journal insures.
TEST_F(DemoPostingsTest, TheWageDebtClearsAndTheEmployersInsuranceIsTheDeclarations)
{
    ASSERT_TRUE(std::ranges::any_of(company.table<Kinnip>().all(), [&](const Kinnip& deduction) {
        return !deduction.enne_tm && registers::recipientOf(company, deduction.kellele).isPerson();
    }));
    const auto postings = moodusta(company);
    const auto owed = [&](int line) {
        return sum(postings,
                   [&](const Kanne& posted) { return posted.jrk == line ? posted.kreedit - posted.deebet : 0; });
    };
    Number nets;
    for (const Vmaks& row : company.table<Vmaks>().where(&Vmaks::kuunr, company.month()))
        nets += row.kellelt == 0 ? row.net() : 0;
    EXPECT_EQ(owed(5) + owed(6), nets);
    EXPECT_EQ(nets, 95240);
    EXPECT_EQ(owed(22), declarations::arvuta(company).contributions->atkmakse);
    EXPECT_EQ(owed(22), 641);
    EXPECT_EQ(sum(postings, &Kanne::deebet), sum(postings, &Kanne::kreedit));
}

TEST_F(PostingsTest, SocialTaxEndingInFiftyCentsStillBalances)
{
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month(), .sotsmaks = 3298.5_n});
    const auto postings = moodusta(company);
    EXPECT_THAT(brief(postings), Has("14 -1/0"));
    EXPECT_EQ(sum(postings, &Kanne::deebet), sum(postings, &Kanne::kreedit));
}

TEST_F(PostingsTest, OlderSettingsAreCompletedOrDropped)
{
    storage::Folder& folder = company.folder();
    KSeaded old = KSeaded::load(folder);
    old[Posting::ReserveInsuranceCost].label = "tõõandja";
    old.save(folder, 26);
    EXPECT_EQ(settingsForEditing(company).reservePercent, 10);
    EXPECT_EQ(KSeaded::storedRows(folder), 27);
    settingsForPosting(company);
    EXPECT_THAT(KSeaded::load(folder)[Posting::ReserveInsuranceCost].label, Has("tööandja"));

    old.save(folder, 18);
    settingsForEditing(company);
    EXPECT_FALSE(folder.exists(KSeaded::file));
}

TEST_F(PostingsTest, TheExportsAreExact)
{
    const std::vector<Kanne> postings{{5, "2310", "A-B-C-D", "Palga\t\"võlg\"", 0, 12.5_n, 1}};
    EXPECT_EQ(hansaFile(postings, {2004, 3, 31}, u','),
              fileOf({"format\t", "1\t44\t1\t", "", "trans4\t",
                      "\t31.03.2004\tKanne programmist Solvanta\t31.03.2004\t\t\t\t",
                      "2310\tA,B,C,D\tPalga \"võlg\"\t\t0\t\t\t0,00\t12,50\t\t\t\t\t", ""}));
    EXPECT_TRUE(bilvoraFile(postings, u'.').endsWith(fileOf({"2310\tA\tB\tC-D\tPalga võlg\t0.00\t12.50"})));

    const QByteArray table = postingTable(postings, storage::Dbf::Format::PlainDos).bytes();
    EXPECT_EQ(table[0], 3);
    EXPECT_EQ(table[29], 2);
    EXPECT_THAT(table, Has("v\xE4lg"));
    const QString path = sample.directory.filePath("tvrkanne.dbf");
    storage::writeFile(path, table);
    EXPECT_THAT(python("import dbfread, sys\nfor row in dbfread.DBF(sys.argv[1]): print(*row.values())", {path}),
                Has("võlg\" 0.0 12.5 1"));
}

} // namespace

} // namespace tolvik::bank
