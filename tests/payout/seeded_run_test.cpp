#include "absence/sick_leave.h"
#include "absence/vacations.h"
#include "accrual/deductions.h"
#include "bank/sheet_payment.h"
#include "base/clock.h"
#include "database/month_change.h"
#include "database/sort.h"
#include "months/rates.h"
#include "payout/base_pay.h"
#include "payout/carried.h"
#include "payout/documents.h"
#include "payout/sheets.h"
#include "payout/vacation_taxes.h"
#include "registers/codes.h"
#include "registers/persons.h"
#include "support/books_check.h"
#include "support/support.h"

#include <optional>
#include <random>

namespace tolvik::payout {
namespace {

/// A payout-model company as real ones are: departments, banks and a person without an account, pays and an untaxed
/// compensation, a maintenance passed on to a colleague, a union fee, a phone bill that can take the net below zero,
/// and two payees outside the staff, one of whom bears the tax on the maintenance passed on.
class SeededRun : public RuleTest, public testing::WithParamInterface<unsigned> {
protected:
    SeededRun()
    {
        tools::addSampleStaff(company);
        company.table<Kellele>().append({.kellele = 900, .isikukood = 10000001, .nimi = "Kohtutäitur", .tulum = false});
        company.table<Tasud>().append({.id = 50, .ik = 4, .liik = 4, .summa = 350, .kuunr = company.month()});
        company.table<Kinnip>().append({.id = 1, .ik = 2, .kpkood = 1, .kellele = 3, .bpprots = 10, .enne_tm = true});
        company.table<Kinnip>().append({.id = 2, .ik = 5, .kpkood = 3, .kellele = 900, .kpsumma = 91});
        company.table<Kinnip>().append({.id = 3, .ik = 6, .kpkood = 2, .kpsumma = 6000});
        company.table<Kellele>().append({.kellele = 901,
                                         .isikukood = 47001010001,
                                         .nimi = "Kask, Mari",
                                         .tulum = true,
                                         .pank = 767,
                                         .arvenr = "2210"});
        company.table<Kinnip>().append(
            {.id = 4, .ik = 4, .kpkood = 1, .kellele = 901, .kpsumma = 1025, .enne_tm = true});
        for (int kind = 1; kind <= 4; ++kind)
            addSheetOn(days().at(kind % 3), kind);
    }

    unsigned below(unsigned bound) { return random_() % bound; }
    template <class T>
    const T& any(const std::vector<T>& items)
    {
        return items.at(below(static_cast<unsigned>(items.size())));
    }

    /// Days of the active month and the next, where sheets go.
    std::vector<QDate> days() const
    {
        const Month month = company.month();
        return {month.firstDay().addDays(9), month.firstDay().addDays(19), month.lastDay(),
                (month + 1).firstDay().addDays(4), (month + 1).firstDay().addDays(19)};
    }
    Vmleht addSheetOn(QDate day, int kind)
    {
        Vmleht sheet = newSheet(company, kind);
        sheet.kuupaev = day;
        sheet.nimi = QString::number(company.table<Vmleht>().count() + 1);
        return storeSheet(company, sheet);
    }
    std::vector<Vmleht> sheets() { return company.table<Vmleht>().all(); }
    std::vector<Vmaks> payoutsOnSheets()
    {
        return filtered(company.table<Vmaks>().all(), [&](const Vmaks& payout) {
            return company.table<Vmleht>().contains(&Vmleht::id, payout.lehe_id);
        });
    }

    /// Saves the payout as the card does: refused on a sheet sent to the bank, and for a first row out of bounds.
    std::string save(const Vmleht& sheet, const Paymaster& paymaster, const Payout& payout, bool netWasTyped)
    {
        if (isSent(company, sheet))
            return "refused as sent";
        if (!payout.rows.empty() && !isAcceptable(payout.rows.front(), netWasTyped))
            return "refused as more than payable";
        const Retaxing saved = paymaster.save(payout);
        return saved.refusal ? "refused: " + saved.refusal.text.toStdString() : "saved";
    }

public:
    // The actions, each of which says what it did.
    std::string payByItems();
    std::string payByNet();
    std::string saveAgain();
    std::string changeWhatWasPaid();
    std::string vacation();
    std::string deleteContractOrPerson();
    std::string mergeWithLeaver();
    std::string deletePayee();
    std::string sortTables();
    std::string sheetAction();
    std::string bankFile();
    std::string changeMonth();
    std::string absence();
    std::string changeRates();
    std::string payBesideSent();

    /// Each vacation of the month stores the taxes that the payouts of its month now leave it, unless the bank has had
    /// the payout that paid it.
    bool vacationsBearTheirTaxes(const std::string& step)
    {
        const auto sent = [&](const Puhkused& vacation) {
            return std::ranges::any_of(company.table<Vmdet>().where(&Vmdet::a_id, vacation.id), [&](const Vmdet& item) {
                const Vmaks payout = company.table<Vmaks>().lookUp(&Vmaks::id, item.vm_id);
                return item.tyyp == ItemKind::VacationPay &&
                       company.table<Vmleht>().lookUp(&Vmleht::id, payout.lehe_id).saadetud;
            });
        };
        bool held = true;
        for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month())) {
            if (sent(vacation))
                continue;
            const Withholdings due = withhold(vacation.tasu, vacation.liik, vacationTerms(company, vacation));
            EXPECT_EQ(std::tuple(vacation.tulumaks, vacation.kpmakse, vacation.tkmakse),
                      std::tuple(due.incomeTax, due.pension, due.insurance))
                << step << ": vacation " << vacation.id;
            held = held && vacation.tulumaks == due.incomeTax;
        }
        return held;
    }

    bool absencesHold(const std::string& step);

protected:
    std::string saveVacation(const absence::VacationDraft& draft);
    std::string sickSheet();
    /// The vacation's share of the one payout that has paid it in full, as the payout window works out what that
    /// payout withholds with it and without it; none where no such payout of an open month is on a sheet still here.
    std::optional<std::tuple<Number, Number, Number>> shareOfItsPayout(const Puhkused& vacation);

    /// A refused delete or merge stores nothing, whatever it had written before it was refused.
    std::string keptAllIfRefused(const FolderBytes& before, const QString& refusal)
    {
        if (refusal.isEmpty())
            return "done";
        EXPECT_THAT(changedSince(company, before), IsEmpty()) << refusal.toStdString();
        return refusal.toStdString();
    }

    std::mt19937 random_{GetParam()};
    bool monthChanged_ = false;
    int nextLeaver_ = 40;
    /// Made once the company is set up, before the first step.
    std::optional<BooksCheck> books_;
    int filesWritten_ = 0;
    /// Files that stopped for a recipient without an account, as one of a deleted payee is.
    int filesStopped_ = 0;
    /// By id: the vacations that a sheet gone to the bank has paid, as they were when the check first saw them so.
    std::map<int, Puhkused> paidOnSentSheets_;
};

std::string SeededRun::payByItems()
{
    const Vmleht sheet = any(sheets());
    const std::vector<int> persons = personsFor(company, sheet);
    if (persons.empty())
        return "nobody to pay";
    const int ik = any(persons);
    const Guard lock = registers::lockPerson(company, ik);
    const Paymaster paymaster(company, sheet);
    Payout payout = paymaster.open(ik);
    for (PayableRow& row : payout.rows)
        row.vmax = below(3) == 0 ? row.onmaxta : ymar(row.onmaxta.percent(below(101)));
    return "paid by items " + std::to_string(ik) + ": " + save(sheet, paymaster, payout, false);
}

std::string SeededRun::payByNet()
{
    const Vmleht sheet = any(sheets());
    const std::vector<int> persons = personsFor(company, sheet);
    if (persons.empty())
        return "nobody to pay";
    const int ik = any(persons);
    const Paymaster paymaster(company, sheet);
    Payout payout = paymaster.open(ik);
    const Number net = Number(static_cast<int>(below(12000)));
    if (!searchNet(payout.rows, net, payout.earlier, payout.terms) && below(2) == 0)
        overpayToNet(payout.rows, net, payout.earlier, payout.terms);
    return "paid a net to " + std::to_string(ik) + ": " + save(sheet, paymaster, payout, true);
}

/// Again with other amounts: nothing, items that cancel each other out, or a share of each.
std::string SeededRun::saveAgain()
{
    const std::vector<Vmaks> paid = payoutsOnSheets();
    if (paid.empty())
        return "nothing to save again";
    const Vmaks& stored = any(paid);
    const Vmleht sheet = company.table<Vmleht>().lookUp(&Vmleht::id, stored.lehe_id);
    const Paymaster paymaster(company, sheet);
    Payout payout = paymaster.open(stored.ik);
    const unsigned how = below(3);
    for (PayableRow& row : payout.rows)
        row.vmax = how == 2 ? ymar(row.vmax.percent(below(101))) : 0;
    if (how == 1 && payout.rows.size() > 1) {
        // A pay against a deduction that takes as much, or against a pay taken back.
        const auto withheld = std::ranges::find_if(payout.rows, [](const PayableRow& row) { return row.onmaxta < 0; });
        if (withheld != payout.rows.end() && withheld != payout.rows.begin()) {
            withheld->vmax = withheld->onmaxta;
            payout.rows.front().vmax = std::min(-withheld->onmaxta, payout.rows.front().onmaxta);
            withheld->vmax = -payout.rows.front().vmax;
        }
    }
    return "saved again " + std::to_string(stored.ik) + " way " + std::to_string(how) + ": " +
           save(sheet, paymaster, payout, false);
}

/// A pay, a pay document or a deduction after payment.
std::string SeededRun::changeWhatWasPaid()
{
    switch (below(4)) {
    case 3: {
        const Kellele opened = company.table<Kellele>().lookUp(&Kellele::kellele, 901);
        Kellele edited = opened;
        edited.tulum = !edited.tulum;
        return "taxed the payee " + std::to_string(edited.tulum) + ": " +
               registers::savePayee(company, edited, opened).refusal.text.toStdString();
    }
    case 0: {
        const std::vector<QString> names = documentNames(company);
        if (names.empty())
            return "no pay document";
        const QString name = any(names);
        std::vector<Tasud> lines = company.table<Tasud>().where(&Tasud::doknimi, name);
        lines.at(below(static_cast<unsigned>(lines.size()))).summa = Number(static_cast<int>(below(3000)));
        saveDocument(company, name, lines);
        return "changed a pay";
    }
    case 1:
        saveDocument(company, "Lisatasud", {{.ik = static_cast<int>(1 + below(6)), .liik = 1, .summa = 700}});
        return "added a pay document";
    default: {
        const std::vector<Kinnip> deductions = company.table<Kinnip>().all();
        if (deductions.empty())
            return "no deduction";
        const Kinnip opened = any(deductions);
        Kinnip edited = opened;
        const unsigned what = below(4);
        if (what == 0)
            edited.kellele = any(std::vector{0, 3, 900, 901});
        else if (what == 1)
            edited.kpkood = static_cast<int>(1 + below(3)); // maintenance is withheld before tax
        else if (edited.bpprots.isZero())
            edited.kpsumma = Number(static_cast<int>(below(800)));
        else
            edited.bpprots = Number(static_cast<int>(1 + below(20)));
        const Refusal refusal = accrual::saveDeduction(company, edited, opened).refusal;
        return "changed a deduction " + std::to_string(opened.id) + " way " + std::to_string(what) + ": " +
               refusal.text.toStdString();
    }
    }
}

std::string SeededRun::vacation()
{
    const std::vector<Puhkused> vacations = company.table<Puhkused>().all();
    if (!vacations.empty() && below(2) == 0) {
        const QString refusal = absence::deleteVacation(company, any(vacations).id);
        return "deleted a vacation: " + (refusal.isEmpty() ? std::string("done") : refusal.toStdString());
    }
    const int ik = static_cast<int>(1 + below(6));
    if (!company.table<Leping>().contains(&Leping::ik, ik))
        return "no contract for a vacation";
    absence::addRegularVacation(company, ik, company.month().firstDay().addDays(below(20)), 3 + below(5));
    return "saved a vacation for " + std::to_string(ik);
}

/// Of someone who left last month, as the contract must have ended before it can go; then perhaps the person too.
std::string SeededRun::deleteContractOrPerson()
{
    const int ik = static_cast<int>(1 + below(6));
    company.table<Leping>().modifyWhere(&Leping::ik, ik,
                                        [&](Leping& contract) { contract.lopp = (company.month() - 1).lastDay(); });
    FolderBytes before = filesOf(company);
    const QStringList refusals = deleteContract(company, ik);
    if (!refusals.isEmpty() || below(2) == 0)
        return "deleted the contract of " + std::to_string(ik) + ": " + keptAllIfRefused(before, refusals.join(' '));
    before = filesOf(company);
    const Refusal refusal = registers::kustuisi(company, ik);
    return "deleted person " + std::to_string(ik) + ": " + keptAllIfRefused(before, refusal.text);
}

/// A person turns out to be a leaver who came back: the card stores the corrected personal code and merges the person
/// into the leaver's number.
std::string SeededRun::mergeWithLeaver()
{
    const std::vector<Ik> persons = company.table<Ik>().all();
    if (persons.empty())
        return "nobody to merge";
    const int ik = any(persons).ik;
    const int leaver = nextLeaver_++;
    const qint64 code = 38000000000 + leaver;
    company.archive<Ik>().append({Ik{.ik = leaver, .isikukood = code, .pnimi = "Lahkunu"}, company.month() - 1});
    const registers::PersonFile opened = registers::personFile(company, ik);
    registers::PersonFile edited = opened;
    edited.person.isikukood = code;
    const FolderBytes before = filesOf(company);
    const registers::SavedPerson saved = registers::savePerson(company, edited, opened, leaver);
    if (!saved.refusal)
        books_->renumbered(ik, leaver);
    return "merged " + std::to_string(ik) + " into " + std::to_string(leaver) + ": " +
           keptAllIfRefused(before, saved.refusal.text);
}

std::string SeededRun::deletePayee()
{
    const std::vector<Kellele> payees = company.table<Kellele>().all();
    if (payees.empty())
        return "no payee";
    const Kellele payee = any(payees);
    const FolderBytes before = filesOf(company);
    const QString refusal = registers::deleteIfUnused(company, payee);
    return "deleted payee " + std::to_string(payee.kellele) + ": " + keptAllIfRefused(before, refusal);
}

std::string SeededRun::sheetAction()
{
    const Vmleht sheet = any(sheets());
    switch (below(6)) {
    case 0:
    case 5:
        return "moved a sheet: " + moveSheet(company, sheet, any(days())).refusal.text.toStdString();
    case 1: {
        const Retaxing deleted = deleteSheet(company, sheet);
        if (!deleted.refusal)
            addSheetOn(any(days()), static_cast<int>(1 + below(4)));
        return "deleted a sheet: " + deleted.refusal.text.toStdString();
    }
    case 2: {
        const std::vector<Vmaks> paid =
            filtered(payoutsOnSheets(), [&](const Vmaks& row) { return row.lehe_id == sheet.id; });
        if (paid.empty())
            return "nobody to remove";
        return "removed a person: " + removeFromSheet(company, sheet, any(paid).ik).refusal.text.toStdString();
    }
    case 3:
        payInBulk(company, sheet, sheetLines(company, sheet, personsFor(company, sheet)), Bulk::PayAll);
        return "paid all";
    default:
        payInBulk(company, sheet, sheetLines(company, sheet), Bulk::Recompute);
        return "saved the sheet again";
    }
}

/// Every format, for one sheet at a time, as sheets of different dates do not go into one file: the bank sheets, and
/// the cash sheets that withhold for a payee; now and then a sheet that went before, sent again or not.
std::string SeededRun::bankFile()
{
    const std::vector<Vmleht> offered = bank::sheetsToSend(company);
    const std::vector<Vmleht> unsent = filtered(offered, [](const Vmleht& sheet) { return !sheet.saadetud; });
    const bool again = unsent.empty() || below(4) == 0;
    if (offered.empty())
        return "no sheet to send";
    const int chosen = any(again ? offered : unsent).id;
    company.table<Vmleht>().modifyAll([&](Vmleht& sheet) { sheet.maksta = sheet.id == chosen; });
    const std::vector<bank::SheetPayment> formats{{bank::SheetOutput::MassPayment, "mmoo", 221000111, "palk", "1"},
                                                  {bank::SheetOutput::MassPayment, "m5", 10220000000001, "palk", "1"},
                                                  {bank::SheetOutput::Orders, "telehansa", 221000111},
                                                  {bank::SheetOutput::TreasuryXml, "riigikassa", 0, "palk", "1"}};
    const bank::SheetPayment& format = any(formats);
    const auto send = [&] {
        // Now and then the disk fails a write, and the accountant gives up ("Katkestada").
        const int failing = below(4) == 0 ? static_cast<int>(1 + below(40)) : 0;
        user.answers = {static_cast<int>(below(2)), 2, 2};
        bank::Outcome outcome;
        const auto make = [&] { outcome = bank::sendSheets(company, format); };
        if (failing == 0)
            make();
        else
            failAtWrite(failing, Failure::Once, make);
        user.answers.clear();
        filesWritten_ += outcome.written ? 1 : 0;
        filesStopped_ += outcome.message.contains("pole pangakontot") ? 1 : 0;
        return outcome;
    };
    bank::Outcome outcome = send();
    // Told that the bailiff has no account, the accountant enters it and tries again.
    if (!outcome.written && outcome.message.contains("pole pangakontot") && below(2) == 0) {
        company.table<Kellele>().modifyWhere(&Kellele::kellele, 900, [](Kellele& payee) {
            payee.pank = 767;
            payee.arvenr = "221099887766";
        });
        outcome = send();
    }
    return "made a bank file " + format.txfil.toStdString() + (again ? " again: " : ": ") +
           outcome.message.toStdString();
}

/// The housekeeping run, which drops what nobody holds any more.
std::string SeededRun::sortTables()
{
    database::pysi_idx(company);
    return "sorted the tables";
}

std::string SeededRun::changeMonth()
{
    if (std::exchange(monthChanged_, true))
        return "month already changed";
    database::openMonth(company, company.month() + 1);
    for (int kind = 1; kind <= 3; ++kind)
        addSheetOn(days().at(kind - 1), kind);
    return "changed the month";
}

/// A vacation saved anew, changed or deleted, or a sick sheet, between payouts and after bank files, as the cards and
/// lists do it; a refusal stores nothing.
std::string SeededRun::absence()
{
    const std::vector<Puhkused> vacations = company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month());
    const unsigned what = below(5);
    if (what >= 3)
        return sickSheet();
    if (what == 0 || vacations.empty()) {
        const int ik = static_cast<int>(1 + below(6));
        if (!company.table<Leping>().contains(&Leping::ik, ik))
            return "no contract for a vacation";
        absence::VacationDraft draft(company, ik, VacationKind::Regular);
        draft.row.algus = company.month().firstDay().addDays(below(40));
        draft.row.paevi = static_cast<int>(2 + below(8));
        draft.recalculate();
        return "saved a vacation for " + std::to_string(ik) + ": " + saveVacation(draft);
    }
    // Now and then one that a sheet gone to the bank has paid, which is to stay as it was paid.
    const std::vector<Puhkused> paidOnSent =
        filtered(vacations, [&](const Puhkused& row) { return paidOnSentSheets_.contains(row.id); });
    const Puhkused& vacation = paidOnSent.empty() || below(2) == 0 ? any(vacations) : any(paidOnSent);
    if (what == 1) {
        absence::VacationDraft draft(company, vacation);
        if (below(2) == 0)
            draft.row.paevi = std::max(1, draft.row.paevi + static_cast<int>(below(5)) - 2);
        else
            draft.row.algus = draft.row.algus.addDays(static_cast<int>(below(7)) - 3);
        draft.recalculate();
        return "changed vacation " + std::to_string(vacation.id) + ": " + saveVacation(draft);
    }
    const FolderBytes before = filesOf(company);
    return "deleted vacation " + std::to_string(vacation.id) + ": " +
           keptAllIfRefused(before, absence::deleteVacation(company, vacation.id));
}

std::string SeededRun::saveVacation(const absence::VacationDraft& draft)
{
    const FolderBytes before = filesOf(company);
    return keptAllIfRefused(before, absence::saveVacation(company, draft).refusal.text);
}

std::string SeededRun::sickSheet()
{
    const std::vector<Hleht> sheets = company.table<Hleht>().all();
    const FolderBytes before = filesOf(company);
    if (!sheets.empty() && below(3) == 0) {
        const Hleht& sheet = any(sheets);
        absence::deleteSickSheet(company, sheet);
        return "deleted sick sheet " + sheet.hl_nr.toStdString();
    }
    const bool isNew = sheets.empty() || below(2) == 0;
    const Hleht opened =
        isNew ? Hleht{.ik = static_cast<int>(1 + below(6)), .hl_nr = QString::number(700 + below(900))} : any(sheets);
    if (!company.table<Ik>().contains(&Ik::ik, opened.ik))
        return "nobody to be sick";
    Hleht sheet = opened;
    sheet.eskp = company.month().firstDay().addDays(below(40));
    sheet.viimkp = sheet.eskp.addDays(below(6));
    storeBase(sheet, absence::sicknessBase(company, sheet));
    const auto parts = absence::splitSheet(company, sheet).value();
    return std::string(isNew ? "saved" : "moved") + " sick sheet " + sheet.hl_nr.toStdString() + ": " +
           keptAllIfRefused(before,
                            absence::saveSickSheet(company, sheet, isNew ? Hleht() : opened, parts).refusal.text);
}

std::optional<std::tuple<Number, Number, Number>> SeededRun::shareOfItsPayout(const Puhkused& vacation)
{
    const auto items = filtered(company.table<Vmdet>().where(&Vmdet::a_id, vacation.id), [](const Vmdet& item) {
        return item.tyyp == ItemKind::VacationPay && !item.brsumma.isZero();
    });
    if (items.size() != 1 || items.front().brsumma != vacation.tasu)
        return std::nullopt;
    const auto paying = company.table<Vmaks>().find(&Vmaks::id, items.front().vm_id);
    const auto sheet = paying ? company.table<Vmleht>().find(&Vmleht::id, paying->lehe_id) : std::nullopt;
    if (!sheet || sentSheets(company).contains(sheet->id) || paying->vmaks < company.month())
        return std::nullopt;
    Payout payout = Paymaster(company, *sheet).open(vacation.ik);
    const Vmaks with = payout.amounts();
    for (PayableRow& row : payout.rows)
        if (row.tyyp == ItemKind::VacationPay && row.a_id == vacation.id)
            row.vmax = 0;
    const Vmaks without = payout.amounts();
    return std::tuple(with.tulumaks - without.tulumaks, with.kp_summa - without.kp_summa,
                      with.tk_summa - without.tk_summa);
}

/// No vacation that a sheet gone to the bank paid has changed since; no day is on two absences of a person; and a
/// vacation that one payout paid in full bears its share of that payout.
bool SeededRun::absencesHold(const std::string& step)
{
    bool held = true;
    const auto expect = [&](bool holds, const std::string& what) {
        EXPECT_TRUE(holds) << step << ": " << what;
        held = held && holds;
    };
    const auto paidFigures = [](const Puhkused& row) {
        return std::tuple(row.liik, row.algus, row.lopp, row.paevi, row.tasu, row.vmakskuu, row.vmaksk1, row.tulumaks,
                          row.kpmakse, row.tkmakse);
    };
    const std::set<int> sent = sentSheets(company);
    for (const Vmdet& item : company.table<Vmdet>().all())
        if (item.tyyp == ItemKind::VacationPay && !item.brsumma.isZero() &&
            sent.contains(company.table<Vmaks>().lookUp(&Vmaks::id, item.vm_id).lehe_id))
            if (const auto vacation = company.table<Puhkused>().find(&Puhkused::id, item.a_id))
                paidOnSentSheets_.try_emplace(vacation->id, *vacation);
    for (const auto& [id, was] : paidOnSentSheets_) {
        const auto now = company.table<Puhkused>().find(&Puhkused::id, id);
        expect(now && paidFigures(*now) == paidFigures(was),
               "vacation " + std::to_string(id) + " paid on a sent sheet");
    }

    std::map<int, std::vector<std::pair<QDate, QDate>>> days;
    for (const Puhkused& vacation : company.table<Puhkused>().all())
        if (vacation.liik != VacationKind::Compensation && vacation.paevi > 0 && vacation.algus.isValid())
            days[vacation.ik].emplace_back(vacation.algus, vacation.lopp);
    for (const Hleht& sheet : company.table<Hleht>().all())
        days[sheet.ik].emplace_back(sheet.eskp, sheet.viimkp);
    for (auto& [ik, periods] : days) {
        std::ranges::sort(periods);
        for (size_t index = 1; index < periods.size(); ++index)
            expect(periods[index - 1].second < periods[index].first, "person " + std::to_string(ik) +
                                                                         " is away twice on " +
                                                                         periods[index].first.toString().toStdString());
    }

    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month()))
        if (const auto share = shareOfItsPayout(vacation); share && !paidOnSentSheets_.contains(vacation.id))
            expect(std::tuple(vacation.tulumaks, vacation.kpmakse, vacation.tkmakse) == *share,
                   "vacation " + std::to_string(vacation.id) + " bears " + vacation.tulumaks.toString(0).toStdString() +
                       " of its payout's " + std::get<0>(*share).toString(0).toStdString());
    return held;
}

/// A rate that the payouts' taxes read, of the active month or the next, as the sheet's rates card stores it.
std::string SeededRun::changeRates()
{
    const Month month = below(3) == 0 ? company.month() + 1 : company.month();
    const Tulumax opened = months::proposedRates(company, month, months::MissingRates::CopyLast);
    Tulumax rates = opened;
    const unsigned what = below(3);
    if (what == 0)
        rates.tm1 = any(std::vector<Number>{20, 24, 26});
    else if (what == 1)
        rates.mvaba = any(std::vector<Number>{1000, 1400, 1700});
    else
        rates.kpmaar = any(std::vector<Number>{0, 2, 3});
    const FolderBytes before = filesOf(company);
    const months::RatesAnswer answer = months::saveRates(company, rates, opened, true, answerToRates);
    return "changed the rates of " + month.text().toStdString() + " way " + std::to_string(what) + ": " +
           keptAllIfRefused(before, answer.refusal.text);
}

/// A later payout of a month one of whose sheets has gone to the bank, to a person whom that sheet paid, on a sheet
/// dated before it or after it.
std::string SeededRun::payBesideSent()
{
    const std::set<int> sent = sentSheets(company);
    const auto paidOnSent =
        filtered(payoutsOnSheets(), [&](const Vmaks& payout) { return sent.contains(payout.lehe_id); });
    if (paidOnSent.empty())
        return "nobody paid on a sent sheet";
    const Vmaks& beside = any(paidOnSent);
    const Month month = beside.vmaks;
    auto others = filtered(
        sheets(), [&](const Vmleht& sheet) { return !sent.contains(sheet.id) && Month::of(sheet.kuupaev) == month; });
    if (others.empty())
        others.push_back(addSheetOn(month.firstDay().addDays(below(28)), static_cast<int>(1 + below(2))));
    const Vmleht sheet = any(others);
    const Guard lock = registers::lockPerson(company, beside.ik);
    const Paymaster paymaster(company, sheet);
    Payout payout = paymaster.open(beside.ik);
    for (PayableRow& row : payout.rows)
        row.vmax = below(2) == 0 ? row.onmaxta : ymar(row.onmaxta.percent(below(101)));
    return "paid " + std::to_string(beside.ik) + " beside a sent sheet on " + dateText(sheet.kuupaev).toStdString() +
           ": " + save(sheet, paymaster, payout, false);
}

TEST_P(SeededRun, EveryActionOnAPayoutMonthKeepsTheBooks)
{
    // Sheets are dated in the month and the next, and a bank file refuses a date before today.
    const FixedClock monthStart(company.month().firstDay());
    books_.emplace(company);
    const std::vector<std::pair<int, std::string (SeededRun::*)()>> actions{
        {6, &SeededRun::payByItems},        {3, &SeededRun::payByNet},    {4, &SeededRun::saveAgain},
        {2, &SeededRun::changeWhatWasPaid}, {2, &SeededRun::vacation},    {1, &SeededRun::deleteContractOrPerson},
        {1, &SeededRun::mergeWithLeaver},   {1, &SeededRun::deletePayee}, {1, &SeededRun::sortTables},
        {8, &SeededRun::sheetAction},       {3, &SeededRun::bankFile},    {1, &SeededRun::changeMonth},
        {4, &SeededRun::absence},           {2, &SeededRun::changeRates}, {3, &SeededRun::payBesideSent}};
    int weights = 0;
    for (const auto& [weight, action] : actions)
        weights += weight;
    for (int round = 0; round < 120; ++round) {
        int pick = static_cast<int>(below(static_cast<unsigned>(weights)));
        auto chosen = actions.begin();
        while (pick >= chosen->first)
            pick -= (chosen++)->first;
        const std::string step = "round " + std::to_string(round) + ", " + (this->*chosen->second)();
        if (!(*books_)(step) || !vacationsBearTheirTaxes(step) || !absencesHold(step))
            return;
    }
    // A run whose payees went early can send nothing more, but it must have got as far as the recipients' accounts.
    EXPECT_GT(filesWritten_ + filesStopped_, 0) << "the run made no bank file";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededRun, testing::Range(1U, 11U));

} // namespace
} // namespace tolvik::payout
