/*
 * Drives the declaration screens as a user would, with clicks, keys and typed text, and checks
 * what arrives on paper, in the saved file and in the tables. The fixture pays a number of
 * employees and reads back the file for the tax office. A test opens a program by its function and
 * works through it in a callback, where the order of the keys matters because one screen leads to
 * the next. Tax totals such as 30212 and 4316 are multiples of the standard payout's 2158, so a
 * sum shows who was counted.
 */
#include "company/password.h"
#include "declarations/forms/programs.h"
#include "payouts.h"
#include "storage/file.h"
#include "support/support.h"

#include <QWidget>

namespace tolvik::declarations {
namespace {

class DeclarationFormTest : public ScreenTest {
protected:
    // An inactive month long before the working one. A test that uses moveTo has to remove it
    // first, since moveTo rewrites every calendar row and two rows would then carry the same
    // month.
    DeclarationFormTest() { company.table<Kalender>().append({.kuunr = Month(200001), .vma = true}); }

    void payPersons(int count)
    {
        // First names count up from A, so they stay letters for up to 26 persons. The payout takes
        // the company's active month, so any change of month must come before this call.
        for (int person = 0; person < count; ++person)
            pay(company, standardPayout(tools::addEmployee(company, "Tamm", QChar('A' + person), 0), company.month()));
    }
    QString savedFile(Driver& ui)
    {
        // The folder is handed over before the program's message is answered, and the file is read
        // after that message has named its full path. Repeated saves go to the same TSD.txt, so a
        // text must be taken before the next save.
        ui.pickFile(sample.directory.path());
        EXPECT_THAT(ui.answer(), Has(sample.directory.filePath("TSD.txt")));
        return joined(storage::readFile(sample.directory.filePath("TSD.txt")));
    }
};

TEST_F(DeclarationFormTest, FourteenPersonsPrintWithTwoFurtherSheetsAndThePaperAndTheFileKeepPartB)
{
    // With one row for each person the first sheet holds six and the next seven. 6 + 7 leaves one
    // person over for a third sheet, hence two further sheets.
    payPersons(14);
    company.table<TsdL4>().append({.kuunr = march, .rida18 = 77});
    open(elaruu, [&](Driver& ui) {
        EXPECT_EQ(ui.title(), "Maksudeklaratsioon  MÄRTS 2004");
        ui.click("Alustada");
        // 14 payouts with a tax of 2158 make 30212.
        EXPECT_THAT(ui.report(), Has("30212"));
        EXPECT_THAT(ui.report(), AllOf(Has("Tulumaks erisoodustustelt (lisa 4 rida 18) 77"), Has("Tulumaks kokku 77")));
        ui.press("Esc");
        EXPECT_THAT(ui.report(), Has("Lisalehti: 2"));
        ui.press("Esc");
        EXPECT_THAT(ui.text(), Has("Lehekülg 1 / 2"));
        ui.press("Esc");
        ui.click("Elektroonne vorm");
        ui.click("Alustada");
        // The 77 entered for annex 4 must come out alike in the report, here in the file, and in
        // the Fdsd row read after the program has closed.
        EXPECT_THAT(savedFile(ui), Has("|#16|77|"));
        ui.click("Aruanne");
        ui.click("Alustada");
        ui.press("Esc Esc Esc");
    });
    EXPECT_EQ(company.table<Fdsd>().last()->b_tulumaks, "77");
}

TEST_F(DeclarationFormTest, ACorrectionIsAddedAndDeclared)
{
    payPersons(1);
    open(elaruu, [&](Driver& ui) {
        ui.click("Lisa 1 täienduste sisestamine");
        ui.press("Ctrl+N");
        EXPECT_FALSE(ui.isEnabled("Lisada"));
        ui.choose("Nimi:", "Tamm,A");
        ui.click("Lisada");
        // The two keys type 33, which is added to the payout's social tax: 3300 + 33 = 3333.
        ui.press("3 3 F10");
        EXPECT_EQ(company.table<Fdsd>().last()->sotsmaks, "3333");
    });
}

TEST_F(DeclarationFormTest, TheOldFormFilesWhatWasTyped)
{
    company.table<Kalender>().removeWhere(&Kalender::aktiiv, false);
    moveTo(company, {2001, 5});
    payPersons(1);
    open(elaru, [&](Driver& ui) {
        ui.click("Lisa 1 summade arvutamine");
        ui.answer("Jah");
        EXPECT_EQ(ui.value("1. Kinnipeetud tulumaks "), "2158");
        // The typed 4000 replaces a computed amount and must survive the steps that follow: the
        // file gives it after #3, while the untouched 2158 stays after #4.
        ui.fill("2. Arvestatud sotsiaalmaks ", "4000");
        ui.fill("Koostaja", "Mari Saar");
        ui.click("Lisade 4, 5, 6 ja 7 sisestamine");
        ui.with([](QWidget& window) { EXPECT_TRUE(window.isMaximized()); });
        // The field is emptied first, so that the keystrokes give exactly 100. The same amount
        // then shows on the main form and after #7 in the file.
        ui.fill("17.", "");
        ui.type("100");
        ui.click("Tagasi");
        EXPECT_EQ(ui.value("5.1. Tulumaks"), "100");
        ui.click("Lisa 1 täiendamine");
        // The 9 typed here is the one that stands before the 10000 in the person's line of the
        // file.
        ui.press("9 Return F10");
        ui.click("Elektroonsed vormid");
        const QString file = savedFile(ui);
        EXPECT_TRUE(file.startsWith("#041|#0|10123456|#1|2001|#2|5|#3|4000|#4|2158|#5|0|#6|10000|#7|100|"));
        EXPECT_THAT(file, Has("#18|37001010001|A Tamm| |9|10000|2158|10000|0|0|#20|"));
        // Counts the separators between two marks. The line ends have become the same sign, so
        // they count too.
        EXPECT_EQ(file.section("#22|", 1).section("#23", 0, 0).count(u'|'), 43);
    });
    EXPECT_EQ(company.settings<Maksaru>().mar_koostaja, "Mari Saar");
    EXPECT_EQ(company.table<TsdL7>().count(), 1);
}

TEST_F(DeclarationFormTest, OnlyCompaniesWithAJournalAreOfferedForAJointReturn)
{
    payPersons(1);
    open(dek_m, [&](Driver& ui) {
        // While the register of companies does not exist, the list is empty and the program still
        // opens.
        EXPECT_THAT(ui.rows(), IsEmpty());
        ui.press("Esc");
    });
    sample.installation.table<Firmad>().create();
    sample.installation.table<Firmad>().append({.id = 1, .nimetus = "Kask", .kataloog = "kask", .pv = true});
    // The test sets up no tables for this folder, so the row stays out of the list.
    sample.installation.table<Firmad>().append({.id = 2, .nimetus = "Uus", .kataloog = "uus"});
    open(dek_m, [&](Driver& ui) {
        EXPECT_THAT(ui.rows(), ElementsAre("Kask|X"));
        ui.click("Elektroonne vorm");
        ui.click("Alustada");
        EXPECT_THAT(savedFile(ui), Has("|#4|2158|"));
        EXPECT_EQ(ui.title(), "");
    });
}

TEST_F(DeclarationFormTest, AJointReturnReadsAProtectedCompanyOnlyWithItsPassword)
{
    payPersons(1);
    tools::Sample other(widgets::screenUser());
    tools::addEmployee(other.company, "Kuusk", "Ants", 0);
    // One person is paid here as well, so the total tells whether this company was read: 4316 with
    // it, 2158 without it.
    pay(other.company, standardPayout(tools::addEmployee(other.company, "Saar", "Mari", 0)));
    // Protected by its password table, though its settings say otherwise.
    setPassword(other.company, "saladus");
    sample.installation.table<Firmad>().create();
    sample.installation.table<Firmad>().append({.id = 1, .nimetus = "Kask", .kataloog = "kask", .pv = true});
    sample.installation.table<Firmad>().append({.id = 2, .nimetus = "Lepp", .kataloog = other.company.folder().path()});
    // Runs the whole joint return with Lepp marked and leaves the password step to the caller. The
    // text is taken while the program is open and returned once it has closed.
    const auto declare = [&](const std::function<void(Driver&)>& password) {
        QString file;
        open(dek_m, [&](Driver& ui) {
            ui.selectRow("Lepp");
            ui.press("Right Space");
            ui.click("Elektroonne vorm");
            ui.click("Alustada");
            EXPECT_EQ(ui.title(), "Parooli kontroll");
            EXPECT_THAT(ui.text(), Has("Lepp"));
            password(ui);
            file = savedFile(ui);
        });
        return file;
    };
    EXPECT_THAT(declare([](Driver& ui) {
                    // A wrong password leaves the question open, so the right one can follow in
                    // the same run.
                    ui.fill("Salasõna:", "vale");
                    EXPECT_EQ(ui.answer(), "Vale parool");
                    ui.fill("Salasõna:", "saladus");
                    ui.click("Sisestada");
                }),
                Has("|#4|4316|"));
    EXPECT_THAT(declare([](Driver& ui) {
                    // Cancelling the question does not cancel the return. It goes on without the
                    // company, and a message names what was left out.
                    ui.click("Katkestada");
                    EXPECT_EQ(ui.answer(), "Deklaratsioonist jäid välja firmad, mille salasõna ei sisestatud:\nLepp");
                }),
                Has("|#4|2158|"));
}

// Its calendar has no row for the month, so it would add nothing.
TEST_F(DeclarationFormTest, AJointReturnAsksNothingOfAProtectedCompanyWithoutTheMonth)
{
    payPersons(1);
    tools::Sample other(widgets::screenUser());
    setPassword(other.company, "saladus");
    other.company.table<Kalender>().removeWhere(&Kalender::kuunr, other.company.month());
    sample.installation.table<Firmad>().create();
    sample.installation.table<Firmad>().append({.id = 1, .nimetus = "Kask", .kataloog = "kask", .pv = true});
    sample.installation.table<Firmad>().append({.id = 2, .nimetus = "Lepp", .kataloog = other.company.folder().path()});
    open(dek_m, [&](Driver& ui) {
        ui.selectRow("Lepp");
        ui.press("Right Space");
        ui.click("Elektroonne vorm");
        ui.click("Alustada");
        // The save follows the start directly. A password question would come in between and take
        // the answer meant for the file.
        EXPECT_THAT(savedFile(ui), Has("|#4|2158|"));
    });
}

TEST_F(DeclarationFormTest, EscapeEndsTheCertificatesOfEverybody)
{
    payPersons(3);
    open(tulisiku, [&](Driver& ui) {
        ui.click("Alustada");
        // Starting with nobody chosen gives a message and leaves the program open for the next
        // choice.
        EXPECT_EQ(ui.answer(), "Isik on valimata");
        ui.click("Tõendid kõikidele isikutele");
        ui.click("Alustada");
        // Closes the first person's certificate and brings up the second one's. Escape there ends
        // the series before the third person.
        ui.click("Tagasi");
        EXPECT_THAT(ui.report(), Has("Tamm,B"));
        ui.press("Esc");
        EXPECT_EQ(ui.title(), "TSM");
    });
}

TEST_F(DeclarationFormTest, ANewYearCountsOnceTheMonthIsChosenAgain)
{
    tools::addEmployee(company, "Saar", "Mari", 0);
    open(sotsmt, [](Driver& ui) {
        ui.choose("Kellele:", "Saar");
        ui.choose("Tõend teha kuni kuuni:", "Jaanuar");
        ui.press("Tab");
        ui.type("2002");
        // The typed year takes effect through this second choice. The list then starts six months
        // before January 2002, in July 2001.
        ui.choose("Tõend teha kuni kuuni:", "Jaanuar");
        EXPECT_THAT(ui.rows().value(0), Has("Juuli 2001"));
    });
}

TEST_F(DeclarationFormTest, NothingToCertifyIsSaidSo)
{
    tools::addEmployee(company, "Saar", "Mari", 0);
    open(tul_tnd, [](Driver& ui) {
        ui.choose("Töötaja:", "Saar");
        // The message comes as soon as the person is chosen, and the start button stays disabled.
        EXPECT_EQ(ui.answer(), "Sellele isikule pole väljamakseid!");
        EXPECT_FALSE(ui.isEnabled("Alustada"));
    });
    open(mv_kontr, [](Driver& ui) { EXPECT_EQ(ui.answer(), "Deklareerimata maksuvõlgu pole!"); });
}

} // namespace

} // namespace tolvik::declarations
