#include "accrual/forms/programs.h"
#include "accrual/pay_sums.h"
#include "records/tables.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

using DeductionTest = ScreenTest;

TEST_F(DeductionTest, APercentageIsTakenOfTheGrossAndAPassedOnOneStays)
{
    tools::addSampleStaff(company);
    const int ik = tools::addEmployee(company, "Aas", "Aino", 10000);
    company.table<Tasud>().append({.ik = ik, .liik = 1, .summa = 2000});
    company.table<Tasud>().append({.ik = ik, .liik = 4, .summa = 500});
    company.table<Puhkused>().append(
        {.ik = ik, .liik = VacationKind::Regular, .tasu = 1500, .vmakskuu = company.month()});
    company.table<Puhkused>().append(
        {.ik = ik, .liik = VacationKind::Additional, .tasu = 800, .vmakskuu = company.month()});
    open(kinni1, [&](Driver& ui) {
        ui.press("Ctrl+N");
        ui.choose("Kellelt:", "Aas");
        ui.choose("Kinnipidamise liik:", "Elatis");
        ui.click("% brotopalgast");
        ui.fill("Kinni pidada:", "10");
        ui.fill("Kehtib kuni:", "10.02.2008");
        ui.press("F10");
        EXPECT_EQ(ui.currentRow(), "Aas, Aino|Elatis|10,00|1350,00");

        company.table<Kinnip>().modifyAll([](Kinnip& row) { row.makstud = 1; });
        ui.press("Ctrl+T Y");
        EXPECT_THAT(ui.answer(), Has("sest see on saajale välja makstud"));
    });
    const Kinnip row = company.table<Kinnip>().at(1);
    EXPECT_EQ(std::pair(row.enne_tm, row.lopp), std::pair(true, QDate(2008, 2, 29)));
}

TEST(FlatTax, CutsTheCentsAndNeverGoesBelowZero)
{
    EXPECT_EQ(tulumax1(1000.75_n, 400, 26), 156);
    EXPECT_EQ(tulumax1(300, 400, 26), 0);
}

} // namespace

} // namespace tolvik::accrual
