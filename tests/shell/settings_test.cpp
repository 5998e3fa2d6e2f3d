#include "accrual/calculation_table.h"
#include "shell/forms/programs.h"
#include "support/support.h"

namespace tolvik::shell {
namespace {

class SettingsTest : public ScreenTest {
protected:
    SettingsTest() : ScreenTest(false)
    {
        tools::addSampleStaff(company);
        EXPECT_THAT(accrual::arvkoik(company).refused, IsEmpty());
    }
    int current() { return static_cast<int>(company.table<Tariif>().where(&Tariif::atd, true).size()); }
};

// Every calculation reads the payday's month: a change leaves them all to be calculated again, and is refused once
// a wage of the month went to the bank with the old one.
TEST_F(SettingsTest, APaydaySettingChangeMarksEveryCalculationOrIsRefusedAfterABankFile)
{
    open(yldpara, [](Driver& ui) {
        ui.click("Palgapäev on järgmisel kuul");
        ui.press("F10");
    });
    EXPECT_FALSE(company.settings<Yparms>().y_jargkuu);
    EXPECT_EQ(current(), 0);

    EXPECT_THAT(accrual::arvkoik(company).refused, IsEmpty());
    company.transact([&] { company.save(SentToBank{company.month().text(), " 4"}); });
    const auto before = filesOf(company);
    open(yldpara, [](Driver& ui) {
        ui.click("Palgapäev on järgmisel kuul");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("Isiku Peeter Šmidt palk on juba panka saadetud"));
        EXPECT_EQ(ui.title(), "Üldised parameetrid");
        ui.press("Escape");
    });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

} // namespace
} // namespace tolvik::shell
