/*
 * Works the absence forms as a user would, by keys, clicks and typed dates, and then compares the
 * screen with the company's tables. `open` runs a form together with a script that drives it, and
 * the script has to close what it opens. Where something must be refused, the bytes of the
 * company's folder are taken beforehand and compared afterwards, so that a partial save shows up
 * in any of its files. The demo fixture at the end opens one folder through two `Company` objects,
 * one to fill it and one to show it.
 */
#include "absence/forms/pictures.h"
#include "absence/forms/programs.h"
#include "absence/sick_leave.h"
#include "payout/forms/programs.h"
#include "payout/payout.h"
#include "payout/sheets.h"
#include "records/accrual.h"
#include "records/payout.h"
#include "registers/persons.h"
#include "sample/generator.h"
#include "support/support.h"

#include <QAbstractButton>

namespace tolvik::absence {
namespace {

// `ScreenTest` is the base and is built first, so `company` is there when `ik` adds the employee.
// Each test thus starts with one person, Saar, and `add` chooses that name on a new card.
class AbsenceFormTest : public ScreenTest {
protected:
    explicit AbsenceFormTest(bool payoutModel = true) : ScreenTest(payoutModel) {}

    static void vacations(Company& company) { pkellele(company, {}); }
    static void add(Driver& ui, const QString& kind)
    {
        ui.click("Lisa");
        ui.choose("Töötaja:", "Saar");
        ui.click(kind);
    }

    int ik = tools::addEmployee(company, "Saar", "Mari", 8000);
};

// The same person and helpers, with `payoutModel` false.
class AccrualAbsenceFormTest : public AbsenceFormTest {
protected:
    AccrualAbsenceFormTest() : AbsenceFormTest(false) {}
};

TEST_F(AbsenceFormTest, AVacationIsCheckedSavedAndOfferedForPayout)
{
    // The message allows the active month and the next: May is refused and April is accepted. Ten
    // days from 12 April end on 21 April, both days counted.
    open(vacations, [](Driver& ui) {
        add(ui, "Korraline puhkus");
        ui.fill("Algus", "03.05.2004");
        EXPECT_EQ(ui.answer(), "Puhkust saab teha ainult aktiivsesse või sellele järgnevasse kuusse!");
        EXPECT_EQ(ui.focused(), "Algus");
        ui.fill("Algus", "12.04.2004");
        ui.fill("Puhkusepäevade arv", "10");
        // The amount typed into the row of March is the 10000 that is looked for in `tulu6` below.
        ui.selectRow("Märts");
        ui.type("10000");
        ui.press("F10");
        EXPECT_THAT(ui.report(), Has("Puhkus on arvestatud 132 päeva eest"));
        ui.press("Esc");
        EXPECT_THAT(ui.rows(), ElementsAre("Saar, Mari|12.04.2004|21.04.2004|10|K"));
    });
    EXPECT_EQ(company.table<Puhkused>().last()->tulu6, 10000);
    // The vacation just saved must turn up among what a new payout sheet offers for Saar.
    open(payout::vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        ui.selectRow("Saar");
        ui.press("Return");
        EXPECT_THAT(ui.rows().join('\n').toLower(), Has("puhkus"));
    });
    // Opened with an id in place of an empty one; the card that "Vaadata" shows must not let
    // anything be saved.
    open([](Company& archived) { pkellele(archived, "1"); },
         [](Driver& ui) {
             ui.click("Vaadata");
             EXPECT_FALSE(ui.isEnabled("Salvestada"));
         });
}

TEST_F(AccrualAbsenceFormTest, AnInterimPayoutFollowsItsTick)
{
    // Set before the form opens, on every contract.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhk_ting = true; });
    open(vacations, [this](Driver& ui) {
        add(ui, "Korraline puhkus");
        ui.fill("Algus", "08.03.2004");
        ui.fill("Puhkusepäevade arv", "7");
        ui.click("Tehakse vahepealne väljamakse");
        // The tick without an amount blocks saving; F10 works after 46 has been typed into the row
        // of March.
        EXPECT_FALSE(ui.isEnabled("Salvestada"));
        ui.selectRow("Märts");
        ui.press("Return");
        ui.type("46");
        ui.press("Return F10 Esc");
        EXPECT_EQ(company.table<Avanss>().last().value().bruto, 2000);
        ui.click("Parandada");
        // The second click takes the tick off, and saving then has to remove the `Avanss` row that
        // the first save made.
        ui.click("Tehakse vahepealne väljamakse");
        ui.press("F10 Esc");
        EXPECT_TRUE(company.table<Avanss>().isEmpty());
    });
}

TEST_F(AccrualAbsenceFormTest, AVacationKeepsTheInterimPayoutThatWentToTheBank)
{
    company.table<Leping>().modifyAll([](Leping& contract) {
        contract.puhk_ting = true;
        contract.puhkdate = {2001, 12, 11};
        contract.puhkpvi = 28;
    });
    // Declared outside the script because it is filled in the middle of it, once the payout is
    // marked as sent, and is compared again after the form has closed.
    FolderBytes before;
    open(vacations, [&](Driver& ui) {
        add(ui, "Korraline puhkus");
        ui.fill("Algus", "08.03.2004");
        ui.fill("Puhkusepäevade arv", "7");
        ui.click("Tehakse vahepealne väljamakse");
        ui.selectRow("Märts");
        ui.press("Return");
        ui.type("46");
        ui.press("Return F10 Esc");
        // Stands in for sending to the bank: from here on each change to this vacation has to be
        // refused with the same text.
        company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = true; });
        before = filesOf(company);
        const QString told = "lehel Puhkused (31.03.2004, 1800,00) on juba panka saadetud.";

        // A refused save keeps nothing, the entitlement date included, however often it is tried.
        ui.click("Parandada");
        ui.fill("Puhkusepäevade arv", "6");
        ui.selectRow("Märts");
        ui.press("Return");
        ui.type("38");
        ui.press("Return F10");
        EXPECT_THAT(ui.answer(), Has(told));
        // A second try on the same card would store whatever the first refusal had left changed in
        // memory.
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has(told));
        EXPECT_THAT(changedSince(company, before), IsEmpty());
        ui.press("Esc");
        ui.click("Parandada");
        // Taking the tick off would delete the payout that was sent, so this is refused like the
        // change of days.
        ui.click("Tehakse vahepealne väljamakse");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has(told));
        ui.press("Esc");
        // Deleting is confirmed first and refused after that; the row must still be in the list.
        ui.click("Kustutada");
        ui.answer("Jah");
        EXPECT_THAT(ui.answer(), Has(told));
        EXPECT_THAT(ui.rows(), ElementsAre(Has("08.03.2004")));
    });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

TEST_F(AbsenceFormTest, ASickSheetNeedsItsPersonAndIsSplitByMonth)
{
    // From 20 December to 10 January are 22 days with both ends counted: 12 up to the 31st and 10
    // from the 1st. The sheet shows one row for each of the two months.
    open(haigleht, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.fill("nr.", "77");
        ui.fill("Algus:", "20.12.2003");
        ui.fill("Lõpp:", "10.01.2004");
        EXPECT_EQ(ui.value("Päevade arv:"), "22");
        EXPECT_THAT(ui.rows(), ElementsAre("20.12.2003|31.12.2003|12|6|2", "01.01.2004|10.01.2004|10|6|1"));
        // The first F10 comes before a person is chosen and must leave the card open with its
        // dates, as the next save uses them.
        ui.press("F10");
        EXPECT_EQ(ui.notice(), "Isik on valimata!");
        ui.choose("Haige:", "Saar");
        ui.press("F10");
        EXPECT_THAT(ui.report(), Has("November 2003"));
        ui.press("Esc Ctrl+T");
        ui.answer("Jah");
    });
    // Deleting the sheet has to take its monthly rows along.
    EXPECT_TRUE(company.table<Hjaotus>().isEmpty());
}

TEST_F(AbsenceFormTest, AVacationOverAnotherIsRefused)
{
    // This one lasts from 12 to 21 April. Five days from the 19th share three days with it; from
    // the 22nd they begin on the day after it and are accepted.
    addRegularVacation(company, ik, {2004, 4, 12}, 10);
    open(vacations, [](Driver& ui) {
        add(ui, "Korraline puhkus");
        ui.fill("Algus", "19.04.2004");
        ui.fill("Puhkusepäevade arv", "5");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Puhkus kattub sama töötaja puhkusega 12.04.2004 - 21.04.2004!");
        ui.fill("Algus", "22.04.2004");
        ui.press("F10 Esc");
    });
    // The refused try must not have left a row of its own.
    EXPECT_EQ(company.table<Puhkused>().count(), 2);
}

TEST_F(AbsenceFormTest, AVacationOverASickSheetAndASickSheetOverAVacationAreRefused)
{
    // Seven days from 5 April run to the 11th and so meet the sheet on the 8th.
    addSickSheet(company, ik, "764305", {2004, 4, 8}, {2004, 4, 12});
    const FolderBytes before = filesOf(company);
    open(vacations, [](Driver& ui) {
        add(ui, "Korraline puhkus");
        ui.fill("Algus", "05.04.2004");
        ui.fill("Puhkusepäevade arv", "7");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Puhkus kattub sama töötaja haiguslehega nr.764305 (08.04.2004 - 12.04.2004)!");
        ui.press("Esc");
    });
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // Five days from the 19th end on the 23rd. The check guards the dates below: the new sheet
    // begins on the 22nd and shares two days with this vacation, but none with the sheet of 8 to
    // 12 April.
    ASSERT_EQ(addRegularVacation(company, ik, {2004, 4, 19}, 5).lopp, QDate(2004, 4, 23));
    const FolderBytes withVacation = filesOf(company);
    open(haigleht, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.choose("Haige:", "Saar");
        ui.fill("nr.", "888002");
        ui.fill("Algus:", "22.04.2004");
        ui.fill("Lõpp:", "26.04.2004");
        ui.press("F10");
        EXPECT_EQ(ui.notice(), "Haigusleht kattub sama töötaja puhkusega 19.04.2004 - 23.04.2004!");
        // After the refusal the focus goes to the start date, ready to be corrected.
        EXPECT_EQ(ui.focused(), "Algus:");
        ui.press("Esc");
    });
    EXPECT_THAT(changedSince(company, withVacation), IsEmpty());
}

/// Two copies on one folder: the card of a vacation or a sick sheet holds its person, as the person card does, and a
/// sheet that the other copy deleted all the same is not brought back by the save.
TEST_F(AbsenceFormTest, AnOpenAbsenceLocksItsPersonForTheOtherCopies)
{
    addRegularVacation(company, ik, {2004, 4, 12}, 10);
    const Hleht sheet = addSickSheet(company, ik, "764305", {2004, 4, 26}, {2004, 4, 28}).value();
    // A second company on the same folder plays the other user.
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, ik);
    // Tries the lock from the other copy. Whatever it gets is dropped with the expression, so
    // asking does not hold the person.
    const auto isHeld = [&] { return !otherCopy.table<Ik>().tryLock(person); };
    open(vacations, [&](Driver& ui) {
        {
            // The lock ends with the block, so the same click is refused inside it and works after
            // it.
            const Guard lock = registers::lockPerson(otherCopy, ik);
            ui.click("Parandada");
            EXPECT_THAT(ui.answer(), Has(registers::personInUse));
            ui.click("Kustutada");
            ui.answer("Jah");
            EXPECT_THAT(ui.answer(), Has(registers::personInUse));
        }
        ui.click("Parandada");
        EXPECT_TRUE(isHeld()) << "the card holds the person";
        ui.press("Esc");
        EXPECT_FALSE(isHeld());
    });
    // The deletion that was confirmed while the person was locked must have removed nothing.
    EXPECT_EQ(company.table<Puhkused>().count(), 1);
    open(haigleht, [&](Driver& ui) {
        {
            const Guard lock = registers::lockPerson(otherCopy, ik);
            ui.press("Return");
            EXPECT_THAT(ui.answer(), Has(registers::personInUse));
        }
        ui.press("Return");
        EXPECT_TRUE(isHeld());
        // Called directly on the other copy while the card is open. The new end date then gives
        // the card something to save over a sheet that is gone.
        deleteSickSheet(otherCopy, sheet);
        ui.fill("Lõpp:", "29.04.2004");
        ui.press("F10");
        EXPECT_EQ(ui.notice(), "Haigusleht nr.764305: teine kasutaja on seda vahepeal muutnud või selle kustutanud.");
        ui.press("Esc");
    });
    // Neither the sheet nor its monthly rows may come back.
    EXPECT_TRUE(company.table<Hleht>().isEmpty() && company.table<Hjaotus>().isEmpty());
}

/// A vacation saved before the month's base pay was paid: the pay has used the tax-free amount, so the vacation bears
/// 26% of 447 less its contributions of 9 and 4 once the payout is made, and nothing once it is undone.
TEST_F(AbsenceFormTest, TheVacationReportPrintsTheTaxLeftByTheMonthsPayouts)
{
    // The tax is 26% of 447 - 9 - 4 = 434, that is 112.84, which the report prints as 112,00.
    addRegularVacation(company, ik, {2004, 4, 12}, 10);
    Vmleht sheet = payout::addSheet(company, 1);
    sheet.kuupaev = today();
    company.table<Vmleht>().update(sheet);
    payout::Payout paid = payout::Paymaster(company, sheet).open(ik);
    // Pays the base pay and nothing else; the vacation stays unpaid, so a change in its tax comes
    // from the base pay alone.
    for (payout::PayableRow& row : paid.rows)
        row.vmax = row.tyyp == ItemKind::BasePay ? Number(8000) : Number();
    // Opens the report anew at each call, so it reads the payouts as they are then, and keeps just
    // the line of Saar.
    const auto printed = [&] {
        QString line;
        open(puhkrepo, [&](Driver& ui) {
            ui.fill("kuni ", "30.04.2004");
            ui.press("F10");
            line = ui.report().split('\n').filter("Saar, Mari").join('\n');
        });
        return line;
    };
    // No refusal means that the payout was saved; without it the figure below would prove nothing.
    ASSERT_FALSE(payout::Paymaster(company, sheet).save(paid).refusal);
    EXPECT_EQ(printed(), "Saar, Mari Korraline 12.04.2004 21.04.2004 10 Märts 2004 447,00 112,00");
    ASSERT_FALSE(payout::removeFromSheet(company, sheet, ik).refusal);
    EXPECT_EQ(printed(), "Saar, Mari Korraline 12.04.2004 21.04.2004 10 Märts 2004 447,00 0,00");
}

TEST_F(AbsenceFormTest, ASickSheetOverAnotherIsRefusedAndOneThatContinuesItIsNot)
{
    // The sheet ends on 12 April. One from the 10th overlaps it, while one from the 13th begins on
    // the next day and is accepted.
    addSickSheet(company, ik, "764305", {2004, 4, 8}, {2004, 4, 12});
    open(haigleht, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.choose("Haige:", "Saar");
        ui.fill("nr.", "888002");
        ui.fill("Algus:", "10.04.2004");
        ui.fill("Lõpp:", "14.04.2004");
        ui.press("F10");
        EXPECT_EQ(ui.notice(), "Haigusleht kattub sama töötaja haiguslehega nr.764305 (08.04.2004 - 12.04.2004)!");
        EXPECT_EQ(ui.focused(), "Algus:");
        ui.fill("Algus:", "13.04.2004");
        ui.press("F10");
        EXPECT_THAT(ui.report(), Has("888002"));
        ui.press("Esc");
    });
    EXPECT_EQ(company.table<Hleht>().count(), 2);
    // Both sheets lie within April, so each has one monthly row.
    EXPECT_EQ(company.table<Hjaotus>().count(), 2);
}

TEST_F(AbsenceFormTest, ASickSheetOfMoreThanAYearIsRefusedOnTheSpot)
{
    // The end date is checked as it is left, without F10. An end before the start keeps the focus
    // as well. The longest that passes here is 1 March to 1 March of the next year: 365 days
    // apart, 366 with both ends counted.
    open(haigleht, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.fill("Algus:", "01.03.2004");
        ui.fill("Lõpp:", "31.12.2999");
        EXPECT_EQ(ui.notice(), "Haigusleht ei saa kesta üle aasta!");
        EXPECT_EQ(ui.focused(), "Lõpp:");
        ui.fill("Lõpp:", "29.02.2004");
        EXPECT_EQ(ui.focused(), "Lõpp:");
        ui.fill("Lõpp:", "01.03.2005");
        EXPECT_EQ(ui.value("Päevade arv:"), "366");
    });
}

TEST_F(AbsenceFormTest, TheVacationReportShowsTheTickedKindsInFull)
{
    open(puhkrepo, [](Driver& ui) {
        // Compares the icon of the button with the plain picture, pixel by pixel. A button that is
        // not found gives false, so the first expectation also proves that it is there.
        const auto inFull = [&ui] {
            bool full = false;
            ui.with([&full](QWidget& window) {
                for (const auto* box : window.findChildren<QAbstractButton*>())
                    if (box->text() == " Lisapuhkused")
                        full = box->icon().pixmap(32).toImage() == plainPictureOf(VacationKind::Additional).toImage();
            });
            return full;
        };
        EXPECT_TRUE(inFull());
        ui.click("Lisapuhkused");
        EXPECT_FALSE(inFull());
    });
}

TEST_F(AbsenceFormTest, AnOverdrawnCompensationLeavesNoRoomForTheBase)
{
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhkdate = {2004, 7, 1}; });
    open(vacations, [](Driver& ui) {
        add(ui, "Puhkusetasu kompensatsioon");
        // The height before the date is filled in, to be compared once the days turn negative and
        // the window has less to show.
        int tall = 0;
        ui.with([&tall](QWidget& window) { tall = window.height(); });
        // Just the day is typed; the field completes the date.
        ui.fill("Töölepingu lõpu kuupäev", "31");
        EXPECT_EQ(ui.value("Puhkusepäevade arv"), "-7");
        ui.with([tall](QWidget& window) {
            // The window must really shrink, by over 100 pixels, and not keep empty space beyond
            // its size hint.
            EXPECT_LT(window.height(), tall - 100);
            EXPECT_LE(window.height(), window.sizeHint().height());
        });
    });
}

TEST_F(AbsenceFormTest, UntilTwoThousandTwoAMonthsHolidaysAndWorkingDaysCanBeTyped)
{
    // The company read its active month when it was opened, so it has to read it again after the
    // table has changed.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.kuunr = Month(200112); });
    company.readActiveMonth();
    open(vacations, [](Driver& ui) {
        add(ui, "Korraline puhkus");
        ui.fill("Algus", "10.12.2001");
        ui.fill("Puhkusepäevade arv", "14");
        // The 1 picks the second table of the card, as in `rows(1)` below. The typed 2 and 9 show
        // in its second and fourth columns; all 14 days, from the 10th to the 23rd, lie in
        // December.
        ui.selectRow("Detsember", 1);
        ui.type("2");
        ui.press("Return");
        ui.type("9");
        ui.press("Return");
        EXPECT_THAT(ui.rows(1), ElementsAre("Detsember 2001|2|14|9|0,00"));
    });
}

TEST_F(AbsenceFormTest, AVacationIsSplitByHandInWholeDays)
{
    // Written straight into the table. It runs over the end of March, so there are two months to
    // split it between, and its id is the one that `pjaotus` opens.
    company.table<Puhkused>().append(
        {.id = 4, .ik = ik, .algus = {2004, 3, 30}, .lopp = {2004, 4, 5}, .paevi = 5, .tasu = 500, .tpaevi = 5});
    open([](Company& opened) { pjaotus(opened, "4"); },
         [](Driver& ui) {
             ui.type("2,5");
             ui.press("Tab");
             ui.type("2,5");
             ui.press("Tab");
             ui.type("2,5");
             ui.press("Tab");
             ui.type("2,5");
             // Half days would add up to the five and be saved as three and three.
             ui.press("Tab F10");
             EXPECT_THAT(ui.text(), Not(Has("2,5")));
             ui.press("Esc");
         });
    // Nothing was stored, although F10 was pressed.
    EXPECT_EQ(sum(company.table<Pjaotus>().all(), &Pjaotus::ppaevi), 0);
}

TEST_F(AccrualAbsenceFormTest, TheSplitOfAVacationPaidThroughTheBankStays)
{
    // The days typed below, 2 and 3, add up to the five of this vacation, so the payment through
    // the bank is the one thing left to refuse.
    company.table<Puhkused>().append(
        {.id = 4, .ik = ik, .algus = {2004, 3, 30}, .lopp = {2004, 4, 5}, .paevi = 5, .tasu = 500, .tpaevi = 5});
    // Belongs to the same person and carries the vacation's id; `saadetud` marks it as sent.
    company.table<Avanss>().append(
        {.id = 4, .ik = ik, .lehe_nr = "Puhkused", .vmaks = {2004, 3, 31}, .summa = 400, .saadetud = true});
    const FolderBytes before = filesOf(company);
    open([](Company& opened) { pjaotus(opened, "4"); },
         [](Driver& ui) {
             ui.type("2");
             ui.press("Tab");
             ui.type("2");
             ui.press("Tab");
             ui.type("3");
             ui.press("Tab");
             ui.type("3");
             ui.press("Tab F10");
             EXPECT_THAT(ui.answer(), Has("on juba panka saadetud. Selle jaotust ei saa muuta."));
             // The split stays open after the refusal, until Esc.
             EXPECT_EQ(ui.title(), "Puhkuse jaotus");
             ui.press("Esc");
         });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

TEST_F(AbsenceFormTest, LiabilitiesGoToASpreadsheet)
{
    const QString path = sample.directory.filePath("kohustus.xls");
    open(pk_aru, [&](Driver& ui) {
        ui.click("Exceli tabel");
        ui.press("F10");
        ui.pickFile(path);
    });
    // Reads the file back with another library. The slice takes the first and third cells of the
    // second row, the name and a number.
    EXPECT_THAT(python("import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row_values(1)[:3:2])",
                       {path}),
                Has("['Saar, Mari', 7.0]"));
}

/// The demo of April 2004, made quietly, and opened on the screen as a second copy would open it.
class DemoFormTest : public testing::Test {
protected:
    // The body runs after all members are built, so `company` is already open on the folder when
    // `generated` fills it.
    DemoFormTest() { tools::generateCompany(generated, tools::demoPlan); }

    int person(const QString& surname) { return company.table<Ik>().lookUp(&Ik::pnimi, surname).ik; }

    // The order of the members matters: the clock stands before either company opens, and each
    // installation and company uses the folders and users above it.
    const FixedClock clock{{2004, 4, 30}};
    const QTemporaryDir programFolder{tools::scratchPattern()};
    const QTemporaryDir folder{tools::scratchPattern()};
    tools::ScriptedUser quiet;
    Installation quietInstallation{programFolder.path(), quiet};
    Company generated{quietInstallation, folder.path(), "Demo", 1};
    Installation installation{programFolder.path(), widgets::screenUser()};
    Company company{installation, folder.path(), "Demo", 1};
};

/// Luik's vacation, paid alone on the bank sheet W6 once the sheet went to the bank: two days in place of three are
/// refused, naming the sheet, and nothing is stored.
TEST_F(DemoFormTest, AVacationThatASheetSentToTheBankPaidKeepsItsDays)
{
    const int ik = person("Luik");
    // Three days from 26 April, which are the days that the card must not shorten below.
    const Puhkused vacation = addRegularVacation(company, ik, {2004, 4, 26}, 3);
    Vmleht sheet = payout::addSheet(company, 3);
    sheet.nimi = "W6";
    sheet.kuupaev = {2004, 4, 28};
    company.table<Vmleht>().update(sheet);
    payout::Payout paid = payout::Paymaster(company, sheet).open(ik);
    // Pays this vacation in full and sets all other rows to nothing, so the sheet holds this one
    // payment.
    for (payout::PayableRow& row : paid.rows)
        row.vmax = row.tyyp == ItemKind::VacationPay && row.a_id == vacation.id ? row.onmaxta : Number();
    ASSERT_FALSE(payout::Paymaster(company, sheet).save(paid).refusal);
    // Marks the sheet as sent after the payment is on it, and clears the mark on any other sheet.
    company.table<Vmleht>().modifyAll([&](Vmleht& row) { row.saadetud = row.id == sheet.id; });
    const FolderBytes before = filesOf(company);
    drive([&] { pkellele(company, {}); },
          [](Driver& ui) {
              ui.selectRow("Luik");
              ui.click("Parandada");
              ui.fill("Puhkusepäevade arv", "2");
              ui.press("F10");
              EXPECT_EQ(ui.answer(), "Puhkust ei saa muuta, kuna see on välja makstud lehel W6 (28.04.2004), mis on "
                                     "juba panka saadetud.");
              ui.press("Esc");
          });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

} // namespace

} // namespace tolvik::absence
