/*
 * Drives the kit's cards, grids, message boxes, print dialog and log window as a user would, with
 * keys and clicks. In most tests a function builds a window over local variables and runs it,
 * `drive` plays a script of keys against it, and the variables are compared once the window has
 * closed. The fields and grids write into these variables by reference, so they must be declared
 * outside the function that builds the window. The tests of the log also look at the Qt widgets
 * directly, because the log outlives the object that opened it.
 */
#include "records/codes.h"
#include "support/support.h"
#include "widgets/log_window.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace tolvik::widgets {
namespace {

using KitTest = ScreenTest;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

// Follows one card from the first field to the last. "õunad" becomes "ÕUN" by the limit of three
// characters and the upper case, and 31.02.2004 is refused with a message that leaves the date
// field current, so the next digits go into it again.
TEST_F(KitTest, FieldsMaskWhatIsTypedAndF10FinishesTheCurrentOne)
{
    QString code;
    Number amount;
    QDate day;
    int bank = 7;
    Value seenOld;
    bool saved = false;
    const auto form = [&] {
        Card card("Kaart");
        card.text("Kood:", code, 3).upperCase();
        card.date("Päev:", day);
        card.choice("Pank:", bank, {{7, "Esimene"}, {8, "Teine"}});
        // The amount takes three digits before the comma. Above 100 the handler keeps the user in
        // the field, which also stops F10 from closing the card.
        card.amount("Summa:", amount, 3).onLeave([&](const Value& old) {
            seenOld = old;
            return amount > 100 ? Leave::Stay : Leave::Allow;
        });
        saved = card.run();
    };
    drive(form, [&](Driver& ui) {
        ui.type("õunad");
        ui.press("Return");
        ui.type("310204");
        ui.press("Tab");
        EXPECT_EQ(ui.answer(), "Kuupäev pole õige, sisestage uuesti");
        ui.type("290204");
        // The first Return leaves the date for the bank, Del clears the choice from 7 to 0, and
        // the second Return goes on to the amount.
        ui.press("Return Del Return");
        EXPECT_EQ(ui.value("Päev:"), "29.02.2004");

        // The fourth digit, the letter and the third decimal are dropped and the point becomes a
        // comma, which leaves 123,56. That is over 100, so F10 does not save.
        ui.type("1234x.567");
        ui.press("F10");
        EXPECT_EQ(ui.value("Summa:"), "123,56");
        // While the amount refuses to be left, no other field can be reached, and the driver
        // reports that by throwing.
        EXPECT_THROW(ui.fill("Kood:", "x"), std::runtime_error);
        EXPECT_EQ(ui.focused(), "Summa:");
        ui.type("-5");
        ui.press("F10");
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(std::tuple(code, day, bank, amount), std::tuple("ÕUN", QDate(2004, 2, 29), 0, -5));
    // The handler last ran for -5 and still got 0 as the old value: the refused 123,56 never took
    // its place.
    EXPECT_EQ(seenOld, Value(0));
}

// The 7 is the user's change and counts once. F5 then puts 1 back into the field that still has
// the focus; if that counted as well, `changes` would be 2.
TEST_F(KitTest, WhatAButtonPutsIntoTheCurrentFieldIsNoChangeOfTheUsers)
{
    int count = 1;
    int changes = 0;
    const auto form = [&] {
        Card card("Kaart");
        card.integer("Arv:", count, 2).onChange([&] { ++changes; });
        card.footerButton("Algseks", [&] { count = 1; }).key("F5");
        card.run();
    };
    drive(form, [](Driver& ui) { ui.press("7 F5 F10"); });
    EXPECT_EQ(std::pair(count, changes), std::pair(1, 1));
}

// The blank has to be taken as part of the search. "Kask, " still fits two people, and only the J
// after it decides for the second.
TEST_F(KitTest, ANameWithABlankIsChosenByTypingIt)
{
    int person = 0;
    const auto form = [&] {
        Card card("Kaart");
        card.choice("Isik:", person,
                    {{1, QStringList{"Kask, Anne", "1"}},
                     {2, QStringList{"Kask, Jüri", "2"}},
                     {3, QStringList{"Saar, Mati", "3"}}});
        card.run();
    };
    drive(form, [](Driver& ui) {
        ui.type("Kask, J");
        ui.press("F10");
    });
    EXPECT_EQ(person, 2);
}

TEST_F(KitTest, GridsAreEditedFromTheKeyboard)
{
    struct Line {
        bool chosen = false;
        int person = 0;
        Number amount;
    };
    std::vector<Line> lines(1);
    const auto form = [&] {
        Card card("Read");
        auto& grid = card.grid(lines);
        grid.column("", &Line::chosen).editable();
        grid.column("Isik", &Line::person).choices({{1, "Kask"}, {2, "Saar"}});
        // The amount can be edited only in a row whose `chosen` is set; elsewhere the keyboard
        // passes over it.
        grid.column("Summa", &Line::amount).editable().editableWhen(&Line::chosen).onLeave([](Line& line) {
            return line.amount < 0 ? Leave::Stay : Leave::Allow;
        });
        grid.buttons("0", [](Line& line) { line.amount = 0; });
        // Runs when the user goes on beyond the last row. Growing the vector may move its lines,
        // so no address of a `Line` may be kept across this call.
        grid.onPastEnd([&] { lines.emplace_back(); });
        card.shown("Kokku:", [&] { return sum(lines, &Line::amount); });
        card.run();
    };
    drive(form, [&](Driver& ui) {
        // Space marks the row, S picks "Saar", and each Return goes one cell on, which ends in the
        // amount.
        ui.press("Space Return S Return");
        ui.type("-3");
        ui.press("Down");
        // A negative amount may not be left, so Down neither moves nor adds a row.
        EXPECT_THAT(ui.rows(), SizeIs(1));
        ui.type("12,5");
        // Return after 12,5 runs past the end and adds the second row. That row is not marked, so
        // Return after "Kask" skips its amount and adds a third.
        ui.press("Return Right K Return");
        EXPECT_THAT(ui.rows(), ElementsAre("X|Saar|12,50|0", "|Kask|0,00|0", "||0,00|0"));
        EXPECT_EQ(ui.value("Kokku:"), "12,50");

        // Home leads back to the first row. Esc during an edit takes back only the 9 and leaves
        // the card open.
        ui.press("Home Right Right 9 Esc");
        EXPECT_EQ(ui.currentRow(), "X|Saar|12,50|0");
        // Space presses the row's "0" button, then the 7 replaces the amount and F10 saves it.
        ui.press("Right Space Left 7 F10");
    });
    EXPECT_EQ(lines[0].amount, 7);
}

// The same rule as for a date field on a card: after the message the cell is still being edited,
// so the digits typed next replace the wrong date.
TEST_F(KitTest, AGridCellKeepsADateThatIsNoneAndSaysSo)
{
    struct Line {
        QDate day;
    };
    std::vector<Line> lines(1);
    const auto form = [&] {
        Card card("Read");
        card.grid(lines).column("Päev", &Line::day).editable();
        card.run();
    };
    drive(form, [&](Driver& ui) {
        ui.type("310204");
        ui.press("Return");
        EXPECT_EQ(ui.answer(), "Kuupäev pole õige, sisestage uuesti");
        ui.type("290204");
        ui.press("Return F10");
    });
    EXPECT_EQ(lines[0].day, QDate(2004, 2, 29));
}

TEST_F(KitTest, ALockedRowIsWrittenOnRetryAndOtherFaultsCanEndTheProgram)
{
    const Osakond row = company.table<Osakond>().append({.osakond = "A"});
    // A second `Folder` over the same path stands for another user, whose lock makes the removal
    // below fail.
    storage::Folder otherCopy(company.folder().path());
    Guard lock = storage::Table<Osakond>(otherCopy).tryLock(row);
    const auto form = [&] {
        Window window("Aken");
        window.onKey("F2", [&] { company.table<Osakond>().remove(row); });
        window.onKey("F3", [] { Number(1) / 0; });
        window.onKey("F4", [&] { company.table<Pank>().append({.pank = 5000}); });
        window.run();
    };
    drive(form, [&](Driver& ui) {
        // After Esc the second F2 still brings up the error window, so giving up on a locked row
        // does not end the program, as Esc after F3 does at the end.
        ui.press("F2 Esc F2");
        EXPECT_EQ(ui.title(), "Tehniline viga");
        // An empty guard releases the lock. This must come before the answer, which tries the
        // removal again and would otherwise meet the same lock.
        lock = {};
        EXPECT_THAT(ui.answer(), Has("Andmebaasi kirje on teise kasutaja poolt lukustatud."));
        EXPECT_TRUE(company.table<Osakond>().isEmpty());

        ui.press("F3");
        EXPECT_THAT(ui.answer(), Has("Teate kood: 1307"));
        ui.press("F4");
        EXPECT_THAT(ui.answer(), AllOf(Has("Väärtus 5000 ei mahu väljale pank.pank"), Not(Has("Nulli"))));
        // The value that does not fit is refused before a row is stored, so the failed append
        // leaves nothing behind.
        EXPECT_TRUE(company.table<Pank>().isEmpty());
        ui.press("F3 Esc");
        EXPECT_TRUE(ui.hasEnded());
    });
}

TEST_F(KitTest, ThePrintDialogOverwritesATextOnlyWhenToldAndAnExportNever)
{
    printing::Report report("proov", "Proov", company);
    report.text("Tere õhtust");
    // The name is in small letters while the dialog adds ".TXT": the file has to be found
    // regardless of case.
    company.folder().write("a.txt", "vana");
    drive([&] { trykk(company, "Proov", report); },
          [&](Driver& ui) {
              ui.click("Andmete eksport:");
              ui.press("F10");
              EXPECT_EQ(ui.answer(), "Faili nimi sisestamata!");
              ui.fill("Faili nimi:", "a");
              ui.press("F10");
              EXPECT_EQ(ui.answer(), "a.TXT on olemas. Valige failile teine nimi");
              // The name "a" stays when the destination changes. For the export an existing file
              // was a plain refusal; for a text it is a question, and "Jah" overwrites.
              ui.click("Trüki faili:");
              ui.press("F10");
              EXPECT_EQ(ui.answer("Jah"), "a.TXT on olemas. Kas kirjutame üle?");
              EXPECT_EQ(ui.title(), "");
          });
    // The text goes out in a single-byte encoding, where õ is the byte F5, with CR LF at the
    // line's end.
    EXPECT_THAT(storage::readFile(company.folder().pathOf("a.txt")), Has("Tere \xf5htust\r\n"));
}

TEST_F(KitTest, ThePrintDialogKeepsAnExtensionThatWasTypedAndAddsItsOwnOnlyWhereThereIsNone)
{
    printing::Report report("proov", "Proov", company);
    report.text("Tere");
    const struct {
        const char* destination;
        const char* typed;
        const char* written;
    } cases[]{{"Trüki faili:", "palgaA_01.txt", "palgaA_01.txt"},
              {"Trüki faili:", "vml1.Txt", "vml1.Txt"},
              {"Trüki faili:", "aprill", "aprill.TXT"},
              {"Trüki faili:", "v.1/leht", "v.1/leht.TXT"},
              {"Andmete eksport:", "tabel.csv", "tabel.csv"}};
    // The dot in the folder's name must not pass for an extension: "v.1/leht" still gets ".TXT".
    QDir(company.folder().path()).mkdir("v.1");
    for (const auto& [destination, typed, written] : cases) {
        drive([&] { trykk(company, "Proov", report); },
              [&](Driver& ui) {
                  ui.click(destination);
                  ui.fill("Faili nimi:", typed);
                  ui.press("F10");
              });
        EXPECT_TRUE(QFileInfo::exists(QDir(company.folder().path()).filePath(written))) << typed;
    }
    // The filter respects case and does not look into "v.1", so only "aprill.TXT" may match. A
    // name such as "palgaA_01.txt.TXT" would show up here.
    EXPECT_EQ(QDir(company.folder().path()).entryList({"*.TXT"}, QDir::Files | QDir::CaseSensitive),
              QStringList({"aprill.TXT"}));
}

// The inner block is the run: while `log` lives, neither Esc nor the disabled button closes the
// window. The end of the block ends the run, and the window stays with its button enabled.
TEST_F(KitTest, TheLogIsCentredKeepsTheNewestLineOnTopAndStaysUntilTagasiOnceTheRunHasEnded)
{
    QMainWindow main;
    main.setGeometry(40, 30, 900, 700);
    main.show();
    QPointer<QWidget> shown;
    {
        LogWindow log;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"log" && widget->isVisible())
                shown = widget;
        ASSERT_TRUE(shown);
        // A few pixels are allowed for rounding and the window frames.
        EXPECT_LE((shown->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 4);
        EXPECT_EQ(shown->size(), shown->minimumSize());
        log.add("IK.DBF");
        log.add(" lisatud - PANGAD.DBF");
        EXPECT_TRUE(shown->findChild<QPlainTextEdit*>()->toPlainText().startsWith(" lisatud - PANGAD.DBF\nIK.DBF"));
        auto* back = shown->findChild<QPushButton*>();
        EXPECT_EQ(back->text(), "&Tagasi");
        EXPECT_FALSE(back->isEnabled());
        QTest::keyClick(shown, Qt::Key_Escape);
        EXPECT_TRUE(shown->isVisible());
    }
    ASSERT_TRUE(shown && shown->isVisible());
    QPushButton* back = shown->findChild<QPushButton*>();
    EXPECT_TRUE(back->isEnabled());
    back->click();
    // A window deleted by `deleteLater` goes only when the event loop handles that event, and no
    // loop runs here. Sending the event by hand lets the `QPointer` turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}

// Qt deletes children together with their parent, so the log has to change its parent from the
// closing window to `main` in order to outlive it.
TEST_F(KitTest, TheLogStandsOverTheWindowThatStartedTheRunAndOutlivesIt)
{
    QMainWindow main;
    main.show();
    const auto shownLog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"log" && widget->isVisible())
                return widget;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<QWidget*>(nullptr);
    };
    const auto maintenance = [] {
        Window window("Hooldus");
        window.footerButton("Alusta", [] {
            // The log ends with the button's handler, that is, after the message has been
            // answered.
            LogWindow log;
            log.add(" lisatud - PANGAD.DBF");
            teade2("Sorteerimine on õnnelikult lõpetatud");
        });
        window.run();
    };
    drive(maintenance, [&](Driver& ui) {
        ui.click("Alusta");
        EXPECT_EQ(ui.answer(), "Sorteerimine on õnnelikult lõpetatud");
        ui.with([&](QWidget& window) {
            ASSERT_TRUE(shownLog());
            EXPECT_EQ(shownLog()->parentWidget(), &window);
            // It covers the window below, which would have the keys: the log takes them, so that Enter closes it.
            EXPECT_EQ(QApplication::activeWindow(), shownLog());
            EXPECT_EQ(QApplication::focusWidget(), shownLog()->findChild<QPushButton*>());
        });
        ui.press("Esc");
    });
    ASSERT_TRUE(shownLog());
    EXPECT_EQ(shownLog()->parentWidget(), &main);
    // A change of the active window arrives as an event, so the pending ones are handled before
    // the check.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), shownLog());
    EXPECT_THAT(shownLog()->findChild<QPlainTextEdit*>()->toPlainText(), Has("PANGAD.DBF"));
    QTest::keyClick(shownLog(), Qt::Key_Return);
    EXPECT_FALSE(shownLog());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
}

// Structure control runs from the company's card, which closes while the company list stays open over the main window.
TEST_F(KitTest, TheLogOfACardThatClosesStandsOverTheWindowBelowWhereItCanBeClosed)
{
    QMainWindow main;
    main.show();
    const auto shownLog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"log" && widget->isVisible())
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
    const auto companies = [] {
        Window list("Firmad");
        list.footerButton("Lisada", [] {
            Window card("Firma");
            card.footerButton("Salvestada", [&] {
                // The temporary is destroyed at the end of this statement, so the run is already
                // over when the card closes.
                LogWindow().add(" lisatud - PANGAD.DBF");
                card.accept();
            });
            card.run();
        });
        list.run();
    };
    drive(companies, [&](Driver& ui) {
        ui.click("Lisada");
        ui.click("Salvestada");
        ui.with([&](QWidget& list) {
            ASSERT_TRUE(shownLog());
            // With the card gone the log belongs to the list, the next window still open, and not
            // to `main` beneath it.
            EXPECT_EQ(shownLog()->parentWidget(), &list);
            shownLog()->findChild<QPushButton*>()->click();
        });
        EXPECT_FALSE(shownLog());
        ui.press("Esc");
    });
}

TEST_F(KitTest, EnterTakesTheButtonThatHasTheFocus)
{
    // A question whose "Jah" cannot be taken back, such as sending a payment again, has the focus on "Ei".
    for (const auto& [question, expected] : {std::pair{&kusimus, true}, std::pair{&kusimusEi, false}}) {
        // Starts as the opposite of what is expected, so an answer that was never set fails.
        bool answer = !expected;
        drive([&] { answer = question("Kas saata need uuesti?"); }, [](Driver& ui) { ui.press("Return"); });
        EXPECT_EQ(answer, expected);
    }
}

TEST_F(KitTest, ALongQuestionWrapsWithinTheScreen)
{
    // A large font leaves the text as little room as a screen of 800 x 600 leaves it in the usual one.
    const QFont usual = QApplication::font();
    QFont large = usual;
    large.setPointSizeF(usual.pointSizeF() * 1.4);
    QApplication::setFont(large);
    // The font belongs to the whole application, so it is put back for the tests that follow,
    // however this one ends.
    const Guard restore([&] { QApplication::setFont(usual); });
    drive(
        [] {
            kusimus("Tabelite kontroll on vaja läbi teha pärast programmi uuendamist ja pärast vanemate versioonidega "
                    "tehtud varukoopiatest taastamist.\n\n    Kas soovite kontrolli käivitada?");
        },
        [](Driver& ui) {
            ui.with([](QWidget& window) {
                const auto* note = window.findChild<QLabel*>("note");
                ASSERT_NE(note, nullptr);
                EXPECT_LE(window.frameGeometry().width(), window.screen()->availableGeometry().width());
                // The window may fit the screen and still cut the text off, so the label's right
                // edge is checked in the window's own coordinates.
                EXPECT_LE(note->mapTo(&window, QPoint(note->width(), 0)).x(), window.width());
            });
            ui.press("Esc");
        });
}

TEST_F(KitTest, TheMenuOfAFieldIsInEstonian)
{
    QLineEdit line;
    QPlainTextEdit memo;
    // The caller owns these menus, hence the `unique_ptr`. An action's text may carry `&` and a
    // shortcut, so parts of it are searched for.
    for (const auto& menu : {std::unique_ptr<QMenu>(line.createStandardContextMenu()),
                             std::unique_ptr<QMenu>(memo.createStandardContextMenu())})
        for (const QAction* action : menu->actions())
            EXPECT_THAT(action->text().toStdString(),
                        Not(AnyOf(HasSubstr("Undo"), HasSubstr("Copy"), HasSubstr("Paste"), HasSubstr("Select"))));
}

} // namespace
} // namespace tolvik::widgets
