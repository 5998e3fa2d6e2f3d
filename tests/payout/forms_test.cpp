/*
 * Drives the payout windows as a user would, by keys, clicks and typed fields, and checks both
 * what the screen shows and what the company's tables hold afterwards. A test first prepares the
 * books of the fixture's company, then hands a program and a script to open or drive; in the
 * script, answer gives the text of a message and replies to it. Checks placed after such a call
 * read the books as the closed windows left them. Most amounts follow from Tamm's 8000 of base
 * pay, taxed with pension 2 %, insurance 1 % and income tax 26 % above 1400.
 */
#include "payout/forms/programs.h"
#include "records/tables.h"
#include "registers/persons.h"
#include "support/books_check.h"
#include "support/support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

namespace tolvik::payout {
namespace {

// GoogleTest constructs the fixture for each test, so the staff is in place before a test body
// runs. Several tests address Tamm as ik 2 instead of by name, so they depend on the ids that the
// sample staff gets.
class PayoutFormTest : public ScreenTest {
protected:
    PayoutFormTest() { tools::addSampleStaff(company); }

    // Pays the whole month on one sheet of kind 1. The sheet is not saved here: payInBulk stores
    // it along with the payouts, and tests that mark it as sent find it in the table.
    void payEverybody()
    {
        Vmleht sheet = addSheet(company, 1);
        // The date has to be set before the next line, since the persons, the lines and the
        // payment are all worked out from this sheet.
        sheet.kuupaev = today();
        payInBulk(company, sheet, sheetLines(company, sheet, personsFor(company, sheet)), Bulk::PayAll);
    }
};

TEST_F(PayoutFormTest, APayoutIsCheckedAndFollowsATypedNet)
{
    // 8001 is one more than the 8000 that can be paid, so the amount is refused. A typed net of
    // 2000 is turned back into a gross of 2280: pension 46, insurance 23 and 26 % of the remaining
    // 811, which is 211, leave exactly 2000. The row then shows 5720 still to pay, 8000 less 2280.
    open(vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        ui.selectRow("Tamm");
        ui.press("Return");
        ui.type("8001");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), amountRefused);
        ui.press("Esc");
        ui.fill("Väljamaks:", "2000");
        EXPECT_THAT(ui.rows(), ElementsAre("Põhipalk|5720,00|2280,00|⇄"));
        ui.press("F10");
        EXPECT_EQ(ui.currentRow(), "O |Tamm, Jüri Tisler|2000,00");

        // Declining the question about the earlier month puts the old date back, so the sheet
        // stays in March.
        ui.fill("Väljamaksu kuupäev:", "01.02.2004");
        EXPECT_THAT(ui.answer("Ei"), Has("varasemasse aega"));
        EXPECT_EQ(ui.value("Väljamaksu kuupäev:"), "31.03.2004");
        ui.press("Esc");
        EXPECT_EQ(ui.title(), "");
    });
    // Esc closed the sheet's window, yet the sheet is listed when the program is opened again,
    // because a payout had been saved on it.
    open(vmlehed, [](Driver& ui) { EXPECT_THAT(ui.rows(), ElementsAre("O||31.03.2004|Kassa(kõik isikud)")); });
}

TEST_F(PayoutFormTest, ADocumentIsEnteredRenamedAndGuardedOncePaid)
{
    // A name that another document bears is refused at once. The row then takes 15 typed for Tamm
    // to 1200,00, which is 15 % of his 8000.
    open(tasu_v, [&](Driver& ui) {
        ui.press("Ctrl+N");
        ui.fill("Dokument:", "Preemiad");
        EXPECT_EQ(ui.answer(), "See dokumendinimi on juba kasutusel");
        ui.fill("Dokument:", "Staaž");
        ui.press("Tab T Return S Return 1 5 Return");
        EXPECT_EQ(ui.currentRow(), "Tamm, Jüri|Staažitasu|15,0000|1,0000|1,0000|1200,00|");
        ui.click("Salvesta");
        // Typing the document's own name again must not count as a name in use, so no message is
        // read here. The next name renames the document: the list shows Lisad, and no Staaž is
        // left beside it.
        ui.fill("Dokument:", "Staaž");
        ui.fill("Dokument:", "Lisad");
        ui.press("Esc");
        EXPECT_THAT(ui.rows(), ElementsAre("Lisad", "Preemiad"));
    });
    // Once the amounts are paid the two changes are treated differently. Deleting is refused,
    // while lowering the amount to 300, below the 1500 already paid, brings a message and can
    // still be saved by confirming.
    drive([&] { payEverybody(), tasu_v(company); },
          [&](Driver& ui) {
              ui.press("Ctrl+T J");
              EXPECT_THAT(ui.answer(), Has("seal on väljamakstud tasusid"));
              ui.press("Down Return Tab Tab 3 0 0 Return");
              EXPECT_EQ(ui.answer(), "Summa (300,00) on väiksem juba välja makstud summast!(1500,00)");
              ui.press("F10 J");
          });
    // Read from the table, not the screen, to show that the confirmed 300 was stored.
    EXPECT_EQ(company.table<Tasud>().at(1).summa, 300);
}

TEST_F(PayoutFormTest, TheContractOfAPaidPersonCannotBeEndedBeforeTheMonth)
{
    // An end of contract in February is refused for somebody paid in March. Fewer hours are
    // accepted with a message: 92 of 184 hours earn 4000 of the 8000, and the 8000 has already
    // been paid.
    drive([&] { payEverybody(), pohip(company, "1"); },
          [](Driver& ui) {
              ui.selectRow("Tamm");
              ui.press("Return");
              ui.fill("Lepingu lõpp:", "29.02.2004");
              EXPECT_THAT(ui.answer(), Has("Lepingut ei saa märkida lõppenuks"));
              ui.fill("Põhitunde:", "92");
              EXPECT_EQ(ui.answer(), "Väljamakstud summa ületab arvestatud summa!");
              ui.press("F10 Return");
              EXPECT_EQ(ui.currentRow(), "Tamm, Jüri Tisler|92,00|184,00|4000,00|8000,00");
          });
    // Saving the card has to renew the stored status too, with no payout window opened in between.
    EXPECT_EQ(company.table<Ik>().lookUp(&Ik::ik, 2).c_tun, PayoutStatus::Overpaid);
}

// February's wage, paid on a sheet of March, holds the contract that ended in February.
TEST_F(PayoutFormTest, TheContractCardFitsTheSmallestScreen)
{
    // The kind of pay is chosen and its sum filled in before the window is measured, so the card
    // is checked in that state and not just as it opens.
    drive([&] { pohip(company, "1"); },
          [](Driver& ui) {
              ui.selectRow("Äärismaa-Kuusk");
              ui.press("F8");
              ui.choose("Põhitasu:", "Miinimumpalga kordne");
              ui.fill("Summa:", "12,5");
              // The frame is included in the measure, and the rectangle is built from the size
              // alone, so where the window happens to stand on the screen does not matter.
              ui.with([](QWidget& window) {
                  EXPECT_TRUE(QRect(0, 0, 800, 600).contains(QRect({}, window.frameGeometry().size())))
                      << window.width() << 'x' << window.height();
              });
              EXPECT_TRUE(ui.isEnabled("Katkesta"));
              ui.press("Esc");
          });
}

TEST_F(PayoutFormTest, AContractIsNotDeletedWhileAnEarlierMonthsWageIsPaidOnASheetOfThisOne)
{
    // The contract ended on 29 February, and the payout is for February's wage (kuunr 200402) but
    // made in March (vmaks 200403). It is the month of payment that has to hold the contract. The
    // message gives the net: 2000 less 146 of income tax is 1854,00.
    const int ik = company.table<Ik>().where(&Ik::pnimi, "Tamm").front().ik;
    company.table<Leping>().modifyWhere(&Leping::ik, ik, [](Leping& contract) { contract.lopp = {2004, 2, 29}; });
    company.table<Vmleht>().append({.id = 50, .nimi = "12-A", .kuupaev = {2004, 3, 15}});
    company.table<Vmaks>().append(
        {.ik = ik, .lehe_id = 50, .kuunr = Month(200402), .vmaks = Month(200403), .summa = 2000, .tulumaks = 146});
    // Taken after the records above are written, so that any difference found later comes from the
    // refused deletion.
    const auto before = filesOf(company);
    drive([&] { pohip(company, "1"); },
          [](Driver& ui) {
              ui.selectRow("Tamm");
              ui.click("Kustuta");
              EXPECT_EQ(ui.answer(), "Ei saa kustutada, sest isikule on jooksvas kuus tehtud väljamakse: leht 12-A, "
                                     "15.03.2004, 1854,00");
          });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
    // Nor the person, once the contract is gone: March's declaration would lose the wage.
    company.table<Leping>().removeWhere(&Leping::ik, ik);
    // A second snapshot is needed because removing the contract has itself changed the files.
    const auto withoutContract = filesOf(company);
    EXPECT_THAT(registers::kustuisi(company, ik).text, Has("leht 12-A, 15.03.2004, 1854,00"));
    EXPECT_THAT(changedSince(company, withoutContract), IsEmpty());
}

TEST_F(PayoutFormTest, APayoutOnASheetSentToTheBankIsShownButNotChanged)
{
    // The payouts are made first and the sheet is marked as sent afterwards, because a sent sheet
    // takes no more payments.
    payEverybody();
    company.table<Vmleht>().modifyAll([](Vmleht& sheet) { sheet.saadetud = true; });
    // Adds up the journal afresh at each call, so the last check compares stored amounts and not a
    // kept copy.
    const auto paid = [&] { return sum(company.table<Vmaks>().all(), &Vmaks::summa); };
    const Number before = paid();
    open(vmlehed, [](Driver& ui) {
        ui.press("Return");
        ui.selectRow("Tamm");
        ui.press("Return");
        ui.fill("Väljamaks:", "2000");
        ui.press("F10");
        // The amount can be typed in the window, and the refusal comes on saving. The title shows
        // that the payout's window stays open after it, which is why two Esc are needed to leave.
        EXPECT_EQ(ui.answer(), sheetSent);
        EXPECT_EQ(ui.title(), "Väljamakse");
        ui.press("Esc Esc");
    });
    EXPECT_EQ(paid(), before);
}

// The bank gets no order for a net below zero, so the transfer sheet that goes with its file leaves it out too.
TEST_F(PayoutFormTest, TheTransferSheetTotalsWhatTheBankIsSent)
{
    // Tamm's 8000 bears pension 160, insurance 80 and income tax 1654, which leaves 6106.
    // Withholding 9000 from that gives the net of -2894 that the report has to name.
    company.table<Kinnip>().append({.id = 1, .ik = 2, .kpkood = 2, .kpsumma = 9000});
    Vmleht sheet = addSheet(company, 3);
    sheet.kuupaev = today();
    payInBulk(company, sheet, sheetLines(company, sheet, personsFor(company, sheet)), Bulk::PayAll);
    Number sent;
    for (const Ykandele& transfer : transfersOf(company, sheet)) {
        // The expected total leaves out what is not above zero, by the same rule as the bank's
        // file. The assertion below makes sure that Tamm's transfer really is negative, as the
        // test would otherwise prove nothing.
        if (transfer.summa > 0)
            sent += transfer.summa;
        if (transfer.ik == 2) {
            ASSERT_LT(transfer.summa, 0);
        }
    }

    open(vmlehed, [&](Driver& ui) {
        ui.press("Return");
        ui.click("Trüki");
        ui.press("F10");
        const QString report = ui.report();
        EXPECT_THAT(report, Has("Kokku " + sent.toString(2, u',')));
        EXPECT_THAT(report, Has("Negatiivse summa tõttu jäeti ülekannetest välja:\nTamm, Jüri -2894,00"));
        // One occurrence means that Tamm stands in the note of those left out and not among the
        // transfers as well.
        EXPECT_EQ(report.count("Tamm, Jüri"), 1);
    });
}

// Nobody signs for a net below zero on the cash sheet either, nor is it in the cash to pay out.
TEST_F(PayoutFormTest, TheCashSheetLeavesOutANegativeNetAndNamesIt)
{
    // The same deduction as for the transfer sheet, so the net is again 6106 less 9000.
    company.table<Kinnip>().append({.id = 1, .ik = 2, .kpkood = 2, .kpsumma = 9000});
    Vmleht sheet = addSheet(company, 1);
    sheet.kuupaev = today();
    payInBulk(company, sheet, sheetLines(company, sheet, personsFor(company, sheet)), Bulk::PayAll);
    Number cash;
    // Tamm's negative payment counts as nothing here. Adding it would lower the expected cash by
    // 2894.
    for (const Ykandele& payment : transfersOf(company, sheet))
        cash += payment.ik == 2 ? Number() : payment.summa;
    ASSERT_LT(company.table<Vmaks>().lookUp(&Vmaks::ik, 2).net(), 0);

    open(vmlehed, [&](Driver& ui) {
        ui.press("Return");
        ui.click("Trüki");
        ui.press("F10");
        const QString report = ui.report();
        EXPECT_THAT(report, Has("Kokku " + cash.toString(2, u',')));
        // The amount in words is made from the same total, so the words and the figures cannot
        // part unnoticed.
        EXPECT_THAT(report, Has("Summa sõnadega: " + sum_sona(cash)));
        EXPECT_THAT(report, Has("Negatiivse summa tõttu jäeti väljamaksulehelt välja:\nTamm, Jüri -2894,00"));
        EXPECT_EQ(report.count("Tamm, Jüri"), 1);
    });
}

// The bailiff, a payee of the register of payees, is paid by the file of the sheet that withholds for it: its printed
// sheet lists the transfer to the bailiff's account, a bank sheet within its total, a cash sheet apart from the cash.
TEST_F(PayoutFormTest, TheTransferSheetListsThePayeeThatItsFilePays)
{
    // The payee has a number, a bank and an account but is not on the staff. Two persons have
    // money withheld for it: 350 from ik 1, who is paid on the bank sheet, and 100 from ik 3, who
    // is paid on the cash sheet.
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
    company.table<Kinnip>().append({.id = 1, .ik = 1, .kpkood = 2, .kellele = 15, .kpsumma = 350});
    company.table<Kinnip>().append({.id = 2, .ik = 3, .kpkood = 2, .kellele = 15, .kpsumma = 100});
    // The order matters: the bank sheet is made first and so gets id 1, which the total below
    // relies on, and it stands first in the list, where Return opens it. The cash sheet is reached
    // with Down Return.
    for (const int kind : {3, 2}) {
        Vmleht sheet = addSheet(company, kind);
        sheet.kuupaev = today();
        payInBulk(company, sheet, sheetLines(company, sheet, personsFor(company, sheet)), Bulk::PayAll);
    }
    // Starts from the bailiff's 350, since that transfer belongs to the bank sheet's total, and
    // then adds each net on the sheet that can be paid.
    Number bankTotal = 350;
    for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, 1))
        bankTotal += isPayable(payout.net()) ? payout.net() : Number();
    // Opens the sheet that the keys lead to, prints it and returns the text. The report is carried
    // out through the captured variable, because the script itself returns nothing.
    const auto printed = [&](const char* keys) {
        QString report;
        open(vmlehed, [&](Driver& ui) {
            ui.press(keys);
            ui.click("Trüki");
            ui.press("F10");
            report = ui.report();
            ui.press("Esc");
        });
        return report;
    };
    const QString bank = printed("Return");
    EXPECT_THAT(bank, Has("Kohtutäitur Kask Kohtutäitur Kask 221020304050 350,00"));
    EXPECT_THAT(bank, Has("Kokku " + bankTotal.toString(2, u',')));
    const QString cash = printed("Down Return");
    // The 100 for the bailiff stands under a heading of its own, as it goes to an account and not
    // to anybody who signs for cash.
    EXPECT_THAT(cash, Has("Kinnipidamiste saajatele kantakse panka:"));
    EXPECT_THAT(cash, Has("Kohtutäitur Kask Kohtutäitur Kask 221020304050 100,00"));
}

TEST_F(PayoutFormTest, ANewSheetAsksAboutTodaysMonthAndStoresNoRatesWhenCancelled)
{
    // The clock stands in December 2026 while the company works in March 2004, so the date offered
    // for a new sheet is far ahead and has to be confirmed.
    const FixedClock clock({2026, 12, 29});
    open(vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        EXPECT_THAT(ui.answer("Ei"), Has("nii palju hilisemasse aega"));
        // Declining empties the date and puts the focus on it, so that another can be typed
        // straight away.
        EXPECT_EQ(std::pair(ui.focused(), ui.value("Väljamaksu kuupäev:")),
                  std::pair(QString("Väljamaksu kuupäev:"), QString()));
        ui.fill("Väljamaksu kuupäev:", "31.03.2004");
        ui.press("Esc");
    });
    // Nobody was paid on it.
    EXPECT_TRUE(company.table<Vmleht>().isEmpty());
    // This time the date is accepted, and a further window opens over the sheet. The first Esc
    // closes that one, the title shows the sheet beneath it, and the second Esc closes the sheet.
    open(vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        EXPECT_THAT(ui.answer("Jah"), Has("nii palju hilisemasse aega"));
        ui.press("Esc");
        EXPECT_THAT(ui.title(), Has("Väljamaksuleht "));
        ui.press("Esc");
    });
    // A cancelled card must leave no record of rates for December 2026.
    EXPECT_FALSE(company.table<Tulumax>().contains(&Tulumax::kuunr, Month(202612)));
}

/// The nets that the sheet's window shows, and then its total, also while a message stands over it.
QStringList netsOnSheet(Driver& ui)
{
    QStringList nets;
    // The window handed in is not used, because it may be the message in front. The sheet is
    // looked for among all top-level windows by the start of its title.
    ui.with([&](QWidget&) {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->windowTitle().startsWith("Väljamaksuleht "))
                continue;
            // Column 2 of the sheet's table holds the net. The rows are added before the total, an
            // order that the callers' ElementsAre depends on.
            if (const auto* view = window->findChild<QTableView*>())
                for (int row = 0; row < view->model()->rowCount(); ++row)
                    nets << view->model()->index(row, 2).data().toString();
            // The total is recognised only by being a read-only field, so another read-only field
            // in this window would add a further "Kokku" entry.
            for (const QLineEdit* shown : window->findChildren<QLineEdit*>())
                if (shown->isReadOnly())
                    nets << "Kokku " + shown->text();
        }
    });
    return nets;
}

/// Pays Tamm on a sheet of the day, named by the day.
void payTamm(Company& company, QDate day, const Number& amount)
{
    // The number is the day of the month, which lets a test tell sheets apart in a notice: "leht
    // 31" is that of the 31st. The sheet is saved before the paymaster is made for it.
    Vmleht sheet = addSheet(company, 1);
    sheet.kuupaev = day;
    sheet.nimi = QString::number(day.day());
    company.table<Vmleht>().save(sheet);
    const Paymaster paymaster(company, sheet);
    Payout payout = paymaster.open(2);
    // Sets the first row, the base pay, as a gross amount.
    payout.rows[0].vmax = amount;
    paymaster.save(payout);
}

TEST_F(PayoutFormTest, TheRetaxNoticeStandsOverTheNewFiguresAndNamesTheMovedPayout)
{
    // Tamm's 1000 of the 31st is taxed against his 3000 of the 20th; alone in April it bears no income tax.
    payTamm(company, {2004, 3, 20}, 3000);
    payTamm(company, {2004, 3, 31}, 1000);
    open(vmlehed, [](Driver& ui) {
        ui.selectRow("31.03.2004");
        ui.press("Return");
        // March's 4000 bears 645 of income tax, of which the 3000 of the 20th withheld 393. The
        // other 252 and contributions of 30 leave 718 of the 1000.
        EXPECT_THAT(netsOnSheet(ui), ElementsAre("718,00", "Kokku 718,00"));
        ui.fill("Väljamaksu kuupäev:", "05.04.2004");
        // Read before the message is answered: the window behind the notice must already show the
        // new net, 1000 less 30.
        EXPECT_THAT(netsOnSheet(ui), ElementsAre("970,00", "Kokku 970,00"));
        EXPECT_EQ(ui.answer(),
                  "Kuu maksud arvutati ümber. Muutusid väljamaksed:\nTamm, Jüri  leht 31  05.04.2004: neto "
                  "oli 718,00, nüüd 970,00; tulumaks oli 252,00, nüüd 0,00");
        ui.press("Esc");
    });
}

TEST_F(PayoutFormTest, TheRetaxNoticeOfADeletedSheetStandsOverTheListWithoutIt)
{
    payTamm(company, {2004, 3, 20}, 3000);
    payTamm(company, {2004, 3, 25}, 1000);
    open(vmlehed, [](Driver& ui) {
        ui.selectRow("20.03.2004");
        ui.press("Ctrl+T");
        // The first message asks whether to delete. The notice about the new taxes comes after it
        // and is left standing while the list is read.
        EXPECT_THAT(ui.answer("Jah"), Has("kustutada"));
        QStringList dates;
        ui.with([&](QWidget&) {
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == "Väljamaksulehed")
                    if (const auto* view = window->findChild<QTableView*>())
                        for (int row = 0; row < view->model()->rowCount(); ++row)
                            dates << view->model()->index(row, 2).data().toString();
        });
        // The deleted sheet is gone from the list although the notice has not been answered yet.
        EXPECT_THAT(dates, ElementsAre("25.03.2004"));
        EXPECT_THAT(ui.answer(), Has("Tamm, Jüri  leht 25  25.03.2004"));
    });
}

TEST_F(PayoutFormTest, APayoutSavedAgainAtNothingLeavesTheOthersOfTheMonthTaxedWithoutIt)
{
    // Paid on the 25th first, so that the 20th bears the month's taxes on both.
    payTamm(company, {2004, 3, 25}, 1000);
    // The second payout brings the month to 2000, taxed with 140, and bears all of it: 1000 less
    // 30 and 140 is 830.
    payTamm(company, {2004, 3, 20}, 1000);
    open(vmlehed, [](Driver& ui) {
        ui.selectRow("25.03.2004");
        ui.press("Return");
        ui.selectRow("Tamm");
        ui.press("Return");
        ui.type("0");
        ui.press("F10");
        EXPECT_THAT(netsOnSheet(ui), ElementsAre("0,00", "Kokku 0,00"));
        // The month's 1000 bear pension 20 and insurance 10, and no income tax under the tax-free amount.
        EXPECT_EQ(ui.answer(),
                  "Kuu maksud arvutati ümber. Muutusid väljamaksed:\nTamm, Jüri  leht 20  20.03.2004: neto "
                  "oli 830,00, nüüd 970,00; tulumaks oli 140,00, nüüd 0,00");
        ui.press("Esc");
    });
    // Leaves the social tax out; the three taken here are those withheld from the person.
    const auto taxes = [](const Vmaks& payout) {
        return std::tuple(payout.tulumaks, payout.kp_summa, payout.tk_summa);
    };
    EXPECT_EQ(taxes(totalOf(company.table<Vmaks>().all())), std::tuple(0, 20, 10));
}

TEST_F(PayoutFormTest, ARatesChangeTaxesTheMonthsPayoutsAgainOrIsRefusedWhereOneWasSent)
{
    payTamm(company, {2004, 3, 20}, 3000);
    payTamm(company, {2004, 3, 25}, 1000);
    company.table<Vmleht>().modifyWhere(&Vmleht::nimi, "20", [](Vmleht& sheet) { sheet.saadetud = true; });
    // Reads the payout of the 20th afresh, with its rounding, so that the check after the change
    // covers each of these figures.
    const auto figures = [&] {
        const Vmaks payout = company.table<Vmaks>().at(1);
        return std::tuple(payout.summa, payout.tulumaks, payout.sotsmaks, payout.kp_summa, payout.tk_summa,
                          payout.ymar);
    };
    const auto sent = figures();
    // Reaches the month's rates from inside the sheet of the 25th, so after F10 the notice or the
    // refusal stands over that sheet or the card.
    const auto changeIncomeTax = [](Driver& ui, const QString& rate) {
        ui.selectRow("25.03.2004");
        ui.press("Return");
        ui.click("...");
        ui.fill("Tulumaksu määr (%): Arvestuskuu", rate);
        ui.press("F10");
    };
    // The sent payout of the 20th holds still, and that of the 25th bears the month at 24 %: 24 % of 4000 less
    // contributions of 120 and the tax-free 1400 is 595, of which the 20th withheld 393.
    open(vmlehed, [&](Driver& ui) {
        changeIncomeTax(ui, "24");
        EXPECT_EQ(ui.answer(), "Kuu maksud arvutati ümber. Muutusid väljamaksed:\nTamm, Jüri  leht 25  25.03.2004: "
                               "neto oli 718,00, nüüd 768,00; tulumaks oli 252,00, nüüd 202,00");
        // 1000 less 30 of contributions and 202 of income tax.
        EXPECT_THAT(netsOnSheet(ui), ElementsAre("768,00", "Kokku 768,00"));
        ui.press("Esc");
    });
    EXPECT_EQ(figures(), sent);
    BooksCheck{company}("rates changed");

    // With both sent, nothing is left to carry the month: the change is refused, naming the payouts that would change.
    company.table<Vmleht>().modifyAll([](Vmleht& sheet) { sheet.saadetud = true; });
    const auto before = filesOf(company);
    open(vmlehed, [&](Driver& ui) {
        changeIncomeTax(ui, "20");
        EXPECT_THAT(ui.answer(),
                    Has("panka saadetud väljamaksed:\nTamm, Jüri  leht 20  20.03.2004\nTamm, Jüri  leht 25"));
        // After the refusal the card of rates is still open, with the sheet behind it, hence the
        // two Esc.
        EXPECT_EQ(ui.title(), "Maksusüsteem:  Märts 2004");
        ui.press("Esc");
        ui.press("Esc");
    });
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // "Maksusüsteem" of the active month is the same card.
    company.table<Vmleht>().modifyAll([](Vmleht& sheet) { sheet.saadetud = false; });
    // With neither sheet sent any more, the payout of the 20th is free to change and is named in
    // the notice as well.
    open(tulusyst, [](Driver& ui) {
        ui.fill("Tulumaksu määr (%): Arvestuskuu", "20");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("Muutusid väljamaksed:\nTamm, Jüri  leht 20  20.03.2004"));
    });
    BooksCheck{company}("rates of the active month changed");
}

TEST_F(PayoutFormTest, ASheetSentToTheBankKeepsItsNumberAndDate)
{
    payEverybody();
    company.table<Vmleht>().modifyAll([](Vmleht& sheet) { sheet.saadetud = true; });
    // Number and date are read back from the table, so a change that reached it unseen by the
    // window would show.
    const auto stored = [&] {
        const Vmleht sheet = company.table<Vmleht>().all().at(0);
        return std::pair(sheet.nimi, sheet.kuupaev);
    };
    const auto before = stored();
    open(vmlehed, [](Driver& ui) {
        ui.press("Return");
        ui.fill("Lehe nr:", "7");
        // The number and the date are refused each in its own way: the number because the sheet
        // was sent, the date with the payouts that it would touch. The sheet has no number, so the
        // second message names it by its date alone.
        EXPECT_EQ(ui.answer(), sheetSent);
        ui.fill("Väljamaksu kuupäev:", "15.03.2004");
        EXPECT_THAT(ui.answer(), Has("panka saadetud väljamaksed:\nKask, Liisa  leht 31.03.2004"));
        ui.press("Esc");
    });
    EXPECT_EQ(stored(), before);
}

TEST_F(PayoutFormTest, ANewSheetIsStoredOnlyWhenSomebodyIsPaidOnItOrItIsSaved)
{
    // Gives each stored sheet as its number and the count of its payouts, so "2|1" is sheet 2 with
    // one payout. The number is trimmed before it is compared.
    const auto sheets = [&] {
        QStringList stored;
        for (const Vmleht& sheet : company.table<Vmleht>().all())
            stored << sheet.nimi.trimmed() + '|' +
                          QString::number(company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id).size());
        return stored;
    };
    open(vmlehed, [](Driver& ui) {
        // Opened and closed, and a payout begun and cancelled.
        ui.press("Ctrl+N F10");
        ui.fill("Lehe nr:", "1");
        ui.selectRow("Tamm");
        ui.press("Return");
        ui.press("Esc");
        EXPECT_THAT(ui.title(), Has("Väljamaksuleht 1"));
        ui.press("Esc");
    });
    EXPECT_THAT(sheets(), IsEmpty());
    // F10 in the payout's window saves the payout and the sheet with it. The Esc after it just
    // closes the sheet's window.
    open(vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        ui.fill("Lehe nr:", "2");
        ui.selectRow("Tamm");
        ui.press("Return");
        ui.press("F10");
        ui.press("Esc");
    });
    EXPECT_THAT(sheets(), ElementsAre("2|1"));
    // Saved with nobody paid yet, as a sheet to fill later.
    open(vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        ui.fill("Lehe nr:", "3");
        ui.press("F10");
    });
    EXPECT_THAT(sheets(), ElementsAre("2|1", "3|0"));
}

TEST_F(PayoutFormTest, ANewSheetIsStoredOnlyWithADateAndSomebodyOnIt)
{
    // With nobody to pay on such a sheet, F10 leaves no window open, which the empty title shows.
    open(vmlehed, [](Driver& ui) {
        // Nobody receives deductions.
        ui.press("Ctrl+N");
        ui.click("Kinnipidamiste saajad");
        ui.press("F10");
        EXPECT_EQ(ui.title(), "");
    });
    const FixedClock clock({2026, 12, 29});
    open(vmlehed, [](Driver& ui) {
        ui.press("Ctrl+N F10");
        EXPECT_THAT(ui.answer("Ei"), Has("nii palju hilisemasse aega"));
        ui.press("Esc");
    });
    // Covers both attempts: the sheet for recipients of deductions and the one whose date was
    // declined.
    EXPECT_TRUE(company.table<Vmleht>().isEmpty());
}

} // namespace

} // namespace tolvik::payout
