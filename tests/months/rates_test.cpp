/*
 * Checks how months and their tax rates are read, edited and carried into calculations and
 * payouts. The central rule is that a card saves against the values it was opened with: a rate the
 * user left alone keeps what another copy of the program stored meanwhile, and a rate changed on
 * both sides is refused with nothing stored. Tests therefore hold two Company objects on one
 * folder and save through them in turn. They cover the payout model, where the card has one month,
 * and the accrual model, where it has the next month too.
 */
#include "months/calendar.h"
#include "months/forms/programs.h"
#include "months/rates.h"
#include "months/tax_free.h"
#include "records/tables.h"
#include "support/support.h"

namespace tolvik::months {
namespace {

using MonthQueryTest = RuleTest;

TEST_F(MonthQueryTest, TheCalendarAndItsActiveMonthAreReadWithoutAWrite)
{
    const auto table = company.table<Kalender>();
    table.modifyAll([](Kalender& month) { month.aktiiv = false; });
    // February is added after March and no row is active. The queries must still put the months in
    // order and settle on February.
    table.append({.kuunr = Month(200402)});
    // Set up after the preparing writes, which would throw as well. From here on any write made by
    // a query ends the test with an error.
    const Guard noWrite = storage::interceptWrites([] { throw Error(Fault::CannotWrite, "Päring kirjutas."); });
    // The second round shows that the answers do not depend on something the first one left
    // behind.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(activeMonth(company)->kuunr, Month(200402));
        EXPECT_THAT(calendar(company), ElementsAre(testing::Field(&Kalender::kuunr, Month(200402)),
                                                   testing::Field(&Kalender::kuunr, Month(200403))));
    }
}

/// Two copies of the program on one company, each with the rates card of the active month open.
class RatesCardTest : public testing::TestWithParam<bool> {
protected:
    // This copy is built directly on the folder, so it reads its active month here before a test
    // uses it.
    RatesCardTest() { otherCopy.readActiveMonth(); }

    /// The card as the copy opens it: the month, and the next one in an accrual-model month.
    static std::vector<Tulumax> opened(Company& copy)
    {
        // The result has one element in the payout model and two in the accrual model. The
        // function save relies on that when it takes element 1.
        std::vector rates{provideRates(copy, copy.month(), MissingRates::Blank)};
        if (!copy.on_vma())
            rates.push_back(jktulum(copy, rates[0]));
        return rates;
    }
    static Refusal save(Company& copy, const std::vector<Tulumax>& edited, const std::vector<Tulumax>& opened)
    {
        // Both the edited and the opened values are passed, since the difference between them is
        // what the user changed.
        return copy.on_vma() ? saveRates(copy, edited[0], opened[0], true).refusal
                             : saveAccrualRates(copy, edited[0], edited[1], opened[0], opened[1], true);
    }

    // The order of these members matters: the sample needs the user, the reference needs the
    // sample, and the second copy needs the company's folder.
    tools::ScriptedUser user;
    tools::Sample sample{user, GetParam()};
    Company& company = sample.company;
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
};

TEST_P(RatesCardTest, ASaveStoresWhatItsCardChangedAndRefusesWhereTheOtherCopyChangedTheSameRate)
{
    const auto calculations = company.table<Tariif>();
    calculations.append({.ik = 1, .atd = true, .ar_mvaba = 1400, .vm_mvaba = 1400});
    // Opened before the other copy saves, so this card goes on showing 1400 throughout the test.
    const std::vector mine = opened(company);
    ASSERT_EQ(mine[0].mvaba, 1400);

    std::vector theirs = opened(otherCopy);
    for (Tulumax& month : theirs)
        month.mvaba = 1700;
    EXPECT_FALSE(save(otherCopy, theirs, opened(otherCopy)));
    // Set again after the other copy's save, so that the check for false further down speaks of
    // this copy's save alone.
    calculations.modifyAll([](Tariif& row) { row.atd = true; });

    std::vector edited = mine;
    // Only this rate differs from the opened card. The save must store the 3 and leave the other
    // copy's 1700, although this card still shows 1400.
    edited[0].kpmaar = 3;
    EXPECT_FALSE(save(company, edited, mine));
    const auto stored = [&] {
        const Tulumax month = ratesOf(company, company.month());
        return std::tuple(month.mvaba, month.kpmaar, ratesOf(company, company.month() + 1).mvaba);
    };
    // In the payout model the other copy's card had one month, so the next month keeps 1400. In
    // the accrual model it changed both to 1700.
    const Number nextMinimum = GetParam() ? 1400 : 1700;
    EXPECT_EQ(stored(), std::tuple(1700, 3, nextMinimum));
    EXPECT_EQ(std::pair(calculations.at(1).ar_mvaba, calculations.at(1).vm_mvaba),
              GetParam() ? std::pair(1400_n, 1400_n) : std::pair(1700_n, 1700_n));
    EXPECT_FALSE(calculations.at(1).atd);

    // The minimum again, from the card that still shows 1 400: refused, naming it, and nothing stored.
    calculations.modifyAll([](Tariif& row) { row.atd = true; });
    // Opened at 1400, stored as 1700 and now edited to 1500, so both sides changed it. The change
    // to tkm_a meets no conflict by itself but must be dropped too, because a refused save stores
    // nothing.
    edited[0].mvaba = 1500;
    edited[0].tkm_a = 1;
    EXPECT_EQ(save(company, edited, mine).text,
              "Teine kasutaja on vahepeal muutnud sedasama: Maksusüsteem " + company.month().title() +
                  " (Maksuvaba miinimum). Midagi ei salvestatud; avage see uuesti ja vaadake, mis nüüd kehtib.");
    EXPECT_EQ(stored(), std::tuple(1700, 3, nextMinimum));
    EXPECT_NE(ratesOf(company, company.month()).tkm_a, 1);
    EXPECT_TRUE(calculations.at(1).atd);
}

INSTANTIATE_TEST_SUITE_P(BothModels, RatesCardTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "PayoutModel" : "AccrualModel"; });

using RatesCardScreenTest = ScreenTest;

TEST_F(RatesCardScreenTest, TheCardKeepsTheMinimumThatAnotherCopySavedAndSaysSoWhenItWouldChangeIt)
{
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
    // Reads the rates anew at each call, so this save has no conflict of its own. Called while the
    // card is open, it changes a rate behind the user's back. The ASSERT inside leaves just this
    // lambda.
    const auto saveElsewhere = [&](Number Tulumax::*rate, const Number& value) {
        const Tulumax opened = ratesOf(otherCopy, company.month());
        Tulumax edited = opened;
        edited.*rate = value;
        ASSERT_FALSE(saveRates(otherCopy, edited, opened, true).refusal);
    };
    open(tulusyst, [&](Driver& ui) {
        saveElsewhere(&Tulumax::mvaba, 1700);
        ui.fill("Kogumispensioni makse määr (%): Arvestuskuu", "3");
        ui.press("F10");
        EXPECT_EQ(ui.title(), "");
    });
    EXPECT_EQ(std::pair(ratesOf(company, company.month()).mvaba, ratesOf(company, company.month()).kpmaar),
              std::pair(1700_n, 3_n));

    // The card now opens with 1700. The other copy stores 1800 and the user types 1500, so the
    // save is refused, and the card stays open with the typed value until Escape.
    open(tulusyst, [&](Driver& ui) {
        saveElsewhere(&Tulumax::mvaba, 1800);
        ui.fill("Maksuvaba miinimum: Arvestuskuu", "1500");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Teine kasutaja on vahepeal muutnud sedasama: Maksusüsteem Märts 2004 (Maksuvaba "
                               "miinimum). Midagi ei salvestatud; avage see uuesti ja vaadake, mis nüüd kehtib.");
        EXPECT_EQ(ui.value("Maksuvaba miinimum: Arvestuskuu"), "1500");
        ui.press("Esc");
    });
    EXPECT_EQ(ratesOf(company, company.month()).mvaba, 1800);
}

TEST_F(RatesCardScreenTest, TheWorkingTimeCardRefusesHoursThatAnotherCopyChangedSince)
{
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
    open(systeem, [&](Driver& ui) {
        otherCopy.table<Kalender>().modifyAll([](Kalender& month) { month.normtund = 176; });
        ui.fill("Tööpäevade arv:", "22");
        ui.fill("Normtöötundide arv:", "180");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Teine kasutaja on vahepeal muutnud sedasama: Palgasüsteem: Märts 2004 "
                               "(Normtöötundide arv). Midagi ei salvestatud; avage see uuesti ja vaadake, mis nüüd "
                               "kehtib.");
        ui.press("Esc");
    });
    const Kalender month = company.table<Kalender>().at(1);
    // The 176 is what the other copy stored. The 22 days were typed without a conflict but are not
    // stored either, since the card is refused as a whole.
    EXPECT_EQ(std::pair(month.normtund, month.toopaevi), std::pair(176, 23));
}

class AccrualMonthTest : public ScreenTest {
protected:
    AccrualMonthTest() : ScreenTest(false) {}
};

TEST_F(AccrualMonthTest, ANewTaxFreeMinimumReachesTheCalculationsThatUsedTheOldOne)
{
    const auto calculations = company.table<Tariif>();
    // The 1400 equals the old minimum and follows it to 1700, while the 1000 in the next row
    // differs from it and stays.
    calculations.append({.ik = 1, .atd = true, .ar_mvaba = 1400, .vm_mvaba = 1400});
    calculations.append({.ik = 2, .atd = true, .ar_mvaba = 1000});
    // The vm_mvaba of a February row concerns March, so it follows the new minimum. The same field
    // in the active row concerns April and keeps 1400.
    company.archive<Tariif>().append({Tariif{.kuunr = Month(200402), .vm_mvaba = 1400}});
    open(tulusyst, [](Driver& ui) {
        EXPECT_EQ(ui.title(), "Maksusüsteem:  Märts 2004");
        ui.fill("Maksuvaba miinimum: Arvestuskuu", "1700");
        ui.press("F10");
    });
    EXPECT_EQ(std::tuple(calculations.at(1).ar_mvaba, calculations.at(1).vm_mvaba, calculations.at(2).ar_mvaba),
              std::tuple(1700, 1400, 1000));
    // Both rows lose atd, even the one whose amount did not change.
    EXPECT_FALSE(calculations.contains(&Tariif::atd, true));
    EXPECT_EQ(company.archive<Tariif>().at(1).vm_mvaba, 1700);
}

TEST_F(AccrualMonthTest, AMonthWithoutRatesStartsFromTheLastRowAndIsStoredOnlyWhenSaved)
{
    const auto july = [](Company& company) { tulusys_u(company, Month(200407), "Juuli"); };
    open(july, [](Driver& ui) { ui.press("Esc"); });
    // Leaving with Escape stores nothing: July has no row of its own and the table still has two.
    // F10 then adds the third, with the 1400 taken over from an earlier row.
    EXPECT_EQ(std::pair(ratesOf(company, Month(200407)).recno, company.table<Tulumax>().count()), std::pair(0, 2));
    open(july, [](Driver& ui) { ui.press("F10"); });
    EXPECT_EQ(ratesOf(company, Month(200407)).mvaba, 1400);
    EXPECT_EQ(company.table<Tulumax>().count(), 3);
}

TEST_F(AccrualMonthTest, TheCarryFillsOnlyRowsPaidInTheActiveMonth)
{
    const Month march = company.month();
    const int ik = tools::addEmployee(company, "Kask", "Kai", 8000);
    company.table<Tariif>().modifyAll([](Tariif& row) { row.ar_mvaba = 1000; });
    company.archive<Tariif>().append({Tariif{.ik = ik, .kuunr = march - 1, .vmaks = march, .vm_mvaba = 700}});
    const auto payouts = company.table<Vmaks>();
    // Accrued and paid in March takes ar_mvaba, 1000. Accrued in February and paid in March takes
    // vm_mvaba of the archived row, 700. Paid in April is not yet due and stays 0.
    for (const auto& [accrued, paid] : {std::pair(march, march), {march - 1, march}, {march, march + 1}})
        payouts.append({.ik = ik, .kuunr = accrued, .vmaks = paid});
    // A payee of the register of payees that shares the number bears tax on what person 99 withheld, with no
    // minimum of the person's.
    payouts.append({.ik = ik, .kuunr = march, .vmaks = march, .tulumaks = 91, .tulu04 = 350, .kellelt = 99});

    mvaba2vm(company);

    // Record numbers follow the order of the appends, the payee's row being the fourth. Of these
    // rows just the first gets ontr.
    const auto carried = [&](int recno) { return std::pair(payouts.at(recno).mvaba.toInt(), payouts.at(recno).ontr); };
    EXPECT_THAT((std::array{carried(1), carried(2), carried(3), carried(4)}),
                ElementsAre(std::pair(1000, true), std::pair(700, false), std::pair(0, false), std::pair(0, false)));
}

} // namespace

} // namespace tolvik::months
