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
    table.append({.kuunr = Month(200402)});
    const Guard noWrite = storage::interceptWrites([] { throw Error(Fault::CannotWrite, "Päring kirjutas."); });
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(activeMonth(company)->kuunr, Month(200402));
        EXPECT_THAT(calendar(company), ElementsAre(testing::Field(&Kalender::kuunr, Month(200402)),
                                                   testing::Field(&Kalender::kuunr, Month(200403))));
    }
}

class AccrualMonthTest : public ScreenTest {
protected:
    AccrualMonthTest() : ScreenTest(false) {}
};

TEST_F(AccrualMonthTest, ANewTaxFreeMinimumReachesTheCalculationsThatUsedTheOldOne)
{
    const auto calculations = company.table<Tariif>();
    calculations.append({.ik = 1, .atd = true, .ar_mvaba = 1400, .vm_mvaba = 1400});
    calculations.append({.ik = 2, .atd = true, .ar_mvaba = 1000});
    company.archive<Tariif>().append({Tariif{.kuunr = Month(200402), .vm_mvaba = 1400}});
    open(tulusyst, [](Driver& ui) {
        EXPECT_EQ(ui.title(), "Maksusüsteem:  Märts 2004");
        ui.fill("Maksuvaba miinimum: Arvestuskuu", "1700");
        ui.press("F10");
    });
    EXPECT_EQ(std::tuple(calculations.at(1).ar_mvaba, calculations.at(1).vm_mvaba, calculations.at(2).ar_mvaba),
              std::tuple(1700, 1400, 1000));
    EXPECT_FALSE(calculations.contains(&Tariif::atd, true));
    EXPECT_EQ(company.archive<Tariif>().at(1).vm_mvaba, 1700);
}

TEST_F(AccrualMonthTest, AMonthWithoutRatesStartsFromTheLastRowAndIsStoredOnlyWhenSaved)
{
    const auto july = [](Company& company) { tulusys_u(company, Month(200407), "Juuli"); };
    open(july, [](Driver& ui) { ui.press("Esc"); });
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
    for (const auto& [accrued, paid] : {std::pair(march, march), {march - 1, march}, {march, march + 1}})
        payouts.append({.ik = ik, .kuunr = accrued, .vmaks = paid});
    // A payee of the register of payees that shares the number bears tax on what person 99 withheld, with no
    // minimum of the person's.
    payouts.append({.ik = ik, .kuunr = march, .vmaks = march, .tulumaks = 91, .tulu04 = 350, .kellelt = 99});

    mvaba2vm(company);

    const auto carried = [&](int recno) { return std::pair(payouts.at(recno).mvaba.toInt(), payouts.at(recno).ontr); };
    EXPECT_THAT((std::array{carried(1), carried(2), carried(3), carried(4)}),
                ElementsAre(std::pair(1000, true), std::pair(700, false), std::pair(0, false), std::pair(0, false)));
}

} // namespace

} // namespace tolvik::months
