/*
 * Checks payslips and payroll, cash and text sheets, from the figures behind them to what the user
 * sees, exports and gets marked as printed or paid. The first fixture works on sample staff whose
 * pay is not calculated and calls the report functions directly. The form tests drive the screens,
 * where messages must be answered in the order in which they come up. The last fixture calculates
 * everybody first, because its sheets read the calculated rows and write their marks into them. A
 * sheet marks people once it has gone out, and later sheets go by those marks.
 */
#include "accrual/calculation_table.h"
#include "base/code_page.h"
#include "printing/plain_text.h"
#include "records/tables.h"
#include "reports/accrual_sheets.h"
#include "reports/forms/programs.h"
#include "reports/layouts/payroll.h"
#include "reports/payroll_sheet.h"
#include "reports/payslips.h"
#include "reports/text_payslip.h"
#include "sample/generator.h"
#include "storage/file.h"
#include "support/support.h"

namespace tolvik::reports {
namespace {

// The number that the sample staff gives to this person; the tables and the picked choices below
// depend on it.
constexpr int tamm = 2;

class PayslipTest : public RuleTest {
protected:
    PayslipTest() { tools::addSampleStaff(company); }

    // Built from the tables at each call, so a test can change a row and ask again.
    Payslip payslip() { return payslipsOf(company, {company.table<Ik>().lookUp(&Ik::ik, tamm)}).front(); }
    // The last argument leaves out those who are on the sheet merely as recipients of deductions.
    Pkoond sheetLine() { return pkoond(company, {.scope = Scope::Picked, .picked = {tamm}}, false).at(0); }
    QStringList lineTexts()
    {
        QStringList texts;
        for (const Clipik& line : payslip().lines)
            texts << line.grupinimi + '|' + line.reanimi.trimmed();
        return texts;
    }
};

// The average is (8000 + 800) / 160 = 55; the 198 of additional vacation is not in it.
TEST_F(PayslipTest, TheHourlyAverageCountsGrossPaysAndTheSheetOwesTheSame)
{
    company.table<Pohip>().modifyWhere(&Pohip::ik, tamm, [](Pohip& row) { row.pohitund = 160; });
    company.table<Tasud>().modifyAll([](Tasud& pay) {
        pay.ik = tamm;
        pay.summa = 800;
        pay.kogus1 = pay.kogus2 = 1;
    });
    Puhkused vacation;
    vacation.ik = tamm;
    vacation.liik = VacationKind::Additional;
    vacation.tasu = 198;
    // One vacation is paid this month and an equal one in the next, which neither the slip nor the
    // sheet may count.
    for (const Month month : {company.month(), company.month() + 1}) {
        vacation.vmakskuu = month;
        company.table<Puhkused>().append(vacation);
    }

    const Payslip slip = payslip();
    EXPECT_EQ(slip.tuntxt(u','), "Tunde: 160   Kuu keskmine tunnitasu: 55,00");
    EXPECT_EQ(slip.lines.at(1).factors[0].kogus, 1);
    // Both quantities are 1, yet the slip gives the second factor as 0.
    EXPECT_EQ(slip.lines.at(1).factors[1].kogus, 0);
    // 8000 + 800 + 198, with the next month's 198 left out. The sheet must come to the same amount
    // by its own way.
    EXPECT_EQ(slip.vvmaxta(), 8998);
    EXPECT_EQ(sheetLine().v_maksta(), 8998);
    EXPECT_EQ(sheetLine().lptasu, 198);
}

// A board member paid only a fee has a base pay of nothing over the month's hours.
TEST_F(PayslipTest, ABasePayOfNothingGivesNoLineAndNoHourlyAverage)
{
    company.table<Pohip>().modifyWhere(&Pohip::ik, tamm, [](Pohip& row) {
        // Hours without pay would give an average of the fee alone over 168 hours, so the text has
        // to be empty.
        row.pohitund = 168;
        row.pohi_th = 0;
        row.brutopalk = 0;
    });
    company.table<Tasud>().modifyAll([](Tasud& pay) {
        pay.ik = tamm;
        pay.summa = 2000;
    });
    const Payslip slip = payslip();
    EXPECT_THAT(lineTexts(), Not(testing::Contains("Arvestatud tasud|Põhipalk")));
    EXPECT_EQ(slip.brutokok, 2000);
    EXPECT_EQ(slip.tuntxt(u','), "");
}

TEST_F(PayslipTest, APaidMonthOwesNothingAndAPayoutWithoutItsSheetIsLeftOut)
{
    Kinnip deduction;
    deduction.id = 1;
    deduction.ik = tamm;
    deduction.kpkood = company.table<Kpliik>().all().front().kpkood;
    // The fraction shows that the payout matches to the cent: a rounded one would leave a
    // remainder and the zeros below would fail.
    deduction.kpsumma = 100.3_n;
    company.table<Kinnip>().append(deduction);
    tools::payEverybody(company);

    // Payout lines come last, after the taxes and other deductions. Taking the first six needs at
    // least that many lines.
    EXPECT_THAT(lineTexts().first(6),
                ElementsAre("Arvestatud tasud|Põhipalk", "Maksud|Tulumaks", "Maksud|Kogumispensioni makse",
                            "Maksud|Töötuskindlustusmakse", Has("Muud kinnipidamised|"), Has("Välja makstud|")));
    EXPECT_EQ(payslip().vvmaxta(), 0);
    EXPECT_EQ(sheetLine().v_maksta(), 0);

    // A payout counts through its sheet. Once the sheets are gone, two lines are left, although
    // nothing else was removed.
    company.table<Vmleht>().remove(company.table<Vmleht>().all());
    EXPECT_THAT(lineTexts(), SizeIs(2));
}

TEST_F(PayslipTest, ALeaverIsOnTheSheetOnlyAsARecipient)
{
    const PersonChoice him{.scope = Scope::Picked, .picked = {tamm}};
    // The contract ended the day before the month began, so there is no pay to put on the sheet.
    // Both the mark as a recipient and the request for recipients are then needed to get the
    // person back.
    company.table<Leping>().modifyWhere(&Leping::ik, tamm, [](Leping& row) { row.lopp = {2004, 2, 29}; });
    EXPECT_THAT(pkoond(company, him, true), IsEmpty());
    company.table<Kaader>().modifyWhere(&Kaader::ik, tamm, [](Kaader& row) { row.saab_kp = true; });
    EXPECT_THAT(pkoond(company, him, false), IsEmpty());
    EXPECT_THAT(pkoond(company, him, true), SizeIs(1));
}

// The sheet's income tax is the declaration's less that of the recipients whom it leaves out, which it says.
TEST_F(PayslipTest, TheSheetNamesTheTaxOfTheRecipientsThatItLeavesOut)
{
    const Month month = company.month();
    const int other = company.table<Ik>().all().back().ik;
    // A recipient is counted when the debtor is on the sheet and the recipient is not. Each row
    // has 350 withheld and 91 of tax, 26 % of it.
    for (const auto& [recipient, debtor] : {std::pair(99, tamm), {98, tamm}, {other, tamm}, {97, 555}})
        company.table<Vmaks>().append({.ik = recipient,
                                       .kuunr = month,
                                       .vmaks = month,
                                       .tulumaks = 91,
                                       .tmms = 350,
                                       .tulu04 = 350,
                                       .kellelt = debtor});
    const auto sheetText = [&](const PersonChoice& choice) {
        return printing::plainText(p_koond_u(company, pkoond(company, choice, false), {}));
    };
    // With everybody on the sheet, 99 and 98 are missing from it: 2 × 350 and 2 × 91. The employee
    // is on it, and the debtor of 97 is not.
    EXPECT_THAT(sheetText({}),
                Has("Lehel pole kinnipidamiste saajaid (2): kinni peetud 700,00, nende tulumaks 182,00."));
    // Now the employee is off the sheet as well and makes the third: 3 × 350 = 1050 and 3 × 91 =
    // 273.
    EXPECT_THAT(sheetText({.scope = Scope::Picked, .picked = {tamm}}),
                Has("Lehel pole kinnipidamiste saajaid (3): kinni peetud 1050,00, nende tulumaks 273,00."));
    // The debtor is not on this sheet, so there is no tax to explain and the sentence must not
    // appear.
    EXPECT_THAT(sheetText({.scope = Scope::Picked, .picked = {other}}), Not(Has("kinnipidamiste saajaid")));
}

TEST_F(PayslipTest, AChoiceFollowsTheDepartmentOrTheOccupationsGroup)
{
    // The department is read from the person's own row, while the group is found through the
    // contract's occupation. Both choices must therefore lead to the same single person.
    company.table<Ik>().modifyWhere(&Ik::ik, tamm, [](Ik& row) { row.osakond = "X"; });
    company.table<Leping>().modifyWhere(&Leping::ik, tamm, [](Leping& row) { row.amkood = 77; });
    Ametid occupation;
    occupation.amkood = 77;
    occupation.amgrupp = "Y";
    company.table<Ametid>().append(occupation);
    for (const PersonChoice& choice :
         {PersonChoice{.scope = Scope::Department, .department = "X"}, {.scope = Scope::Group, .group = "Y"}})
        EXPECT_THAT(chosenPersons(company, choice), ElementsAre(testing::Field(&Ik::ik, tamm)));
    // A choice that names no department or group is refused instead of giving an empty sheet.
    EXPECT_EQ(refusalOf(company, {.scope = Scope::Department}), "  Vale osakond ");
    EXPECT_EQ(refusalOf(company, {.scope = Scope::Group}), "  Vale ametigrupp ");
}

/// Runs the open sheet into a fixed-width export, and returns the file's lines.
QStringList exportedLines(Driver& ui, Company& company, const QString& name)
{
    ui.click("Alustada");
    ui.click("Andmete eksport:");
    ui.fill("Faili nimi:", name);
    ui.press("F10");
    // The export is written in a single-byte code page, so the letters with dots come out right
    // just when it is decoded as such. The file's last line end would give an empty part, which is
    // skipped.
    return CodePage::windows1252()
        .decode(storage::readFile(company.folder().pathOf(name + ".TXT")))
        .split("\r\n", Qt::SkipEmptyParts);
}

class PayslipFormTest : public ScreenTest {};

TEST_F(PayslipFormTest, TheSheetsExportHasFixedColumns)
{
    tools::addSampleStaff(company);
    open(palgal_u, [&](Driver& ui) {
        ui.answer();
        EXPECT_THAT(exportedLines(ui, company, "leht").filter("Tamm"),
                    ElementsAre(padRight("Tamm, Jüri", 40) + "     8000.00" + QString("        0.00").repeated(10) +
                                "     8000.00"));
    });
}

TEST_F(PayslipFormTest, ThePayoutSheetHasNoPayoutDateOfItsOwn)
{
    tools::addSampleStaff(company);
    open(palgal_u, [&](Driver& ui) {
        ui.answer();
        ui.click("Alustada");
        ui.click("Alusta tükkimist");
        EXPECT_THAT(ui.report(), AllOf(Has("Tamm, Jüri"), Not(Has("Väljamaksu kuupäev"))));
        ui.press("Esc");
    });
}

TEST_F(PayslipFormTest, EscapeClosesOnePreviewAndTheRunStopsOnItsOwnButton)
{
    tools::addSampleStaff(company);
    open(palklip_u, [](Driver& ui) {
        EXPECT_THAT(ui.answer(), Has("väljamaksmata tasusid"));
        ui.click("Alustada");
        // Starting without a choice is refused and leaves the form open, so the same run can go on
        // once all slips are chosen.
        EXPECT_THAT(ui.answer(), Has("Isik on valimata"));
        ui.click("Kõik lipikud");
        ui.click("Alustada");
        const QString first = ui.report();
        // The same slip is still there after one Esc, and the second brings up the next person's.
        ui.press("Esc");
        EXPECT_EQ(ui.report(), first);
        ui.press("Esc");
        const QString second = ui.report();
        EXPECT_NE(second, first);
        // Going back leaves the preview as it is; the button below ends the run and returns to the
        // form.
        ui.click("Tagasi");
        EXPECT_EQ(ui.report(), second);
        ui.click("Katkestada trükkimine");
        EXPECT_EQ(ui.title(), "Palgalipikud");
    });
}

TEST_F(PayslipFormTest, PrintingThePayslipsWritesNoPay)
{
    tools::addSampleStaff(company);
    // Left stale, as by a copy of an older version: printing does not set it right behind the user's back.
    company.table<Tasud>().append(
        {.id = 2, .ik = 2, .liik = 3, .kogus1 = 10, .kogus2 = 1, .kogus3 = 1, .summa = 500, .protsent = true});
    // The status is reset to show that printing does work it out and store it, unlike the amount
    // of the pay.
    company.table<Ik>().modifyAll([](Ik& person) { person.c_tun = PayoutStatus::Unknown; });
    open(palklip_u, [](Driver& ui) {
        EXPECT_THAT(ui.answer(), Has("väljamaksmata tasusid"));
        ui.click("Kõik lipikud");
        ui.click("Alustada");
        EXPECT_THAT(ui.report(), Has("Välja maksta"));
        ui.press("Esc Esc");
    });
    // The amount stays at 500 even though the pay is marked as a percentage and could be worked
    // out again.
    EXPECT_EQ(company.table<Tasud>().lookUp(&Tasud::id, 2).summa, 500);
    EXPECT_EQ(company.table<Ik>().lookUp(&Ik::ik, 2).c_tun, PayoutStatus::Unpaid);
}

class AccrualSheetTest : public ScreenTest {
protected:
    AccrualSheetTest() : ScreenTest(false)
    {
        // The staff has to be there before the calculation, which gives each of them the row that
        // the tests read and change.
        tools::addSampleStaff(company);
        accrual::arvkoik(company);
    }

    // Returns a copy of what is stored now; a change has to go through the method below to reach
    // the table.
    Tariif row() { return company.table<Tariif>().lookUp(&Tariif::ik, tamm); }
    void change(const std::function<void(Tariif&)>& how)
    {
        company.table<Tariif>().modifyWhere(&Tariif::ik, tamm, how);
    }
};

TEST_F(AccrualSheetTest, OneUncalculatedPersonStopsPayslipsAndSheet)
{
    // Clears the mark of a finished calculation for one person, which is enough to stop a run for
    // everybody.
    change([](Tariif& row) { row.atd = false; });
    open(palklip, [](Driver& ui) {
        ui.click("Alustada");
        ui.click("Kõik lipikud");
        ui.click("Alustada");
        EXPECT_THAT(ui.answer(), Has("1 inimesele pole jooksval kuul tasu arvestatud."));
        EXPECT_EQ(ui.title(), "Palgalipikud");
    });
    open(palgaleh, [](Driver& ui) {
        ui.click("Alustada");
        EXPECT_THAT(ui.answer(), Has("Palgalehte ei saa teha!"));
        // The sheet can still be made for picked persons. The uncalculated one cannot be ticked,
        // so starting now finds nobody chosen, and the other must be ticked before it runs.
        ui.click("Valitud isikud");
        ui.click("Isikute valik");
        ui.selectRow("Tamm");
        ui.press("Space");
        EXPECT_EQ(ui.answer(), "Sellel isikul on palk arvutamata!");
        ui.click("Alustada");
        EXPECT_THAT(ui.answer(), Has("Ühtegi isikut pole aruandesse valitud"));
        ui.selectRow("Saar");
        ui.press("Space F10");
        ui.click("Alusta tükkimist");
        ui.press("Esc");
    });
    // The mark is on the one person who was printed, and the refused attempts left none.
    EXPECT_THAT(company.table<Tariif>().where(&Tariif::paleht_tr, true), SizeIs(1));
}

TEST_F(AccrualSheetTest, ASecondSheetCanLeaveOutThoseAlreadyPrinted)
{
    // Marks all of them, so the list without those already printed is empty and comes with a
    // refusal. The last argument brings them back.
    markOnPayrollSheet(company, payrollRows(company, {}, false).rows);
    EXPECT_EQ(payrollRows(company, {}, false).refusal, "  Palgalehel pole ühtegi isikut ");
    EXPECT_THAT(payrollRows(company, {}, true).rows, Not(IsEmpty()));
}

TEST_F(AccrualSheetTest, TheCashSheetLeavesOutAccountHoldersAndThoseAlreadyPaid)
{
    // An account number of 0 means payment in cash, which leaves one person for the cash sheet.
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pkonto = row.ik == tamm ? 0 : 221001; });
    change([](Tariif& row) { row.palk_sum = 1234.5_n; });
    // With this setting on, the form asks a question before anything else, and it must be answered
    // first. Tests that turn it off start without one.
    company.save(Yparms{.y_vmakstr = true});
    open(valjamak, [](Driver& ui) {
        ui.answer("Jah");
        ui.click("Alustada");
        ui.click("Alusta tükkimist");
        EXPECT_THAT(ui.report().simplified(), Has("üks tuhat kakssada kolmkümmend neli krooni ja 50 senti"));
        EXPECT_THAT(ui.report(), Not(Has("Saar")));
        ui.press("Esc");
    });
    EXPECT_EQ(row().v_makstud, today());
    // Everybody paid in cash now has a payment date, so the general choice finds nobody. A person
    // picked by name comes through in spite of the date.
    EXPECT_EQ(cashRows(company, {}).refusal, "  Väljamaksulehel pole ühtegi isikut ");
    EXPECT_THAT(cashRows(company, {.scope = Scope::Picked, .picked = {tamm}}).rows, SizeIs(1));

    // With this option the older payroll sheet drops those paid through a bank and keeps the one
    // paid in cash.
    company.save(Palgalht{.plg_pank = true});
    EXPECT_THAT(olderPayrollRows(company, {}, true), SizeIs(1));
    // An older link to an account pays nobody: the cash sheet has the person, so the payroll sheet keeps them too.
    company.table<Kaader>().modifyWhere(&Kaader::ik, tamm, [](Kaader& row) { row.palgaarve = 5; });
    EXPECT_THAT(cashRows(company, {.scope = Scope::Picked, .picked = {tamm}}).rows, SizeIs(1));
    EXPECT_THAT(olderPayrollRows(company, {}, true), SizeIs(1));
}

TEST_F(AccrualSheetTest, ASheetThatDidNotGoOutMarksNobody)
{
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pkonto = row.ik == tamm ? 0 : 221001; });
    change([](Tariif& row) { row.palk_sum = 1234.5_n; });
    company.save(Yparms{.y_vmakstr = true});
    // Taken after the setup has written its rows and settings, which would otherwise show up as
    // changes below.
    const FolderBytes before = filesOf(company);
    // Gives up twice, by Esc at the print dialog and by its cancel button after a refused file
    // name. Both forms go through the same steps.
    const auto cancelled = [](Driver& ui) {
        ui.click("Alustada");
        ui.press("Esc");
        // A file without a name is refused, and the dialog stays until it is cancelled.
        ui.click("Alustada");
        ui.click("Trüki faili:");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("Faili nimi sisestamata!"));
        ui.click("Katkestada");
        ui.press("Esc");
    };
    open(valjamak, [&](Driver& ui) {
        ui.answer("Jah");
        cancelled(ui);
    });
    open(palgaleh, cancelled);
    // Compares the company's files as they are stored, so a mark on any person or in any table
    // would be noticed.
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // A later sheet still has the person, and the one that went out marks them.
    open(valjamak, [](Driver& ui) {
        ui.answer("Jah");
        ui.click("Alustada");
        ui.click("Alusta tükkimist");
        EXPECT_THAT(ui.report(), Has("Tamm"));
        ui.press("Esc Esc");
    });
    EXPECT_EQ(row().v_makstud, today());
    // The cash sheet went out but the payroll sheet never did, and each sets just its own mark.
    EXPECT_FALSE(row().paleht_tr);
}

TEST_F(AccrualSheetTest, AnAllowanceNotPaidAtOnceIsPaidOnTheCashSheet)
{
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pkonto = row.ik == tamm ? 0 : 221001; });
    change([](Tariif& row) { row.palk_sum = 1000; });
    const int saar = company.table<Ik>().lookUp(&Ik::pnimi, "Saar").ik;
    // One allowance is wholly unpaid, 80. Of the other 40 was paid at once, so 100 - 40 = 60 is
    // still due.
    company.table<Komand>().append({.ik = saar, .arv_kom = 80});
    company.table<Komand>().append({.ik = tamm, .arv_kom = 100, .maks_kom = 40, .maks_kp = today()});
    company.save(Yparms{.y_vmakstr = false});
    open(valjamak, [](Driver& ui) {
        ui.click("Alustada");
        ui.click("Alusta tükkimist");
        const QString sheet = ui.report().simplified();
        // The first is paid through a bank and is on the cash sheet for the allowance alone. The
        // second gets 1000 + 60 = 1060.
        EXPECT_THAT(sheet, Has("Saar, Mari 80,00"));
        EXPECT_THAT(sheet, Has("Tamm, Jüri 1060,00"));
        ui.press("Esc");
    });
    open(palgaleh, [](Driver& ui) {
        ui.click("Alustada");
        ui.click("Alusta tükkimist");
        // The payroll sheet keeps the parts in columns of their own: the 40 already paid, the pay
        // and the 60 still due.
        EXPECT_THAT(ui.report().simplified(), Has("40,00 1000,00 60,00"));
        ui.press("Esc");
    });

    // One who gets nothing but the allowance is not left off as one who has nothing.
    company.save(Palgalht{.plg_null = true});
    company.table<Tariif>().modifyWhere(&Tariif::ik, saar,
                                        [](Tariif& row) { row.palk_sum = row.kinnip = row.vvkokku = 0; });
    const auto sheet = payrollRows(company, {}, true).rows;
    EXPECT_EQ(std::ranges::count(sheet, saar, &Tariif::ik), 1);
}

TEST_F(AccrualSheetTest, TheSheetsExportTheirOwnTables)
{
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pkonto = row.ik == tamm ? 0 : 221001; });
    change([](Tariif& row) { row.palk_sum = 1234.5_n; });
    company.save(Yparms{.y_vmakstr = false});
    open(valjamak, [&](Driver& ui) {
        // A name of 30 characters and an amount of 12, and nobody else, since the others have bank
        // accounts.
        EXPECT_THAT(exportedLines(ui, company, "kassa"), ElementsAre(padRight("Tamm, Jüri", 30) + "     1234.50"));
    });
    open(palgaleh, [&](Driver& ui) {
        // Columns follow each other without a blank: the person's number 2, the month 200403 and
        // the first letter of the name.
        EXPECT_THAT(exportedLines(ui, company, "leht").filter("1234.50"), ElementsAre(Has("   2200403T")));
    });
}

TEST_F(AccrualSheetTest, TheOlderPayslipProgramShowsThePickedAndCanBeStopped)
{
    company.save(Palgalht());
    open(lipikud, [](Driver& ui) {
        ui.press("F10");
        ui.selectRow("Tamm");
        ui.press("Return");
        EXPECT_EQ(ui.report().count("Tamm, Jüri"), 2);
        ui.press("Esc Esc");
        // An empty title shows that the form has closed.
        EXPECT_EQ(ui.title(), "");
    });
    // Esc goes on to the next person's slip; the run's own button stops it.
    open(lipikud, [&](Driver& ui) {
        ui.click("Trükkida kõik palgalipikud");
        ui.press("F10");
        const QString first = ui.report();
        EXPECT_THAT(first, Has("Palgalipik"));
        ui.press("Esc");
        EXPECT_NE(ui.report(), first);
        ui.click("Katkestada trükkimine");
        EXPECT_EQ(ui.title(), "");
    });
    open(lipikud, [&](Driver& ui) {
        ui.click("Trükkida palgalipikud osakonnale");
        // Return takes the department that the list opens on. Its single slip needs one Esc, after
        // which the form is closed.
        ui.press("F10 Return");
        EXPECT_THAT(ui.report(), Has("Saar, Mari"));
        ui.press("Esc");
        EXPECT_EQ(ui.title(), "");
    });
}

TEST_F(AccrualSheetTest, TheOlderSheetTakesAndMarksOnlyTheChosen)
{
    open(palgaleh_prg, [](Driver& ui) {
        ui.click("Valitud isikud");
        ui.press("F10");
        ui.selectRow("Tamm");
        ui.type("x");
        ui.press("F10");
        EXPECT_THAT(ui.report(), Has("Tamm"));
        ui.press("Esc");
    });
    // The mark is on the picked person alone, although the sheet was started from a list of
    // everybody.
    EXPECT_THAT(company.table<Tariif>().where(&Tariif::paleht_tr, true),
                ElementsAre(testing::Field(&Tariif::ik, tamm)));
    for (const QString scope : {"Ühe osakonna isikud", "Ühe ametigrupi isikud"})
        open(palgaleh_prg, [&](Driver& ui) {
            ui.click(scope);
            ui.press("F10");
            // The row shows a code and a name with a bar between them, and the sheet's heading
            // must have the name.
            const QString name = ui.currentRow().section(u'|', 1);
            ui.press("Return");
            EXPECT_THAT(ui.report(), Has("Palgaleht: " + name));
        });
}

TEST_F(AccrualSheetTest, TheTextPayslipKeepsItsFrame)
{
    // Large figures put the columns to the test: 12000 × 2 = 24000, and with the base pay of 8000
    // the total is 32000.
    company.table<Tasud>().modifyAll([](Tasud& pay) {
        pay.ik = tamm;
        pay.kogus1 = 12000;
        pay.kogus2 = 2;
        pay.summa = 24000;
    });
    palklip_prg(company, QString::number(tamm));
    const QByteArray file = storage::readFile(company.folder().pathOf(lipifile));
    const QStringList lines = CodePage::windows1252().decode(file).split("\r\n");
    // In this code page the byte is a long dash, and 79 of them make up a rule of the frame.
    EXPECT_TRUE(file.contains(QByteArray(79, '\x97')));
    EXPECT_THAT(lines[1], Has("Tamm, Jüri        2004. a. "));
    // Skips the first two lines and the last five, which are outside the frame. Each line between
    // must be exactly 86 characters, or the right edge would shift.
    for (const QString& line : lines.sliced(2, lines.size() - 7))
        EXPECT_EQ(line.size(), 7 + 79) << line.toStdString();
    // The company writes its decimals with a comma.
    EXPECT_THAT(lines.filter("ARVESTATUD KOKKU"), ElementsAre(Has("  32000,00 | VÄLJA")));
    EXPECT_THAT(lines.filter("Preemia"), ElementsAre(Has("2,00  12000 24000,00 |")));
}

} // namespace

} // namespace tolvik::reports
