/*
 * Runs sendSheets over payout sheets and compares the file it writes, the message it returns and
 * the marks it leaves. A test adds payees with pay(); send() ticks the sheets not yet sent and
 * makes the file; lines() reads it back. These steps share sheet 1 and the company folder, so a
 * second file needs saadetud cleared or maksta set first. Sums withheld for a third party are
 * followed through Vmaks, Vmdet, Kinnip and Kellele. The last test hands xmlFile a layout directly
 * and needs no company folder.
 */
#include "bank/sheet_payment.h"
#include "bank/xml_export.h"
#include "base/code_page.h"
#include "company/ids.h"
#include "payout/sheets.h"
#include "records/tables.h"
#include "storage/file.h"
#include "support/support.h"

#include <QFile>

namespace tolvik::bank {
namespace {

class SheetPaymentTest : public RuleTest {
protected:
    // The member sheets is initialised before this body runs, although it is declared further
    // down. The id 1 is the one pay() books its payouts to.
    SheetPaymentTest() { sheets.append({.id = 1, .nimi = "3-1", .kuupaev = today(), .tyyp = SheetKind::AllBanks}); }

    // The stored sum is built backwards from the wanted net: 2158 + 100 + 200 = 2458 comes off
    // again, so a net of 10 is stored as 2468 and a net of -338 as 2120. With an empty holder the
    // files name the employee, Mari Saar.
    void pay(const QString& holder, qint64 account, const Number& net)
    {
        const int ik = tools::addEmployee(company, "Saar", "Mari", 0);
        company.table<Kaader>().modifyWhere(&Kaader::ik, ik, [&](Kaader& row) {
            std::tie(row.pank, row.pkonto, row.pomanik) = std::tuple(767, account, holder);
        });
        company.table<Vmaks>().append(
            {.ik = ik, .lehe_id = 1, .summa = net + 2458, .tulumaks = 2158, .tk_summa = 100, .kp_summa = 200});
    }

    /// A file that is not made changes nothing: no mark, no choice, no number of the orders.
    Outcome send(SheetOutput output, qint64 payer = 221000111, const QString& file = "palk")
    {
        // The sheets are ticked before the snapshot, so the tick itself does not count as a change
        // made by a refused file.
        chooseUnsentSheets(company);
        const auto before = filesOf(company);
        // The line break in the explanation has to come out as a space, or it would split a row of
        // the file in two.
        Outcome outcome = sendSheets(company, {output, file, payer, "Märtsi\npalk", "12"});
        if (!outcome.written) {
            EXPECT_EQ(changedSince(company, before), QStringList{}) << outcome.message.toStdString();
        }
        return outcome;
    }

    QStringList lines(const QString& file = "palk.txt")
    {
        const QString text = CodePage::windows1252().decode(storage::readFile(company.folder().pathOf(file)));
        // The last row must be ended as well. Its CR LF is then cut off, so that split gives no
        // empty last element and the row counts hold.
        EXPECT_TRUE(text.endsWith("\r\n"));
        return text.chopped(2).split("\r\n");
    }

    bool isSent() const { return sheets.at(1).saadetud; }

    storage::Table<Vmleht> sheets = company.table<Vmleht>();
};

TEST_F(SheetPaymentTest, MmooHasARowForEachPositiveNetAndSurvivesASecondStart)
{
    for (int payee = 0; payee < 5; ++payee)
        pay("", 221001, 1234.56_n);
    pay("", 221001, -1);
    EXPECT_EQ(send(SheetOutput::MassPayment).message,
              "5 makset salvestati faili palk.txt\n\nNegatiivse summa tõttu jäeti failist välja:\nMari Saar  -1,00");
    EXPECT_TRUE(isSent());
    // The first file marked the sheet, so send() finds nothing to tick and the same payments do
    // not go out twice.
    EXPECT_EQ(send(SheetOutput::MassPayment).message, "Ühtegi dokumenti pole valitud");

    const QStringList file = lines();
    ASSERT_THAT(file, SizeIs(7));
    EXPECT_EQ(file[0], "MMOO0000221000111       040331040331" + padRight("Märtsi palk", 70) + "12   00000000EEK");
    // Sums are written in cents without a point, right-aligned in 12 places: 1234.56 becomes
    // 123456, and the sheet's name 3-1 follows directly.
    EXPECT_EQ(file[1], "MMOO0000767          221001" + padRight("Mari Saar", 30) + "      1234563-1  ");
    // The closing row counts 5 payments and 5 x 123456 = 617280, so the payout of -1 is in neither
    // figure.
    EXPECT_EQ(file[6], "MMOO9999" + QString(45, u' ') + "0005      617280");
    // The widths are the sums of the fields, for a payment row 8 + 3 + 16 + 30 + 12 + 5 = 74.
    EXPECT_THAT((std::array{file[0].size(), file[5].size(), file[6].size()}), ElementsAre(122, 74, 69));
}

TEST_F(SheetPaymentTest, AnAccountInUhispankGetsTheTaggedFile)
{
    // The semicolon separates fields in this layout, so the one in the holder's name has to become
    // a space.
    pay("Saar;Mari", 221001, 7542);
    // The payer's account decides the layout: the same SheetOutput gives tagged lines for 10002003
    // and MMOO rows for 221000111.
    send(SheetOutput::MassPayment, 10002003);
    EXPECT_THAT(lines(),
                ElementsAre(":0::**M5", ":1::12", ":3::EEK", ":4::Märtsi palk", ":6::        10002003", ":12::20040331",
                            ":27::E", ":28::221001;" + padRight("Saar Mari", 64) + ";      754200", ":2::754200"));
}

TEST_F(SheetPaymentTest, OrdersAreNumberedByBankAndSurname)
{
    pay("Anu Tamm", 221001, 10);
    pay("Ülo Kask", 221002, 5);
    pay("Eva Õun", 101003, 30);
    // A net of zero makes no order, so it is not counted and takes no number.
    pay("Null", 101004, 0);
    EXPECT_THAT(send(SheetOutput::Orders).message, Has("tehti 3 maksekorraldust"));
    const QStringList file = lines();
    ASSERT_THAT(file, SizeIs(3));
    // The payee's bank 767 stands before the account, 5.00 is written as 500, and the order number
    // 2 follows the date 040331.
    EXPECT_EQ(file[1], "MKU 1  767221000111       767221002" + QString(21, u' ') + padRight("Ülo Kask", 30) +
                           "500         0403312    040331" + padRight("Kask OÜ; MÄRTS palk", 70) + padRight("EEK", 23));
    EXPECT_EQ(file[0].size(), 208);
    // The fields before the currency take 35 + 21 + 30 + 29 + 70 = 185 characters, and its own 23
    // bring the row to 208.
    EXPECT_EQ(file[0].indexOf("EEK"), 185);
    // The three orders took the numbers 1 to 3, so the counter stands at the next free one.
    EXPECT_EQ(counter(company, "maksekorraldus"), 4);
}

// A payment order cannot collect money: a negative net goes into no file, and the notice names it.
TEST_F(SheetPaymentTest, ANegativeNetIsLeftOutOfEveryFileAndNamed)
{
    pay("Anu Tamm", 221001, 100);
    pay("", 221002, -338);
    using Lines = testing::Matcher<QStringList>;
    // Every format has to pay the 100 of Anu Tamm and nothing else: 10000 in cents, a single
    // order, or 100 in the XML.
    const std::vector<std::tuple<SheetOutput, qint64, QString, Lines>> formats{
        {SheetOutput::MassPayment, 221000111, "palk.txt",
         Lines(Has("MMOO9999" + QString(45, u' ') + "0001       10000"))},
        {SheetOutput::MassPayment, 10002003, "palk.txt", Lines(Has(QString(":2::10000")))},
        {SheetOutput::Orders, 221000111, "palk.txt", SizeIs(1)},
        {SheetOutput::TreasuryXml, 0, "palk.xml", Lines(Has(QString(" <kogusumma>100</kogusumma>")))}};
    for (const auto& [output, payer, file, total] : formats) {
        // send() ticks sheets without the mark, so it is cleared for each format. The earlier file
        // is still remembered, which is why an answer has to be ready.
        sheets.modifyAll([](Vmleht& sheet) { sheet.saadetud = false; });
        user.answers = {1}; // sent before: again
        const Outcome outcome = send(output, payer);
        EXPECT_TRUE(outcome.written);
        EXPECT_THAT(outcome.message, Has("Negatiivse summa tõttu jäeti failist välja:\nMari Saar  -338,00"));
        EXPECT_TRUE(isSent());
        EXPECT_THAT(lines(file), total);
        EXPECT_THAT(lines(file).join(u'|').toStdString(), Not(testing::HasSubstr("338")));
        EXPECT_THAT(lines(file).join(u'|').toStdString(), Not(testing::HasSubstr("Mari")));
    }
}

// Bank 000, account 0 pays nobody, and nobody would know.
TEST_F(SheetPaymentTest, APayeeWithoutAnAccountStopsEveryFile)
{
    pay("", 221001, 100);
    pay("", 0, 250);
    for (const auto output : {SheetOutput::MassPayment, SheetOutput::Orders, SheetOutput::TreasuryXml}) {
        EXPECT_EQ(send(output).message, "Faili ei tehtud, sest neil pole pangakontot:\nMari Saar");
        EXPECT_FALSE(isSent());
    }
    EXPECT_EQ(send(SheetOutput::MassPayment, 10002003).message.section(u'\n', 0, 0),
              "Faili ei tehtud, sest neil pole pangakontot:");
    // An order takes the payee's bank from the account's first digits: none found, none routed.
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pkonto = row.pkonto == 0 ? 991234 : row.pkonto; });
    // The number 991234 passes the check for a missing account and is stopped by the next one,
    // which adds the account to the name.
    for (const auto output : {SheetOutput::Orders, SheetOutput::TreasuryXml}) {
        EXPECT_EQ(send(output).message, "Faili ei tehtud, sest nende kontonumbrist ei selgu pank:\nMari Saar  991234");
        EXPECT_FALSE(isSent());
    }
    // Now the payees' accounts all lead to a bank, so the payer's 991000111 is the one thing left
    // to refuse.
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pkonto = 221001; });
    EXPECT_EQ(send(SheetOutput::Orders, 991000111).message,
              "Faili ei tehtud, sest kontonumbrist 991000111, millelt kantakse, ei selgu pank.");
    EXPECT_FALSE(isSent());
    EXPECT_FALSE(QFile::exists(company.folder().pathOf("palk.txt")));
    EXPECT_FALSE(QFile::exists(company.folder().pathOf("palk.xml")));
}

TEST_F(SheetPaymentTest, NothingIsMarkedWithoutAFile)
{
    pay("", 221001, 10);
    // The folder puudub does not exist, so the file cannot be created in any format.
    for (const auto output : {SheetOutput::MassPayment, SheetOutput::Orders, SheetOutput::TreasuryXml})
        EXPECT_THAT(send(output, 221, "puudub/palk").message, Has("Ei suuda luua faili"));
    {
        storage::Folder other(company.folder().path());
        // The lock is taken through a second handle on the same folder and ends with the block, so
        // that the cases below are not refused for it too.
        const Guard lock = other.tryLock("vmleht.dbf", 1);
        EXPECT_THAT(send(SheetOutput::Orders).message, Has("kasutusel"));
    }
    {
        // With the clock one day on, the date of the sheet lies in the past.
        const FixedClock tomorrow(today().addDays(1));
        EXPECT_THAT(send(SheetOutput::Orders).message, Has("tänasest varasem"));
    }
    // Payees added from here on stay for the later cases, so the order of the cases matters.
    // Accounts 221001 and 101001 belong to different banks, which one XML file does not take.
    pay("", 101001, 10);
    EXPECT_THAT(send(SheetOutput::TreasuryXml).message, Has("erinevates pankades"));
    // A refusal leaves the sheet ticked, so the user can correct the data and try again.
    EXPECT_TRUE(sheets.at(1).maksta);
    pay("", 2210012345678901, 10);
    EXPECT_THAT(send(SheetOutput::Orders).message, Has("2210012345678901 ei mahu"));
    // Eleven sums of 999 000 000 make 10 989 000 000, which in cents is 1 098 900 000 000. That is
    // 13 digits where the closing row has 12 places; ten such sums would still fit.
    for (int payee = 0; payee < 11; ++payee)
        pay("", 221001, 999'000'000);
    EXPECT_THAT(send(SheetOutput::MassPayment).message, Has("ei mahu"));
    EXPECT_FALSE(isSent());
    EXPECT_FALSE(QFile::exists(company.folder().pathOf("palk.txt")));
}

// Whichever write fails, and whether the user gives up at the error or it goes on: a file on disk has its sheet's
// mark and record, no draft is left, and with neither the next file is the first one over again, with no question.
TEST_F(SheetPaymentTest, AFileIsOnDiskOnlyWithItsMarksInEveryFormat)
{
    pay("", 221001, 10);
    pay("", 221002, 20);
    const auto drafts = [&] { return QDir(company.folder().path()).entryList({"palk.*.*.new"}, QDir::Files); };
    // The pattern keeps names that do not end in .was, so a difference in those files alone is not
    // counted.
    const auto changed = [&](const FolderBytes& since) {
        return changedSince(company, since).filter(QRegularExpression(R"(^(?!.*\.was$))"));
    };
    chooseUnsentSheets(company);
    // Taken with the sheet already ticked, so that each round can restore it and call sendSheets
    // without choosing again.
    const FolderBytes unsent = filesOf(company);
    for (const auto& [output, file] :
         {std::pair(SheetOutput::MassPayment, "palk.txt"), std::pair(SheetOutput::Orders, "palk.txt"),
          std::pair(SheetOutput::TreasuryXml, "palk.xml")}) {
        const QString path = company.folder().pathOf(file);
        const auto make = [&] { return sendSheets(company, {output, "palk", 221000111, "Märtsi palk", "12"}); };
        ASSERT_TRUE(make().written) << file;
        const QByteArray first = storage::readFile(path);
        const FolderBytes sent = filesOf(company);
        bool reached = true;
        // The number grows until a run ends before reaching its nth write, so each write of a
        // format fails once with the user giving up and once without. In the last round nothing
        // fails, and it passes as a complete file.
        for (int nth = 1; reached; ++nth)
            for (const bool givenUp : {true, false}) {
                const std::string name = std::string(file) + " write " + std::to_string(nth);
                restoreFiles(company, unsent);
                user.heard.clear();
                user.answers = givenUp ? std::deque<int>{2} : std::deque<int>{};
                reached = failAtWrite(nth, Failure::Once, [&] { make(); });
                user.answers.clear();
                EXPECT_THAT(drafts(), IsEmpty()) << name;
                if (QFileInfo::exists(path)) {
                    EXPECT_EQ(changed(sent), QStringList{}) << name << ": a file without all its marks";
                } else if (isSent()) {
                    // A mark without a file is accepted here on one condition: the user was told
                    // that something could not be saved.
                    EXPECT_THAT(user.heard, testing::Contains(Has("ei saanud salvestada"))) << name;
                } else {
                    EXPECT_EQ(changed(unsent), QStringList{}) << name;
                    ASSERT_TRUE(make().written) << name;
                    // The repeated file must match the first byte for byte, which an order number
                    // used up by the failed run would prevent.
                    EXPECT_EQ(storage::readFile(path), first) << name;
                    EXPECT_EQ(changed(sent), QStringList{}) << name;
                }
            }
        // The next format starts with a reference run that has no answer ready, so the sheet must
        // be unsent again.
        restoreFiles(company, unsent);
    }
}

TEST_F(SheetPaymentTest, ASecondFileIsCheckedBeforeTheQuestion)
{
    pay("", 221001, 10);
    ASSERT_TRUE(send(SheetOutput::Orders).written);
    // The sheet keeps its mark, so send() would not tick it; it is ticked by hand, as a user would
    // to pay it again.
    sheets.modifyAll([](Vmleht& sheet) { sheet.maksta = true; });
    for (const auto output : {SheetOutput::MassPayment, SheetOutput::Orders, SheetOutput::TreasuryXml})
        EXPECT_THAT(send(output, 221000111, "puudub/palk").message, Has("Ei suuda luua faili"));
    // The user must not be asked to confirm a file that cannot be made anyway.
    EXPECT_THAT(user.heard, IsEmpty());
}

TEST_F(SheetPaymentTest, ASheetThatWasSentAsksBeforeItIsPaidAgain)
{
    pay("", 221001, 10);
    pay("", 221001, -5); // in no file, so not in the sum
    ASSERT_TRUE(send(SheetOutput::Orders).written);
    EXPECT_EQ(counter(company, "maksekorraldus"), 2);
    sheets.modifyAll([](Vmleht& sheet) { sheet.maksta = true; });

    // The sum is what the earlier file carried: 10,00, without the payout of -5.
    const QString question =
        "Need väljamaksed on juba varasemas failis panka saadetud:\nMari Saar  10,00\nKokku  10,00\n\nKas saata need "
        "uuesti?";
    // Answer 2 declines and answer 1 sends again.
    user.answers = {2};
    EXPECT_FALSE(send(SheetOutput::TreasuryXml).written);
    EXPECT_EQ(user.heard.back(), question);
    EXPECT_FALSE(QFile::exists(company.folder().pathOf("palk.xml")));
    // The user may clear the mark to choose the sheet again; what the file carried is still known.
    sheets.modifyAll([](Vmleht& sheet) { std::tie(sheet.saadetud, sheet.maksta) = std::pair(false, true); });
    user.answers = {2};
    EXPECT_FALSE(send(SheetOutput::MassPayment).written);
    EXPECT_EQ(user.heard.back(), question);
    EXPECT_FALSE(QFile::exists(company.folder().pathOf("palk.xml")));

    user.answers = {1};
    EXPECT_TRUE(send(SheetOutput::TreasuryXml).written);
    // The two declined attempts used no number, and the XML file took one, so the counter went
    // from 2 to 3.
    EXPECT_EQ(counter(company, "maksekorraldus"), 3);
    EXPECT_FALSE(sheets.at(1).maksta);
}

// What a file carried stays sent when the user clears the sheet's mark to choose it for another file: undone and paid
// anew, it would go in the next file without a question, and the books would no longer show what the bank was sent.
TEST_F(SheetPaymentTest, WhatAFileCarriedStaysAsItWasWhenTheSheetsMarkIsCleared)
{
    pay("", 221001, 10);
    company.table<Vmaks>().modifyAll([](Vmaks& payout) { payout.id = 7; });
    ASSERT_TRUE(send(SheetOutput::MassPayment).written);
    sheets.modifyAll([](Vmleht& sheet) { sheet.saadetud = false; });
    // The sheet is read with its mark cleared, so the refusals below cannot come from saadetud and
    // must rest on what the file recorded.
    const Vmleht sheet = sheets.at(1);
    const int ik = company.table<Vmaks>().all().front().ik;
    const auto before = filesOf(company);
    EXPECT_TRUE(payout::isSent(company, sheet));
    EXPECT_THAT(payout::removeFromSheet(company, sheet, ik).refusal.text, Has("panka saadetud"));
    EXPECT_THAT(payout::deleteSheet(company, sheet).refusal.text, Has("panka saadetud"));
    EXPECT_THAT(payout::moveSheet(company, sheet, today().addDays(1)).refusal.text, Has("panka saadetud"));
    EXPECT_EQ(changedSince(company, before), QStringList{});
}

// The payee has no payout sheet of its own, and the newcomer who was given its number is owed nothing.
TEST_F(SheetPaymentTest, WhatAPayoutWithheldForAPayeeGoesToThePayeesAccount)
{
    pay("", 221001, 10);
    // An item finds its payout by vm_id, so the payout gets the number 7 that the item below
    // names.
    company.table<Vmaks>().modifyAll([](Vmaks& payout) { payout.id = 7; });
    const int debtor = company.table<Vmaks>().all().front().ik;
    // The item leads from payout 7 through a_id to deduction 3, and from there to payee 15. The
    // payee gets 350, not the 200 that pay() stored in kp_summa.
    company.table<Kinnip>().append({.id = 3, .ik = debtor, .kpkood = 1, .kellele = 15, .kpsumma = 350});
    company.table<Vmdet>().append(
        {.vm_id = 7, .tyyp = ItemKind::DeductionWithheld, .a_id = 3, .ik = debtor, .brsumma = -350});
    // Withheld for a number that nobody has, the money would stay with the company unseen.
    EXPECT_EQ(send(SheetOutput::MassPayment).message, "Faili ei tehtud, sest neil pole pangakontot:\nnr 15");
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = ""});
    // An employee and a payee may have the same number 15. If the payee were looked up among the
    // employees, the next message would name Olev Uus.
    company.table<Ik>().append({.ik = 15, .pnimi = "Uus", .enimi = "Olev"});

    EXPECT_EQ(send(SheetOutput::MassPayment).message, "Faili ei tehtud, sest neil pole pangakontot:\nKohtutäitur Kask");
    company.table<Kellele>().modifyAll([](Kellele& payee) { payee.arvenr = "221020304050"; });
    // The first payment is Mari Saar's own net, the second the sum withheld for the bailiff.
    EXPECT_EQ(send(SheetOutput::MassPayment).message, "2 makset salvestati faili palk.txt");
    const QStringList file = lines();
    ASSERT_THAT(file, SizeIs(4));
    EXPECT_THAT(file[2], AllOf(Has("221020304050Kohtutäitur Kask"), Has("35000"
                                                                        "3-1")));
    EXPECT_THAT(file[3], Has("0002"));
    // The total covers both rows: 1000 + 35000 = 36000 cents.
    EXPECT_TRUE(file[3].endsWith(" 36000")) << file[3].toStdString();
}

// Every format of the payout sheets pays the bailiff to the bailiff's account, and its total is what it pays.
TEST_F(SheetPaymentTest, EveryFormatPaysThePayeeOfADeduction)
{
    pay("", 221001, 10);
    company.table<Vmaks>().modifyAll([](Vmaks& payout) { payout.id = 7; });
    const int debtor = company.table<Vmaks>().all().front().ik;
    company.table<Kinnip>().append({.id = 3, .ik = debtor, .kpkood = 1, .kellele = 15, .kpsumma = 350});
    company.table<Vmdet>().append(
        {.vm_id = 7, .tyyp = ItemKind::DeductionWithheld, .a_id = 3, .ik = debtor, .brsumma = -350});
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
    struct Case {
        SheetOutput output;
        qint64 payer;
        const char* file;
        QString bailiff;
        const char* total;
    };
    // In the MMOO row 37 places cover the 30 of the name and the 7 blanks before 35000 in its 12.
    // In the order, 12 digits and 15 blanks fill the same 27 places as a short account does.
    for (const auto& [output, payer, file, bailiff, total] :
         {Case{SheetOutput::MassPayment, 221000111, "palk.txt",
               "221020304050" + padRight("Kohtutäitur Kask", 37) + "35000", "0002       36000"},
          Case{SheetOutput::MassPayment, 10002003, "palk.txt", ":28::221020304050;Kohtutäitur Kask", ":2::36000"},
          Case{SheetOutput::Orders, 221000111, "palk.txt",
               "767221020304050" + QString(15, u' ') + padRight("Kohtutäitur Kask", 30) + "35000", "0403311"},
          Case{SheetOutput::TreasuryXml, 0, "palk.xml",
               "<saaja_konto>221020304050</saaja_konto>\n   <summa>350</summa>", "<kogusumma>360</kogusumma>"}}) {
        sheets.modifyAll([](Vmleht& sheet) { sheet.saadetud = false; });
        user.answers = {1}; // sent before: again
        ASSERT_TRUE(send(output, payer).written) << file;
        // The rows are joined with line breaks because the XML's account and sum are expected on
        // two neighbouring lines.
        EXPECT_THAT(lines(file).join(u'\n'), AllOf(Has(bailiff), Has(total))) << bailiff.toStdString();
    }
}

// The payee is owed what was withheld whatever the debtor keeps; a net below zero did not cover it, so the files leave
// it out and name it with the debtor.
TEST_F(SheetPaymentTest, APayeeIsPaidUnlessTheDebtorsNetIsBelowZero)
{
    pay("Anu Tamm", 221001, 100);
    pay("", 221002, 0);
    // The lambda keeps its counter from row to row, so Anu Tamm's payout becomes 7 and Mari Saar's
    // 8.
    company.table<Vmaks>().modifyAll([id = 6](Vmaks& payout) mutable { payout.id = ++id; });
    const int debtor = company.table<Vmaks>().lookUp(&Vmaks::id, 8).ik;
    company.table<Kinnip>().append({.id = 3, .ik = debtor, .kpkood = 1, .kellele = 15, .kpsumma = 350});
    company.table<Vmdet>().append(
        {.vm_id = 8, .tyyp = ItemKind::DeductionWithheld, .a_id = 3, .ik = debtor, .brsumma = -350});
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
    const Outcome paid = send(SheetOutput::MassPayment);
    ASSERT_TRUE(paid.written);
    EXPECT_THAT(paid.message, Not(Has("kinnipidamised")));
    // Mari Saar's net of 0 gives no row of her own, yet the 350 withheld from her is paid, so the
    // count is 2.
    EXPECT_THAT(lines(), ElementsAre(testing::_, Has("Anu Tamm"), Has("221020304050Kohtutäitur Kask"), Has("0002")));

    // This takes the net from 0 to -338. The deduction itself is unchanged, so the net alone
    // decides that the payee is left out.
    company.table<Vmaks>().modifyWhere(&Vmaks::id, 8, [](Vmaks& payout) { payout.summa -= 338; });
    sheets.modifyAll([](Vmleht& sheet) { sheet.saadetud = false; });
    user.answers = {1};
    const Outcome leftOut = send(SheetOutput::MassPayment);
    ASSERT_TRUE(leftOut.written);
    EXPECT_THAT(leftOut.message,
                AllOf(Has("Mari Saar  -338,00"),
                      Has("Negatiivse netopalga tõttu jäeti failist välja kinnipidamised:\nKohtutäitur "
                          "Kask (Mari Saar)  350,00")));
    // Both Mari Saar and the bailiff are gone from the file, which leaves one payment.
    EXPECT_THAT(lines(), ElementsAre(testing::_, Has("Anu Tamm"), Has("0001")));
}

// The cash sheet pays the debtor in cash, and its file the payee alone.
TEST_F(SheetPaymentTest, ACashSheetThatWithholdsForAPayeeIsSentForThePayeeAlone)
{
    sheets.append({.id = 2, .nimi = "3-K", .kuupaev = today(), .tyyp = SheetKind::CashForAll});
    const int debtor = tools::addEmployee(company, "Mägi", "Mati", 0);
    company.table<Vmaks>().append({.id = 8, .ik = debtor, .lehe_id = 2, .summa = 1000});
    company.table<Kinnip>().append({.id = 3, .ik = debtor, .kpkood = 1, .kellele = 15, .kpsumma = 350});
    company.table<Vmdet>().append(
        {.vm_id = 8, .tyyp = ItemKind::DeductionWithheld, .a_id = 3, .ik = debtor, .brsumma = -350});
    // Kellele has no row 15 yet, but the sheet is still offered; hiding it would hide the missing
    // payee as well.
    EXPECT_THAT(sheetsToSend(company), SizeIs(2)) << "a number that nobody has is named when the sheet is sent";
    // With kellele 0 nobody outside is owed anything, so the cash sheet has nothing to send.
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.kellele = 0; });
    EXPECT_THAT(sheetsToSend(company), ElementsAre(testing::Field(&Vmleht::id, 1))) << "the company keeps it";
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.kellele = 15; });

    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
    EXPECT_THAT(sheetsToSend(company), SizeIs(2));
    // Of another date, the cash sheet waits to be ticked, so that the bank sheet still goes.
    sheets.modifyWhere(&Vmleht::id, 2, [](Vmleht& sheet) { sheet.kuupaev = today().addDays(1); });
    chooseUnsentSheets(company);
    EXPECT_FALSE(sheets.at(2).maksta);
    sheets.modifyWhere(&Vmleht::id, 2, [](Vmleht& sheet) { sheet.kuupaev = today(); });
    // Mati Mägi's own 1000 is paid in cash and gets no row, so the bailiff's 350 is the one
    // payment.
    EXPECT_EQ(send(SheetOutput::MassPayment).message, "1 makset salvestati faili palk.txt");
    EXPECT_THAT(lines(), ElementsAre(testing::_, Has("221020304050Kohtutäitur Kask"), Has("0001")));
    EXPECT_TRUE(sheets.at(2).saadetud);

    // A debtor whose net is below zero passes nothing on: the cash sheet has nothing for the bank and is not offered.
    company.table<Vmaks>().modifyWhere(&Vmaks::id, 8, [](Vmaks& payout) { payout.kp_summa = 1350; });
    EXPECT_THAT(sheetsToSend(company), ElementsAre(testing::Field(&Vmleht::id, 1)));
}

TEST_F(SheetPaymentTest, TheXmlIsWellFormedAndABadTemplateMakesNone)
{
    pay("Šmidt & <Pojad>", 221001, 250.5_n);
    const QString common = sample.directory.filePath("mkorxmls.dbf");
    // Each template has one bad part: an expression that calls a function, an element name with
    // brackets in it, and a group name with a space.
    for (const Mkorxmls& bad : {Mkorxmls{{}, "", "a", "FCREATE('x')", true}, Mkorxmls{{}, "", "a><b", "pnk", true},
                                Mkorxmls{{}, "1 x", "a", "pnk", true}}) {
        storage::dbfOf<Mkorxmls>({bad}).write(common);
        EXPECT_THAT(send(SheetOutput::TreasuryXml).message, Has("vigane"));
    }
    EXPECT_FALSE(isSent());

    // With the table gone from both folders the file is made, so the refusals above came from the
    // templates alone.
    QFile::remove(common);
    company.folder().remove("mkorxmls.dbf");
    EXPECT_EQ(send(SheetOutput::TreasuryXml).message, "1 makset salvestati faili palk.xml");
    outputOf("xmllint", {"--noout", company.folder().pathOf("palk.xml")});
    // ISO-8859-1 has no Š, so it is written as a numeric reference to its code point 352. The
    // characters that XML reserves are escaped.
    EXPECT_THAT(lines("palk.xml"), Has("   <saaja_nimi>&#352;midt &amp; &lt;Pojad&gt;</saaja_nimi>"));
    // A sum with a fraction gets three decimals, while a whole one such as 100 is written without
    // any.
    EXPECT_THAT(lines("palk.xml"), Has(" <kogusumma>250.500</kogusumma>"));
}

TEST_F(SheetPaymentTest, TheXmlIsReadBackAsItsDeclarationSays)
{
    pay("Märt Šmidt", 221001, 10);
    EXPECT_TRUE(send(SheetOutput::TreasuryXml).written);
    // The parser decodes the bytes by the declared encoding. Written as windows-1252, Š would be
    // the byte 0x8A, which ISO-8859-1 reads as a control character, and the name would not come
    // back.
    EXPECT_EQ(python("import xml.etree.ElementTree as E\n"
                     "print(E.parse(sys.argv[1]).getroot().find('.//saaja_nimi').text)",
                     {company.folder().pathOf("palk.xml")}),
              "Märt Šmidt");
}

TEST(XmlFile, FollowsTheTemplateUpToTheEndOfItsFirstRunOfRowElements)
{
    // Each row gives a group, an element, an expression and whether it is in use. Group g comes
    // twice with b between, so it is opened twice; off is not in use and leaves no trace. The row
    // with massmakse_rida is repeated for each payment, and late, which follows it, is dropped.
    const std::vector<Mkorxmls> layout{{{}, "g", "a", "KUUPV", true},
                                       {{}, "", "b", ".T.", true},
                                       {{}, "", "off", "1", false},
                                       {{}, "g", "c", "'x'", true},
                                       {{}, "massmakse_rida", "s", "m_korr.summa", true},
                                       {{}, "", "late", "1", true}};
    // The values show the conversions: an empty date becomes 0, .T. becomes Jah, a quoted text
    // loses its quotes, and KUUPV finds the variable kuupv whatever its case.
    EXPECT_EQ(xmlFile(layout, {{"kuupv", QDate()}}, {{.summa = 250}}),
              fileOf({R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "<massmakse>", " <g>", "  <a>0</a>", " </g>",
                      " <b>Jah</b>", " <g>", "  <c>x</c>", " </g>", " <massmakse_read>", "  <massmakse_rida>",
                      "   <s>250</s>", "  </massmakse_rida>", " </massmakse_read>", "</massmakse>"}));
}

} // namespace

} // namespace tolvik::bank
