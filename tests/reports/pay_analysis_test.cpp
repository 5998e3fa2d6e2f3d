/*
 * Checks how the pay analysis turns pays into lines with the employer's charges, and how the
 * related deduction and accrued pay lists name and group their rows. One fixture holds a single
 * analysis setting that tests change step by step, running the analysis again after each change.
 * Settings therefore carry over from one check to the next within a test. The last test drives the
 * forms through the screen instead.
 */
#include "records/tables.h"
#include "reports/deduction_analysis.h"
#include "reports/forms/analyses.h"
#include "reports/pay_analysis.h"
#include "support/support.h"

namespace tolvik::reports {
namespace {

class PayAnalysisTest : public RuleTest {
protected:
    /// "item|amount|social tax|insurance|reserve|total"
    QStringList lines() const
    {
        QStringList texts;
        for (const Tasuaru& row : analysePay(company, analysis)) {
            QStringList cells{row.tasunimi};
            for (const Number& amount : {row.summa, row.sotsmaks, row.t_kindl, row.puhk_res, row.kokku})
                cells << amount.toShortString();
            texts << cells.join(u'|');
        }
        return texts;
    }

    const Month march = company.month();
    // Has to stay below the month, because members are initialised in the order of their
    // declaration and this one reads it. The range is inclusive, here a single month.
    PayAnalysis analysis{.first = march, .last = march, .vajapuhk = VacationCost::ByAccrualMonth};
};

TEST_F(PayAnalysisTest, ItemsCarryTheEmployersChargesAndAdditionalLeaveNone)
{
    const int ik = tools::addEmployee(company, "Tamm", "Jüri", 8000);
    company.table<Leping>().modifyAll([](Leping& contract) {
        // One text carries three parts: the department, the cost centre K1 and the project P7,
        // which the analysis takes apart.
        contract.osakond = contract.p_osakond = "ADM-K1-P7";
        contract.prsv_prc = 10;
    });
    // The whole vacation is paid in March, 198, but just 132 of it is the share of March. The
    // choice of month decides which of the two is shown, and neither bears any charge.
    company.table<Puhkused>().append(
        {.id = 1, .ik = ik, .liik = VacationKind::Additional, .tasu = 198, .vmakskuu = march});
    company.table<Pjaotus>().append({.id = 1, .ik = ik, .kuunr = march, .summa = 132});
    // On 8000 the social tax is 33 %, 2640, and the insurance 0.5 %, 40.
    EXPECT_THAT(lines(), ElementsAre("Lisapuhkus|198|0|0|0|198", "Põhipalk|8000|2640|40|0|10680"));
    analysis.vajapuhk = VacationCost::ByVacationMonth;
    EXPECT_THAT(lines(), ElementsAre("Puhkusetasu|132|0|0|0|132", "Põhipalk|8000|2640|40|0|10680"));

    // The first part of the contract's department is enough for a match. The filter stays set for
    // the check of the reserve too.
    analysis.filter.osakond = "ADM";
    const auto rows = analysePay(company, analysis);
    ASSERT_THAT(rows, SizeIs(1));
    EXPECT_EQ(rows[0].kulukoht + rows[0].projekt, "K1P7");
    analysis.vajapuhk = VacationCost::Reserve;
    // The reserve is the contract's 10 % of pay and charges together: 8000 + 2640 + 40 = 10680, so
    // 1068.
    EXPECT_THAT(lines(), ElementsAre("Põhipalk|8000|2640|40|1068|11748"));
}

TEST_F(PayAnalysisTest, APayTypeWithoutInsuranceBearsNoInsurance)
{
    // A base pay of nothing gives no line of its own, which leaves the two pays alone in the
    // result.
    const int ik = tools::addEmployee(company, "Tamm", "Jüri", 0);
    company.table<Tliik>().append({.id = 7, .liik = "Juhatuse liikme tasu", .brutosse = true, .sotsmaks = true});
    company.table<Tliik>().append({.id = 8, .liik = "Preemia", .brutosse = true, .sotsmaks = true, .tootus = true});
    company.table<Tasud>().append({.ik = ik, .liik = 7, .summa = 2000, .kuunr = march});
    company.table<Tasud>().append({.ik = ik, .liik = 8, .summa = 1000, .kuunr = march});
    // Both types bear social tax, but the insurance needs the second type's mark: 0.5 % of 1000 is
    // 5.
    EXPECT_THAT(lines(), ElementsAre("Juhatuse liikme tasu|2000|660|0|0|2660", "Preemia|1000|330|5|0|1335"));
}

TEST_F(PayAnalysisTest, ADeductionsRecipientIsAPersonOrAPayeeOfTheRegister)
{
    const int ik = tools::addEmployee(company, "Tamm", "Jüri", 8000);
    const int child = tools::addEmployee(company, "Tamm", "Mari", 0);
    company.table<Kellele>().append({.kellele = 50, .nimi = "Kohtutäitur Kask"});
    company.table<Kpliik>().append({.kpkood = 1, .kpnimi = "Täitemenetlus"});
    for (const int recipient : {50, child, 0})
        company.table<Kinnip>().append({.ik = ik, .kpkood = 1, .kellele = recipient, .kpsumma = 100});
    QStringList recipients;
    for (const Kinniaru& row : kinniaru(company, DeductionOrder::ByPerson))
        recipients << row.kellele;
    // A payee's name is printed as it stands and a person's as surname and forename. A deduction
    // without a recipient keeps its row, with just the separator between two empty names.
    EXPECT_THAT(recipients, ElementsAre("Kohtutäitur Kask", "Tamm, Mari", ", "));
}

TEST_F(PayAnalysisTest, NamesakesStayApartAndClosedMonthsUseTheirOwnRegisters)
{
    tools::addEmployee(company, "Saar", "Mari", 1000);
    tools::addEmployee(company, "Saar", "Mari", 2000);
    // The same number means different things in the two months: in March a type without charges,
    // in the closed February one that is in the gross and taxed.
    company.table<Tliik>().append({.id = 1, .liik = "Auto"});
    company.archive<Tliik>().append({{.id = 1, .liik = "Vana nimi", .brutosse = true, .sotsmaks = true}, march - 1});
    company.archive<Tasud>().append({{.ik = 1, .liik = 1, .summa = 50, .kuunr = march - 1}});
    for (const int ik : {1, 2})
        company.table<Tasud>().append({.ik = ik, .liik = 1, .summa = 100});

    analysis.det_y = AnalysisDetail::ByPerson;
    // Charges are on the base pay alone, 330 and 5 for the first. Grouping by name would have
    // merged the two into one row.
    EXPECT_THAT(lines(), ElementsAre("|1100|330|5|0|1435", "|2100|660|10|0|2770"));
    analysis.first = march - 1;
    analysis.det_y = AnalysisDetail::ByItemName;
    // February has no rates.
    EXPECT_THAT(lines(), ElementsAre("Vana nimi|50|0|0|0|50", "Auto|200|0|0|0|200", "Põhipalk|3000|990|15|0|4005"));
}

TEST_F(PayAnalysisTest, AccruedPayKeepsLargeTypeNumbersApartAndDropsPersonsWithoutAGroup)
{
    tools::addSampleStaff(company);
    // The vacation line is 5000 less the 800 of lapsepuhk, 4200.
    company.table<Tariif>().append({.ik = 1, .kuunr = march, .pohi_p = 900, .puhk_vm = 5000, .lapsepuhk = 800});
    company.table<Tariif>().append({.ik = 77, .kuunr = march, .pohi_p = 100});
    // An empty calculated row is enough for the month to count this person's pays.
    company.table<Tariif>().append({.ik = 2, .kuunr = march});
    // Type 101 comes twice to show that equal types are sorted together but not summed.
    for (const int type : {101, 100, 101}) {
        company.table<Tliik>().append({.id = type, .liik = QString::number(type)});
        company.table<Tasud>().append({.ik = 2, .liik = type, .summa = 1});
    }
    const auto printed = [&](bool byGroup) {
        QStringList texts;
        for (const Amgruaru& row : analyseAccruedPay(company, byGroup))
            texts << (row.amgrupp + ' ' + row.nimetus + ' ' + row.summa.toShortString()).trimmed();
        return texts;
    };
    // Without groups the base pay is 900 + 100. By group the 100 goes, since person 77 has no
    // occupation that could give one.
    EXPECT_THAT(printed(false),
                ElementsAre("Põhitasu 1000", "Preemia 1500", "100 1", "101 1", "101 1", "Puhkusetasu 4200"));
    EXPECT_THAT(printed(true), ElementsAre("JU Põhitasu 900", "JU Preemia 1500", "JU Puhkusetasu 4200", "TÖ 100 1",
                                           "TÖ 101 1", "TÖ 101 1"));
}

using PayAnalysisFormTest = ScreenTest;

TEST_F(PayAnalysisFormTest, ThePayTypeAndTheVacationChoicesExcludeEachOther)
{
    tools::addSampleStaff(company);
    open(tasuaru, [](Driver& ui) {
        ui.click("Ainult puhkused");
        EXPECT_EQ(ui.value("Arvestuskuu järgi"), "X");
        EXPECT_FALSE(ui.isEnabled("Tasuliik:"));
        // A second click takes the choice back, which enables the pay type again; it could not be
        // chosen before.
        ui.click("Ainult puhkused");
        ui.choose("Tasuliik:", "Preemia");
        EXPECT_EQ(ui.value("Reservi arvestus"), "X");
        EXPECT_FALSE(ui.isEnabled("Puhkuse kuu järgi"));
        ui.click("Alustada");
        ui.click("Alusta tükkimist");
        // 33 % of 1500 is 495, and 0.5 % is 7.5, shown rounded to 8.
        EXPECT_THAT(ui.report(), Has("Kokku 1500,00 495,00 8,00"));
    });
    // With nothing to list the form answers as soon as it is opened.
    open(kinisik, [](Driver& ui) { EXPECT_EQ(ui.answer(), "Filtritele vastavaid kirjeid pole!"); });
}

} // namespace

} // namespace tolvik::reports
