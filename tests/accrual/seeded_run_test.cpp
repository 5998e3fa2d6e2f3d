/*
 * Plays 120 randomly drawn actions on a small accrual-model company for each of ten seeds and lets
 * a books checker judge the state after each one. The test body draws an action by weight; the
 * action draws its own persons, amounts and choices, calls the accrual, bank or register functions
 * and returns a sentence that labels the step for the checker. A refusal is a normal outcome and
 * goes into that sentence. All draws share one generator, so adding, removing or moving a draw
 * changes the rest of the run for a seed.
 */
#include "absence/vacations.h"
#include "accrual/allowances.h"
#include "accrual/calculation_table.h"
#include "accrual/deductions.h"
#include "accrual/interim.h"
#include "bank/accrual_orders.h"
#include "bank/orders.h"
#include "bank/transfers.h"
#include "base/clock.h"
#include "database/month_change.h"
#include "registers/pays.h"
#include "registers/persons.h"
#include "reports/accrual_sheets.h"
#include "support/books_check.h"
#include "support/support.h"

#include <optional>
#include <random>

namespace tolvik::accrual {
namespace {

/// An accrual-model company as real ones are: departments, two banks and two persons without an account, pays and an
/// untaxed compensation, a maintenance passed on before tax to a colleague who bears its tax, a union fee to a payee
/// outside the staff, a phone bill that can take a net below zero, and an interim payout.
class SeededRun : public RuleTest, public testing::WithParamInterface<unsigned> {
protected:
    SeededRun() : RuleTest(false)
    {
        tools::addSampleStaff(company);
        // Person 2 receives deduction 1 below, so both marks must be set here for the maintenance
        // to be paid to a colleague who is taxed on it.
        company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.saab_kp = row.kptulum = true; });
        // The number 900 lies outside the 1 to 6 that anyPerson() draws, so a deduction with this
        // recipient cannot be mistaken for one paid to a colleague.
        company.table<Kellele>().append(
            {.kellele = 900, .isikukood = 10000001, .nimi = "Ametiühing", .pank = 767, .arvenr = "221099887766"});
        company.table<Tasud>().append({.id = 50, .ik = 4, .liik = 4, .summa = 350, .kuunr = company.month()});
        company.table<Kinnip>().append({.id = 1, .ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 1200, .enne_tm = true});
        company.table<Kinnip>().append({.id = 2, .ik = 5, .kpkood = 3, .kellele = 900, .bpprots = 1});
        company.table<Kinnip>().append({.id = 3, .ik = 6, .kpkood = 2, .kpsumma = 3000});
        // The sheet is made first and its rows get their amounts from summa_va afterwards;
        // interim() keeps the same order.
        makeSheet(company, {InterimKind::Interim, "1", company.month().firstDay().addDays(9)}, {1, 3});
        for (const Avanss& row : company.table<Avanss>().all())
            summa_va(company, row, 1000);
    }

    // Gives 0 to bound - 1, so bound must not be zero. The C++ standard fixes the numbers of
    // mt19937 but not how a distribution maps them, so the plain remainder does not depend on the
    // standard library in use.
    unsigned below(unsigned bound) { return random_() % bound; }
    // Returns a reference into items, which must not be empty, since below(0) would divide by
    // zero. The actions check for an empty table first, and copy the element when they mean to
    // edit it.
    template <class T>
    const T& any(const std::vector<T>& items)
    {
        return items.at(below(static_cast<unsigned>(items.size())));
    }
    int anyPerson() { return static_cast<int>(1 + below(6)); }
    // The called functions report success as an empty text, which would leave a step's label
    // without an ending.
    static std::string said(const QString& text) { return text.isEmpty() ? "done" : text.toStdString(); }

public:
    std::string calculate();
    std::string pay();
    std::string deduction();
    std::string interim();
    std::string allowance();
    std::string vacation();
    std::string account();
    std::string bankFile();
    std::string cashSheet();
    std::string changeMonth();

protected:
    // Initialised before the constructor's body runs; the test parameter is the seed.
    std::mt19937 random_{GetParam()};
    bool monthChanged_ = false;
    // Starts at 1 because the constructor has already used sheet number "1"; the first sheet that
    // interim() makes is "2".
    int sheets_ = 1;
    int files_ = 0;
    // Empty until the test body fills it, when the sample company is complete and the clock is
    // fixed.
    std::optional<BooksCheck> books_;
};

std::string SeededRun::calculate()
{
    // One time in three a single person is calculated, otherwise a batch, which takes everybody or
    // only the uncalculated with equal chance.
    if (below(3) == 0) {
        const int ik = anyPerson();
        const auto row = company.table<Tariif>().find(&Tariif::ik, ik);
        if (!row)
            return "nobody to calculate";
        const Calculation result = calculatePerson(company, *row);
        return "calculated " + std::to_string(ik) + ": " + said(result.changesWhatLeft.text);
    }
    const BatchOutcome outcome = arvkoik(company, below(2) == 0 ? Whom::Everybody : Whom::Uncalculated);
    return "calculated " + std::to_string(outcome.calculated) + ", refused " + std::to_string(outcome.refused.size());
}

std::string SeededRun::pay()
{
    const std::vector<Tasud> pays = company.table<Tasud>().all();
    // With no pay to change or delete the action can only add one, and then no number is drawn for
    // the choice. deduction() and interim() choose in the same way.
    switch (pays.empty() ? 0 : below(3)) {
    case 0: {
        // From 100 to 3000 in steps of 100: a draw of 0 gives 100 * 1, a draw of 29 gives 100 *
        // 30.
        const Number amount = static_cast<int>(100 * (1 + below(30)));
        // Initialisers in braces are evaluated from left to right, so the person is drawn before
        // the kind.
        const Tasud pay{.ik = anyPerson(), .liik = static_cast<int>(1 + below(4)), .summa = amount};
        return "added a pay: " + said(registers::savePay(company, pay, {}).refusal.text);
    }
    case 1: {
        Tasud changed = any(pays);
        // Without the added 1 of a new pay the amount may be 0, so saving a pay emptied of its
        // amount is tried too.
        changed.summa = static_cast<int>(100 * below(30));
        // savePay gets the new row together with the row as it is stored; a new pay passes an
        // empty one instead.
        return "changed a pay: " +
               said(registers::savePay(company, changed, company.table<Tasud>().at(changed.recno)).refusal.text);
    }
    default:
        return "deleted a pay: " + said(registers::deletePay(company, any(pays)).text);
    }
}

std::string SeededRun::deduction()
{
    const std::vector<Kinnip> deductions = company.table<Kinnip>().all();
    switch (deductions.empty() ? 0 : below(3)) {
    case 0: {
        const Kinnip added{.ik = anyPerson(), .kpkood = 2, .kpsumma = static_cast<int>(50 * (1 + below(40)))};
        return "added a deduction: " + said(saveDeduction(company, added, {}).refusal.text);
    }
    case 1: {
        const Kinnip opened = any(deductions);
        Kinnip edited = opened;
        // A row keeps its nature: one with a bpprots, such as the union fee, gets another from 1
        // to 5 and never 0, while the others get an amount from 0 to 1950.
        if (edited.bpprots.isZero())
            edited.kpsumma = static_cast<int>(50 * below(40));
        else
            edited.bpprots = static_cast<int>(1 + below(5));
        return "changed deduction " + std::to_string(opened.id) + ": " +
               said(saveDeduction(company, edited, opened).refusal.text);
    }
    default: {
        const Kinnip doomed = any(deductions);
        // The refusal is asked for first, and deleteDeduction runs only when there is none; its
        // own result is then reported as well.
        const QString refusal = deletionRefusal(company, doomed, "liik");
        return "deleted deduction " + std::to_string(doomed.id) + ": " +
               (refusal.isEmpty() ? std::string(deleteDeduction(company, doomed) ? "done" : "not done")
                                  : refusal.toStdString());
    }
    }
}

std::string SeededRun::interim()
{
    // Only payouts of the current month are changed or removed, so after a month change the choice
    // starts again from the new month's rows.
    const std::vector<Avanss> rows = company.table<Avanss>().where(&Avanss::kuunr, company.month());
    switch (rows.empty() ? 0 : below(3)) {
    case 0: {
        // A fresh number keeps each sheet apart from the earlier ones, and an offset of 0 to 27
        // days gives the 1st to the 28th, which every month has.
        const InterimSheet sheet{InterimKind::Interim, QString::number(++sheets_),
                                 company.month().firstDay().addDays(below(28))};
        const int ik = anyPerson();
        makeSheet(company, sheet, {ik});
        // The sheet was made for one person, so its front row is that person's.
        const SavedInterim saved =
            summa_va(company, rowsOn(company, sheet).front(), static_cast<int>(100 * (1 + below(20))));
        return "paid an interim payout to " + std::to_string(ik) + ": " + said(saved.refusal.text);
    }
    case 1: {
        const Avanss row = any(rows);
        const SavedInterim saved = summa_va(company, row, static_cast<int>(100 * below(20)));
        return "changed an interim payout of " + std::to_string(row.ik) + ": " + said(saved.refusal.text);
    }
    default:
        return "removed an interim payout: " + said(removeFromSheet(company, any(rows)));
    }
}

std::string SeededRun::allowance()
{
    const std::vector<Komand> allowances = company.table<Komand>().all();
    // The draw comes after the check for an empty table, so any() has a row to choose from.
    if (!allowances.empty() && below(2) == 0)
        return "deleted an allowance: " + said(deleteAllowances(company, {any(allowances)}).text);
    const Number accrued = static_cast<int>(50 * (1 + below(10)));
    // The maks_kom is either zero or the whole accrued amount, with equal chance.
    const Komand added{.ik = anyPerson(),
                       .arv_kom = accrued,
                       .maks_kom = below(2) == 0 ? Number() : accrued,
                       .maks_kp = company.month().firstDay().addDays(4)};
    return "added an allowance: " + said(saveAllowance(company, added, {}).refusal.text);
}

std::string SeededRun::vacation()
{
    const std::vector<Puhkused> vacations = company.table<Puhkused>().all();
    if (!vacations.empty() && below(2) == 0)
        return "deleted a vacation: " + said(absence::deleteVacation(company, any(vacations).id));
    const int ik = anyPerson();
    const Puhkused saved =
        absence::addRegularVacation(company, ik, company.month().firstDay().addDays(below(20)), 3 + below(5));
    // An id of 0 marks a vacation that was not saved.
    return (saved.id == 0 ? "refused a vacation for " : "saved a vacation for ") + std::to_string(ik);
}

/// The account of the personnel card goes, or comes back.
std::string SeededRun::account()
{
    const int ik = anyPerson();
    const registers::PersonFile opened = registers::personFile(company, ik);
    registers::PersonFile edited = opened;
    // The present account decides the direction: a person who has one loses it, and one without
    // gets a number built from ik, such as 221001234563 for person 3. Account, bank and holder
    // change together.
    const bool clears = edited.details.pkonto != 0;
    edited.details.pkonto = clears ? 0 : 221001234560 + ik;
    edited.details.pank = clears ? 0 : 767;
    edited.details.pomanik = clears ? QString() : company.table<Ik>().lookUp(&Ik::ik, ik).fullName();
    const registers::SavedPerson saved = registers::savePerson(company, edited, opened);
    return (clears ? "cleared the account of " : "gave an account to ") + std::to_string(ik) + ": " +
           said(saved.refusal.text);
}

/// Every bank at once, or one. The question before a second file is answered "Ei": "Jah" pays again on purpose.
std::string SeededRun::bankFile()
{
    // Asked before the file number is raised, so files_ counts only the attempts that got past
    // this refusal.
    if (const QString why = bank::transfersRefusal(company); !why.isEmpty())
        return "no file: " + why.left(40).toStdString();
    // Half of the time no bank is named, which means all of them. The optional copies the drawn
    // code before the temporary vector, into which any() returns a reference, is gone.
    const std::optional<int> bank = below(2) == 0 ? std::nullopt : std::optional(any(std::vector{401, 767}));
    const QString file = "pank" + QString::number(++files_) + ".txt";
    // The carried payments and the orders must be gathered for the same bank, and the file name
    // must be the one that the writer below uses; otherwise what is recorded as sent would differ
    // from what the file holds.
    bank::Carried carried = bank::carriedByOrders(company, bank);
    carried.file = file;
    user.answers = {2};
    const bank::Outcome outcome =
        bank::sendOrders(company, bank::monthOrders(company, 0, bank), carried,
                         [&](const auto& orders) { return bank::hanskorr(company, orders, file); });
    // An answer that no question used up must not be left for a later action.
    user.answers.clear();
    return "made " + file.toStdString() + ": " + said(outcome.message.left(60));
}

std::string SeededRun::cashSheet()
{
    const reports::SheetRows sheet = reports::cashRows(company, {});
    if (!sheet.refusal.isEmpty())
        return "no cash sheet: " + sheet.refusal.trimmed().toStdString();
    // Marks exactly the rows that the sheet has just listed, as paid on the last day of the month.
    reports::markPaidInCash(company, sheet.rows, company.month().lastDay());
    return "paid " + std::to_string(sheet.rows.size()) + " in cash";
}

std::string SeededRun::changeMonth()
{
    // A refused change leaves monthChanged_ false, so a later round can try again; after a change
    // the run stays in the new month.
    if (monthChanged_ || !database::monthChangeRefusal(company).isEmpty())
        return "no month change";
    monthChanged_ = true;
    // The next month is calculated as this one.
    database::openMonth(company, company.month() + 1, [](database::NewMonth& month) { month.calendar.vma = false; });
    return "changed the month";
}

TEST_P(SeededRun, EveryActionOnAnAccrualMonthKeepsTheBooks)
{
    // The orders are dated today, which a bank takes only within the month.
    const FixedClock monthStart(company.month().firstDay());
    books_.emplace(company);
    // The weights add up to 29, so calculate comes up in about 6 rounds of 29 and the month change
    // in about 1.
    const std::vector<std::pair<int, std::string (SeededRun::*)()>> actions{
        {6, &SeededRun::calculate}, {4, &SeededRun::pay},        {3, &SeededRun::deduction}, {3, &SeededRun::interim},
        {2, &SeededRun::allowance}, {2, &SeededRun::vacation},   {2, &SeededRun::account},   {4, &SeededRun::bankFile},
        {2, &SeededRun::cashSheet}, {1, &SeededRun::changeMonth}};
    int weights = 0;
    for (const auto& [weight, action] : actions)
        weights += weight;
    for (int round = 0; round < 120; ++round) {
        // Walks the list, taking off each weight that the draw passes. A draw of 11 loses 6 for
        // calculate and 4 for pay, and the remaining 1 is below 3, so deduction is chosen. As the
        // draw is below the sum of the weights, the walk ends within the list.
        int pick = static_cast<int>(below(static_cast<unsigned>(weights)));
        auto chosen = actions.begin();
        while (pick >= chosen->first)
            pick -= (chosen++)->first;
        const std::string step = "round " + std::to_string(round) + ", " + (this->*chosen->second)();
        // Stops at the first step that breaks the books, because later steps would only repeat its
        // consequences.
        if (!(*books_)(step))
            return;
    }
    // If transfersRefusal had stopped every attempt, the run would have shown nothing about bank
    // files.
    EXPECT_GT(files_, 0) << "the run made no bank file";
}

// The end of the range is excluded, so the seeds are 1 to 10.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededRun, testing::Range(1U, 11U));

} // namespace
} // namespace tolvik::accrual
