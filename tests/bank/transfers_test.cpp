#include "bank/accrual_orders.h"
#include "bank/layouts/layouts.h"
#include "bank/orders.h"
#include "bank/posting_sources.h"
#include "bank/postings.h"
#include "bank/transfers.h"
#include "bank/xml_export.h"
#include "base/code_page.h"
#include "company/ids.h"
#include "payout/accruals.h"
#include "records/tables.h"
#include "reports/accrual_sheets.h"
#include "reports/deduction_analysis.h"
#include "sample/generator.h"
#include "storage/file.h"
#include "support/support.h"

namespace tolvik::bank {
namespace {

/// Mari (1) earns 10000 and pays maintenance of 1000 to Anu (2).
class TransfersTest : public RuleTest {
protected:
    TransfersTest() : RuleTest(false)
    {
        tools::addEmployee(company, "Saar", "Mari", 10000);
        company.table<Ik>().append({.ik = 2, .pnimi = "Tamm", .enimi = "Anu"});
        company.table<Pangad>().append({{}, 767, "Hansapank"});
        company.table<Pangad>().append({{}, 401, "Ühispank"});
        company.table<Kaader>().modifyAll(
            [](Kaader& row) { std::tie(row.pank, row.pkonto, row.pomanik) = std::tuple(767, 221001, "Mari Saar"); });
        company.table<Kaader>().append(
            {.ik = 2, .kptulum = true, .pank = 401, .pkonto = 101002, .pomanik = "Anu Tamm"});
        company.table<Tariif>().modifyAll([](Tariif& row) {
            std::tie(row.brutopalk, row.palk_sum, row.ytasud, row.tulumaks) = std::tuple(10000, 6000, 100, 2600);
        });
        company.table<Kpliik>().append({{}, 1, "Elatis"});
        company.table<Kinnip>().append({.ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 1000, .enne_tm = true});
        company.table<Kinnip>().append({.ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 7, .lopp = {2004, 2, 29}});
        company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 4, 1}, .kuunr = company.month(), .summa = 500});
    }

    static QStringList brief(const std::vector<Ykandele>& rows)
    {
        QStringList lines;
        for (const Ykandele& row : rows)
            lines << row.nimi + ' ' + row.summa.toShortString();
        return lines;
    }

    QStringList lines(const QString& file)
    {
        return CodePage::windows1252()
            .decode(storage::readFile(company.folder().pathOf(file)))
            .chopped(2)
            .split("\r\n");
    }
};

TEST_F(TransfersTest, AnUncalculatedAccountHolderStopsTheTransfers)
{
    tools::addEmployee(company, "Sularaha", "Saaja", 1);
    EXPECT_THAT(transfersRefusal(company), Has("1 inimesele pole jooksval kuul tasu arvestatud. "));
}

// Paid to an account, so off the cash sheet; with a bank that the register lacks, in no bank file either.
TEST_F(TransfersTest, AnAccountInABankThatTheRegisterLacksStopsTheTransfers)
{
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    EXPECT_EQ(transfersRefusal(company), "");
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.pank = 0; });
    EXPECT_EQ(transfersRefusal(company),
              "Nende isikute pank puudub pankade registrist:\nAnu Tamm\n\nÜlekandeid ei saa teha!");
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.pkonto = 0; });
    company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [](Kaader& row) { row.pank = 999; });
    // Anu, who receives Mari's maintenance, now has no account at all.
    EXPECT_EQ(transfersRefusal(company),
              "Nende isikute pank puudub pankade registrist:\nMari Saar\n\nNeil "
              "kinnipidamiste saajatel pole pangakontot:\nAnu Tamm\n\nÜlekandeid ei saa teha!");
}

TEST_F(TransfersTest, MaintenanceIsOrderedNetOfTaxAndTeleteenusKeepsEarlierOrders)
{
    const auto orders = numbered(company, monthOrders(company, 0));
    ASSERT_THAT(orders, SizeIs(2));
    EXPECT_EQ(orders[0].tekst2, "MÄRTS     Elatis");
    EXPECT_EQ(orders[1].summa, 6000);

    EXPECT_FALSE(yhiskorr(company, orders, "puudub").written);
    placed(yhiskorr(company, orders, "."));
    placed(yhiskorr(company, numbered(company, monthOrders(company, 0)), "."));
    const QStringList file = lines("import.imp");
    EXPECT_THAT(file, SizeIs(4 * 21));
    EXPECT_EQ(file.mid(42, 21).join(u'|'),
              "**M1|19|3|74000|EEK|Kask OÜ||10123456|Kask OÜ||Anu Tamm|0|0||101002|401|Ühispank|310304|||");
}

// Paid in the next month, the calculation taxes the recipient by that month's rate, and so do the files and the books.
TEST_F(TransfersTest, MaintenancePaidInTheNextMonthIsTaxedByItsRate)
{
    const Month next = company.month() + 1;
    ASSERT_TRUE(company.table<Tulumax>().contains(&Tulumax::kuunr, next));
    company.table<Tulumax>().modifyWhere(&Tulumax::kuunr, next, [](Tulumax& rates) {
        std::tie(rates.tm1, rates.tm2, rates.tm3, rates.tm4) = std::tuple(24, 24, 24, 24);
    });
    company.table<Kinnip>().modifyAll([id = 0](Kinnip& row) mutable { row.id = ++id; });
    company.table<Tariif>().modifyAll([&](Tariif& row) { row.vmaks = next; });
    const auto calculations = company.table<Tariif>().all();
    EXPECT_THAT(brief(transfers(company, calculations, {})), testing::Contains("Anu Tamm 760"));
    EXPECT_THAT(monthOrders(company, 0), testing::Contains(testing::Field(&MKorr::summa, 760)));
    EXPECT_EQ(transferred(company, calculations, {}).deductions.begin()->second, 760);
    EXPECT_EQ(postingSources(company).incomeTaxOnDeductions, 240);
    EXPECT_EQ(reports::recipientsTax(company, company.table<Kinnip>().at(1)), 240);
}

// A try that the disk failed runs again whole when the user says so, and a file that keeps earlier orders must not
// take this one's twice; nor when the user gives up and sends the same orders later. Only a file whose name could not
// be given after its orders were stored leaves its numbers drawn without its orders, and the user is told.
TEST_F(TransfersTest, ATriedAgainTeleteenusFileHoldsItsOrdersOnce)
{
    const QString path = company.folder().pathOf("import.imp");
    const auto send = [&] {
        return sendOrders(company, monthOrders(company, 0), {},
                          [&](const auto& orders) { return yhiskorr(company, orders, "."); });
    };
    const auto ordersInFile = [&] { return QFileInfo::exists(path) ? lines("import.imp").size() / 21 : 0; };
    bool reached = true;
    for (int nth = 1; reached; ++nth)
        for (const bool triedAgain : {true, false}) {
            QFile::remove(path);
            user.heard.clear();
            user.answers = triedAgain ? std::deque<int>{1} : std::deque<int>{};
            setCounter(company, "maksekorraldus", 1);
            reached = failAtWrite(nth, Failure::Once, [&] { send(); });
            EXPECT_LE(ordersInFile(), 2) << nth << triedAgain;
            if (!triedAgain) {
                const bool unnamed = !user.heard.filter("ei saanud salvestada").empty();
                send();
                // Each stored send drew two numbers and added its two orders.
                EXPECT_EQ(ordersInFile() + (unnamed ? 2 : 0), counter(company, "maksekorraldus") - 1)
                    << nth << " sent after giving up";
            }
        }
}

TEST_F(TransfersTest, ANegativeWageGoesIntoNoBankFileAndIsNamed)
{
    // The maintenance of a net below zero goes in no file either; the files name it with the wage.
    company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = -338; });
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 300});
    const auto orders = numbered(company, monthOrders(company, 0));
    ASSERT_THAT(orders, SizeIs(2));
    // Numbers go to the orders that are written, so that the bank sees no gap.
    EXPECT_THAT((std::array{orders[0].number, orders[1].number}), ElementsAre(0, 1));
    EXPECT_EQ(counter(company, "maksekorraldus"), 2);
    const QString named = "Negatiivse summa tõttu jäeti failist välja:\nMari Saar  -338,00";
    const Outcome telehansa = placed(hanskorr(company, orders, "hansa.txt"));
    EXPECT_THAT(telehansa.message, Has("tehti 1 maksekorraldust. \nFail on hansa.txt\n\n" + named));
    EXPECT_THAT(lines("hansa.txt"), ElementsAre(Has("Mari Saar")));
    EXPECT_THAT(placed(yhiskorr(company, orders, ".")).message, Has(named));
    EXPECT_THAT(lines("import.imp"), SizeIs(21));
    const Outcome xml = teexml(company, {.file = "palk", .kuupv = today(), .pnk = "401"}, orders);
    EXPECT_EQ(xml.message, "Sellesse panka makseid pole!");

    const auto rows = transfers(company, company.table<Tariif>().all(), {});
    EXPECT_THAT(brief(rows), ElementsAre("Mari Saar 500", "Mari Saar 300", "Mari Saar -338"));
    EXPECT_THAT(writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"}, rows).message,
                Has("palk.txt 2 rida\n\nNegatiivse summa tõttu jäeti failist välja:\nMari Saar  -338,00"));
    EXPECT_THAT(lines("palk.txt"), ElementsAre(testing::_, testing::_, testing::_, "999401       80000"));
}

TEST_F(TransfersTest, AnInterimPayoutCountsAsSentOnlyWhereAFilePaysIt)
{
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 300});
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 16}, .kuunr = company.month(), .summa = -20});
    company.table<Avanss>().append({.ik = 3, .vmaks = {2004, 3, 17}, .kuunr = company.month(), .summa = 40});
    const auto amounts = [](const std::vector<Avanss>& payouts) {
        QStringList shown;
        for (const Avanss& payout : payouts)
            shown << payout.summa.toShortString();
        return shown;
    };
    const auto calculations = company.table<Tariif>().all();
    EXPECT_THAT(amounts(orderedPayouts(company)), ElementsAre("300")) << "the 500 is dated in April";
    EXPECT_THAT(amounts(orderedPayouts(company, 767)), ElementsAre("300"));
    EXPECT_THAT(orderedPayouts(company, 401), IsEmpty());
    EXPECT_THAT(amounts(transferredPayouts(company, calculations, {})), ElementsAre("500", "300"));
    EXPECT_THAT(transferredPayouts(company, calculations, {.interimPayouts = false}), IsEmpty());
    EXPECT_THAT(transferredPayouts(company, calculations, {.bank = 401}), IsEmpty());

    markSent(company, {orderedPayouts(company)});
    EXPECT_THAT(amounts(filtered(company.table<Avanss>().all(), [](const Avanss& row) { return bool(row.saadetud); })),
                ElementsAre("300"));
}

TEST_F(TransfersTest, TheSheetFollowsTheChoice)
{
    const auto all = company.table<Tariif>().all();
    EXPECT_THAT(brief(transfers(company, all, {})), ElementsAre("Anu Tamm 740", "Mari Saar 500", "Mari Saar 6000"));
    EXPECT_THAT(brief(transfers(company, all, {.wages = false, .bank = 767})), ElementsAre("Mari Saar 500"));
    EXPECT_THAT(transfers(company, all, {.bank = 0}), IsEmpty());
    EXPECT_THAT(transfers(company, {}, {}), IsEmpty());
}

TEST_F(TransfersTest, TheRegisterOfAccountsServesPaysAndTheSheetByAccount)
{
    company.table<Pomanik>().append({{}, 1, "Omanik"});
    company.table<Pkontod>().append({{}, 1, 767, 221009, 1});
    company.table<Kaader>().modifyAll([](Kaader& row) { row.palgaarve = 1; });
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.arvele = 1; });
    EXPECT_THAT(brief(transfersByAccount(company, company.table<Tariif>().all(), {})),
                ElementsAre("Omanik 740", "Omanik 6000"));
    // A recipient who bears no tax gets the whole of it here too, as on the other sheet and in the books.
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.kptulum = false; });
    EXPECT_THAT(brief(transfersByAccount(company, company.table<Tariif>().all(), {})),
                ElementsAre("Omanik 1000", "Omanik 6000"));
    EXPECT_THAT(brief(transfers(company, company.table<Tariif>().all(), {})), testing::Contains("Anu Tamm 1000"));

    company.table<Tliik>().append({.id = 1, .arvelt = 1});
    for (const int type : {1, 2})
        company.table<Tasud>().append({.ik = 1, .liik = type, .summa = 1000});
    company.table<Tasud>().append({.ik = 1, .liik = 1, .summa = 9, .algus = {2004, 4, 1}, .lopp = {2004, 4, 30}});
    EXPECT_THAT(payOrders(company), ElementsAre(testing::Field(&MKorr::summa, 740)));
}

// A pay whose type pays it from an account of its own goes apart by the orders by pay type, to the account that takes
// the net, less its share of the tax; no menu offers those orders, so the wage files that the menus offer send the
// whole net of the payroll sheet themselves.
TEST_F(TransfersTest, APayFromAnotherAccountIsPaidWithTheWageByTheFilesOfTheMenus)
{
    company.table<Pomanik>().append({{}, 1, "Omanik"});
    company.table<Pkontod>().append({{}, 1, 767, 221009, 1});
    company.table<Tliik>().append({.id = 1, .liik = "Preemia", .arvelt = 1});
    company.table<Tasud>().append({.ik = 1, .liik = 1, .summa = 1000});
    company.table<Tariif>().modifyAll([](Tariif& row) { row.ytasud = 1000; });

    // Paid to the account of the personnel card alone, and then with the older link as well.
    for (const int link : {0, 1}) {
        company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [&](Kaader& row) { row.palgaarve = link; });
        EXPECT_THAT(payOrders(company),
                    ElementsAre(AllOf(testing::Field(&MKorr::s_a_arve, "221001"), testing::Field(&MKorr::summa, 740))));
        const auto rows = transfers(company, company.table<Tariif>().all(), {.deductions = false});
        EXPECT_THAT(brief(rows), ElementsAre("Mari Saar 500", "Mari Saar 6000"));
        EXPECT_EQ(monthOrders(company, 0).back().summa, 6000);
    }

    // Paid in cash, the whole net is on the cash sheet, so no pay goes to the older link's account.
    company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [](Kaader& row) { row.pkonto = 0; });
    EXPECT_THAT(payOrders(company), IsEmpty());
    EXPECT_THAT(transfersByAccount(company, company.table<Tariif>().all(), {.deductions = false}), IsEmpty());
    company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [](Kaader& row) { row.pkonto = 221001; });

    // The orders by pay type send a part of the net that the month's orders send whole: either one asks after the
    // other, naming what the first one carried, and "Ei" leaves all as it was.
    const auto byPayType = [&] {
        return sendPayOrders(company, "tasud.txt",
                             [&](const auto& orders) { return hanskorr(company, orders, "tasud.txt"); });
    };
    ASSERT_TRUE(byPayType().written);
    const auto before = filesOf(company);
    user.answers = {2, 2};
    EXPECT_FALSE(byPayType().written);
    EXPECT_THAT(user.heard.back(), Has("Mari Saar, palk (failis tasud.txt)  740,00\nKokku  740,00"));
    EXPECT_FALSE(sendOrders(company, monthOrders(company, 0), carriedByOrders(company), [&](const auto& orders) {
                     return hanskorr(company, orders, "hansa.txt");
                 }).written);
    EXPECT_THAT(user.heard.back(), Has("Mari Saar, palk (failis tasud.txt)  740,00\nKokku  740,00"));
    EXPECT_EQ(changedSince(company, before), QStringList{});
}

// A deduction passed on from a pay that has not been calculated would send unconfirmed money to the recipient.
TEST_F(TransfersTest, AnUncalculatedDebtorWithoutAccountStopsTheTransfers)
{
    company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [](Kaader& row) { row.pkonto = 0; });
    EXPECT_THAT(transfersRefusal(company), Has("1 inimesele pole jooksval kuul tasu arvestatud. "));
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    EXPECT_EQ(transfersRefusal(company), "");
}

TEST_F(TransfersTest, TheUhispankFileIsExactAndNeverCutsAnAccount)
{
    const TransferPayment payment{today(), "palk.txt", 1234, "401", "10002003"};
    std::vector<Ykandele> rows{{.nimi = "Mari Saar", .pkood = 767, .konto = 221001, .summa = 1.5_n},
                               {.pkood = 401, .konto = 123456789012345, .summa = 2.25_n}};
    EXPECT_THAT(writeTransfers(company, payment, rows).message, Has("ei mahu"));
    EXPECT_EQ(company.settings<Firma>().firma_arve, "");

    rows[1].konto = 101002;
    EXPECT_THAT(writeTransfers(company, payment, rows).message, Has("palk.txt 2 rida"));
    EXPECT_THAT(lines("palk.txt"),
                ElementsAre("            310304",
                            "401767   23410002003      221001                 150" + padRight("Kask OÜ", 20) +
                                "10123456   " + padRight("Mari Saar", 26) + padRight("Töötasu", 50),
                            SizeIs(159), "999401         375"));
    EXPECT_EQ(lines("palk.txt")[1].indexOf("Töötasu"), 109);
    EXPECT_EQ(newTransferPayment(company).account, "10002003");
}

TEST_F(TransfersTest, AFileThatIsNotWrittenDrawsNoNumberAndMarksNothing)
{
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 300});
    const auto calculations = company.table<Tariif>().all();
    const Carried ordered = carriedByOrders(company);
    const auto send = [&](const QString& file) {
        return sendOrders(company, monthOrders(company, 0), ordered,
                          [&](const std::vector<MKorr>& orders) { return hanskorr(company, orders, file); });
    };
    const auto before = filesOf(company);
    for (const QString file : {"", "puudub/hansa.txt"})
        EXPECT_FALSE(send(file).written) << file.toStdString();
    EXPECT_FALSE(sendOrders(company, monthOrders(company, 0), ordered, [&](const auto& orders) {
                     return yhiskorr(company, orders, "puudub");
                 }).written);
    EXPECT_FALSE(sendOrders(company, monthOrders(company, 0), {}, [&](const auto& orders) {
                     return teexml(company, {.file = "palk", .kuupv = today(), .pnk = "742"}, orders);
                 }).written);
    EXPECT_FALSE(writeTransfers(company, {today(), "puudub/palk.txt", 1, "401", "10002003"},
                                transfers(company, calculations, {}), transferred(company, calculations, {}))
                     .written);
    EXPECT_EQ(changedSince(company, before), QStringList{});

    ASSERT_TRUE(send("hansa.txt").written);
    EXPECT_EQ(counter(company, "maksekorraldus"), 4) << "the next number after the file's three";
    EXPECT_TRUE(company.table<Avanss>().lookUp(&Avanss::summa, 300).saadetud);
    EXPECT_THAT(sentWages(company), ElementsAre(1));
}

// Whichever write fails, of the file, of its marks, of the commit or of its naming, and whether the user then gives up
// or the error goes on: a file on disk has its marks, no draft is left, and with neither the next file is the first
// one over again, with the same numbers and no question.
TEST_F(TransfersTest, AFileIsOnDiskOnlyWithItsMarksInEveryFormat)
{
    company.table<Kinnip>().modifyAll([id = 0](Kinnip& row) mutable { row.id = ++id; });
    const auto calculations = company.table<Tariif>().all();
    const auto orders = [&](const std::function<Outcome(const std::vector<MKorr>&)>& write) {
        return [&, write] { return sendOrders(company, monthOrders(company, 0), carriedByOrders(company), write); };
    };
    const std::vector<std::pair<QString, std::function<Outcome()>>> formats{
        {"hansa.txt", orders([&](const auto& numbered) { return hanskorr(company, numbered, "hansa.txt"); })},
        {"import.imp", orders([&](const auto& numbered) { return yhiskorr(company, numbered, "."); })},
        {"palk.xml", orders([&](const auto& numbered) {
             return teexml(company, {.file = "palk", .kuupv = today(), .pnk = "767"}, numbered);
         })},
        {"palk.txt", [&] {
             return writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"},
                                   transfers(company, calculations, {}), transferred(company, calculations, {}));
         }}};
    const FolderBytes unsent = filesOf(company);
    for (const auto& [file, send] : formats) {
        // The store's own leftovers of a failed write are swept at the next opening; a bank file's draft never is.
        const auto drafts = [&] { return QDir(company.folder().path()).entryList({file + ".*.new"}, QDir::Files); };
        const auto changed = [&](const FolderBytes& since) {
            return changedSince(company, since).filter(QRegularExpression(R"(^(?!.*\.was$))"));
        };
        const QString path = company.folder().pathOf(file);
        ASSERT_TRUE(send().written) << file.toStdString();
        const QByteArray first = storage::readFile(path);
        const FolderBytes sent = filesOf(company);
        bool reached = true;
        for (int nth = 1; reached; ++nth)
            for (const bool givenUp : {true, false}) {
                const std::string name = file.toStdString() + " write " + std::to_string(nth);
                restoreFiles(company, unsent);
                user.heard.clear();
                // "Katkestada" at the error, or no answer at all, so that the error itself goes on.
                user.answers = givenUp ? std::deque<int>{2} : std::deque<int>{};
                reached = failAtWrite(nth, Failure::Once, [&] { send(); });
                user.answers.clear();
                EXPECT_THAT(drafts(), IsEmpty()) << name;
                const bool marked = !sentWages(company).empty();
                if (QFileInfo::exists(path)) {
                    EXPECT_EQ(changed(sent), QStringList{}) << name << ": a file without all its marks";
                } else if (marked) {
                    EXPECT_THAT(user.heard, testing::Contains(Has("ei saanud salvestada"))) << name;
                } else {
                    EXPECT_EQ(changed(unsent), QStringList{}) << name;
                    ASSERT_TRUE(send().written) << name;
                    EXPECT_EQ(storage::readFile(path), first) << name;
                    EXPECT_EQ(changed(sent), QStringList{}) << name;
                }
            }
        restoreFiles(company, unsent);
    }
}

// "Jah" to paying again must not be followed by a file that cannot be made: the file's own checks come first.
TEST_F(TransfersTest, ASecondFileIsCheckedBeforeTheQuestion)
{
    const auto calculations = company.table<Tariif>().all();
    const auto telehansa = [&](const QString& file) {
        return sendOrders(company, monthOrders(company, 0), carriedByOrders(company),
                          [&](const auto& orders) { return hanskorr(company, orders, file); });
    };
    ASSERT_TRUE(telehansa("hansa.txt").written);
    const auto before = filesOf(company);
    EXPECT_EQ(telehansa("").message, "Telehansa faili nimi on parameetrites määramata.");
    EXPECT_THAT(telehansa("puudub/hansa.txt").message, Has("Ei suuda luua faili"));
    EXPECT_THAT(sendOrders(company, monthOrders(company, 0), carriedByOrders(company),
                           [&](const auto& orders) { return yhiskorr(company, orders, ""); })
                    .message,
                Has("Faili asukoht on parameetrites määramata."));
    EXPECT_EQ(sendOrders(company, monthOrders(company, 0), carriedByOrders(company),
                         [&](const auto& orders) {
                             return teexml(company, {.file = "palk", .kuupv = today(), .pnk = "742"}, orders);
                         })
                  .message,
              "Sellesse panka makseid pole!");
    EXPECT_THAT(writeTransfers(company, {today(), "puudub/palk.txt", 1, "401", "10002003"},
                               transfers(company, calculations, {}), transferred(company, calculations, {}))
                    .message,
                Has("ei saa teha faili"));
    EXPECT_THAT(user.heard, IsEmpty());
    EXPECT_EQ(changedSince(company, before), QStringList{});
    user.answers = {1};
    EXPECT_TRUE(telehansa("hansa.txt").written);
    EXPECT_THAT(user.heard, ElementsAre(Has("Kas saata need uuesti?")));
}

// A lost file can be sent again, but a second file never pays again without a word.
TEST_F(TransfersTest, ASecondFileAsksBeforeItPaysAgain)
{
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 300});
    company.table<Kinnip>().modifyAll([id = 0](Kinnip& row) mutable { row.id = ++id; });
    const auto calculations = company.table<Tariif>().all();
    const auto telehansa = [&] {
        return sendOrders(company, monthOrders(company, 0), carriedByOrders(company),
                          [&](const auto& orders) { return hanskorr(company, orders, "hansa.txt"); });
    };
    const auto uhispank = [&](const TransferChoice& choice) {
        return writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"},
                              transfers(company, calculations, choice), transferred(company, calculations, choice));
    };
    ASSERT_TRUE(telehansa().written);
    EXPECT_THAT(user.heard, IsEmpty());

    const auto before = filesOf(company);
    user.answers = {2, 2, 2, 2};
    EXPECT_FALSE(uhispank({}).written);
    // The 500 of April went in no file yet.
    EXPECT_EQ(user.heard.back(), "Need väljamaksed on juba varasemas failis panka saadetud:\nMari Saar  300,00\nMari "
                                 "Saar, palk  6000,00\nAnu Tamm, kinnipidamine  740,00\nKokku  7040,00\n\nKas "
                                 "saata need uuesti?");
    EXPECT_FALSE(uhispank({.deductions = false, .interimPayouts = false}).written);
    EXPECT_THAT(user.heard.back(), Has("Saar, palk  6000,00\nKokku  6000,00"));
    EXPECT_FALSE(uhispank({.interimPayouts = false, .wages = false}).written);
    EXPECT_THAT(user.heard.back(), Has("Tamm, kinnipidamine  740,00\nKokku  740,00"));
    EXPECT_FALSE(telehansa().written);
    EXPECT_EQ(changedSince(company, before), QStringList{});

    user.answers = {1};
    EXPECT_TRUE(uhispank({}).written);
    EXPECT_THAT(lines("palk.txt"), testing::Contains(Has("Mari Saar")));
    EXPECT_THAT(user.answers, IsEmpty());
}

// What left the company for a person, by bank or on the cash sheet, is paid by no other file or sheet, whatever happens
// to the person's account in between; the question before a second file states what the first one carried.
TEST_F(TransfersTest, AWageLeavesOnceByBankOrInCash)
{
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 300});
    company.table<Kinnip>().modifyAll([id = 0](Kinnip& row) mutable { row.id = ++id; });
    const auto account = [&](qint64 number) {
        company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [&](Kaader& row) { row.pkonto = number; });
    };
    const auto cashSheet = [&] { return reports::cashRows(company, {}).rows; };
    // A net that is not calculated with the present inputs is paid by no sheet, as by no file.
    account(0);
    EXPECT_THAT(reports::cashRows(company, {}).refusal, Has("Väljamaksulehte ei saa teha!"));
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    const auto calculations = company.table<Tariif>().all();

    // Paid on the cash sheet without an account, and given one afterwards: only the maintenance is still owed.
    ASSERT_THAT(cashSheet(), ElementsAre(testing::Field(&Tariif::ik, 1)));
    reports::markPaidInCash(company, cashSheet(), {2004, 3, 31});
    account(221001);
    EXPECT_THAT(brief(transfers(company, calculations, {})), ElementsAre("Anu Tamm 740"));
    EXPECT_THAT(monthOrders(company, 0), ElementsAre(testing::Field(&MKorr::summa, 740)));
    Carried carried = carriedByOrders(company);
    EXPECT_THAT(carried.wages, IsEmpty());
    EXPECT_THAT(carried.payouts, IsEmpty());
    carried.file = "hansa.txt";
    EXPECT_THAT(sendOrders(company, monthOrders(company, 0), carried,
                           [&](const auto& orders) { return hanskorr(company, orders, "hansa.txt"); })
                    .message,
                Has("Sularahas välja makstuna jäeti failist välja:\nMari Saar  6000,00"));
    // A calculation that clears the stamp leaves the record.
    company.table<Tariif>().modifyAll([](Tariif& row) { row.v_makstud = {}; });
    EXPECT_THAT(carriedByOrders(company).wages, IsEmpty());

    // Sent by a file, and then without an account: on no cash sheet.
    company.transact([&] { company.save(SentToBank{}); });
    Carried sent = carriedByOrders(company);
    sent.file = "hansa.txt";
    ASSERT_TRUE(sendOrders(company, monthOrders(company, 0), sent, [&](const auto& orders) {
                    return hanskorr(company, orders, "hansa.txt");
                }).written);
    account(0);
    EXPECT_THAT(cashSheet(), IsEmpty());
    EXPECT_EQ(reports::netPayouts(company).at(1).toBank, 6000);

    // The next file states the amounts that the first one carried, though the table says otherwise now.
    account(221001);
    company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = 6100; });
    user.answers = {2};
    EXPECT_FALSE(writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"},
                                transfers(company, calculations, {.deductions = false, .interimPayouts = false}),
                                transferred(company, calculations, {.deductions = false, .interimPayouts = false}))
                     .written);
    EXPECT_THAT(user.heard.back(), Has("Mari Saar, palk (failis hansa.txt)  6000,00\nKokku  6000,00"));
}

/// Mari owes 350 to the bailiff Kask, payee 15 of the register of payees, whose number a newcomer was given as well.
class PayeeTest : public TransfersTest {
protected:
    PayeeTest()
    {
        company.table<Kpliik>().append({{}, 2, "Täitemenetlus"});
        company.table<Kellele>().append(
            {.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
        company.table<Ik>().append({.ik = 15, .pnimi = "Uus", .enimi = "Olev"});
        company.table<Kaader>().append({.ik = 15, .pank = 401, .pkonto = 101555, .pomanik = "Olev Uus"});
        company.table<Kinnip>().append({.ik = 1, .kpkood = 2, .kellele = 15, .kpsumma = 350});
        company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    }
};

TEST_F(PayeeTest, APayeeIsPaidToItsOwnAccountByEveryFile)
{
    const auto all = company.table<Tariif>().all();
    const auto rows = transfers(company, all, {});
    EXPECT_THAT(brief(rows), ElementsAre("Anu Tamm 740", "Kohtutäitur Kask 350", "Mari Saar 500", "Mari Saar 6000"));
    EXPECT_EQ(rows[1].konto, 221020304050);
    EXPECT_THAT(brief(transfers(company, all, {.bank = 401})), ElementsAre("Anu Tamm 740"));

    const auto orders = monthOrders(company, 0);
    EXPECT_THAT(orders,
                testing::Contains(AllOf(testing::Field(&MKorr::saajanimi, "Kohtutäitur Kask"),
                                        testing::Field(&MKorr::s_a_arve, "221020304050"),
                                        testing::Field(&MKorr::s_pankood, "767"), testing::Field(&MKorr::summa, 350))));
    EXPECT_THAT(orders, Not(testing::Contains(testing::Field(&MKorr::saajanimi, "Olev Uus"))));

    // Each file's total is what is owed to those that it pays.
    ASSERT_TRUE(writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"}, rows).written);
    EXPECT_EQ(lines("palk.txt").back(), "999401      759000");
    ASSERT_TRUE(sendOrders(company, orders, {}, [&](const auto& numbered) {
                    return teexml(company, {.file = "palk", .kuupv = today(), .pnk = "767"}, numbered);
                }).written);
    EXPECT_THAT(lines("palk.xml"), testing::Contains(Has("<kogusumma>6350")));
    EXPECT_THAT(lines("palk.xml"), testing::Contains(Has("Kohtutäitur Kask")));
}

TEST_F(PayeeTest, TheNewcomerWithThePayeesNumberIsOwedNothing)
{
    const payout::Books books(company);
    EXPECT_THAT(books.accrualsOf(15).received, IsEmpty());
    EXPECT_THAT(books.accrualsOf(2).received, SizeIs(2)) << "Anu, who is no payee, still takes her number";
    company.table<Kaader>().modifyWhere(&Kaader::ik, 15, [](Kaader& row) { row.saab_kp = true; });
    EXPECT_THAT(payout::Books(company).accrualsOf(15).received, SizeIs(1)) << "a marked recipient goes first";

    company.table<Kaader>().modifyWhere(&Kaader::ik, 15, [](Kaader& row) { row.saab_kp = false; });
    const auto analysis = reports::kinniaru(company, reports::DeductionOrder::ByType);
    EXPECT_THAT(analysis, testing::Contains(AllOf(testing::Field(&reports::Kinniaru::kinnnimi, "Täitemenetlus"),
                                                  testing::Field(&reports::Kinniaru::kellele, "Kohtutäitur Kask"))));
}

TEST_F(PayeeTest, APayeeWithoutAnAccountStopsTheFilesNamed)
{
    EXPECT_EQ(transfersRefusal(company), "");
    company.table<Kellele>().modifyAll([](Kellele& row) { row.arvenr = ""; });
    EXPECT_EQ(transfersRefusal(company),
              "Neil kinnipidamiste saajatel pole pangakontot:\nKohtutäitur Kask\n\nÜlekandeid ei saa teha!");
    company.table<Kellele>().modifyAll([](Kellele& row) { std::tie(row.arvenr, row.pank) = std::tuple("2210", 0); });
    EXPECT_THAT(transfersRefusal(company), Has("pole pangakontot:\nKohtutäitur Kask"));
    company.table<Kellele>().clear();
    company.table<Ik>().modifyWhere(&Ik::ik, 15, [](Ik& row) { row.ik = 16; });
    EXPECT_THAT(transfersRefusal(company), Has("pole pangakontot:\nnr 15"));
    company.table<Kinnip>().modifyWhere(&Kinnip::kellele, 15, [](Kinnip& row) { row.arvele = 1; });
    EXPECT_THAT(transfersRefusal(company), Has("pole pangakontot:\nnr 15"));
}

// The payees are owed what was withheld whatever the debtor keeps of the pay. A net below zero did not cover what was
// withheld, so no file sends its deductions, and each file names them as it names the wage.
TEST_F(PayeeTest, DeductionsArePassedOnUnlessTheNetIsBelowZero)
{
    company.table<Kinnip>().modifyAll([id = 0](Kinnip& row) mutable { row.id = ++id; });
    company.table<Avanss>().append({.ik = 1, .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 300});
    const auto ordered = [&] {
        QStringList shown;
        for (const MKorr& order : monthOrders(company, 0))
            shown << order.saajanimi + ' ' + order.summa.toShortString();
        return shown;
    };
    const auto uhispank = [&] {
        const auto all = company.table<Tariif>().all();
        return writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"}, transfers(company, all, {}),
                              transferred(company, all, {}));
    };
    const auto telehansa = [&] {
        return sendOrders(company, monthOrders(company, 0), carriedByOrders(company),
                          [&](const auto& orders) { return hanskorr(company, orders, "hansa.txt"); });
    };

    company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = 0; });
    const auto all = company.table<Tariif>().all();
    EXPECT_THAT(brief(transfers(company, all, {})),
                ElementsAre("Anu Tamm 740", "Kohtutäitur Kask 350", "Mari Saar 500", "Mari Saar 300"));
    EXPECT_THAT(ordered(), testing::UnorderedElementsAre("Anu Tamm 740", "Kohtutäitur Kask 350", "Mari Saar 300"));
    EXPECT_THAT(carriedByOrders(company).deductions, SizeIs(2));
    EXPECT_THAT(transferred(company, all, {}).deductions, SizeIs(2));
    EXPECT_THAT(deductionsLeftOut(company, all), IsEmpty());

    company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = -338; });
    EXPECT_THAT(ordered(), testing::UnorderedElementsAre("Mari Saar 300", "Mari Saar -338"));
    const QString named = "Negatiivse netopalga tõttu jäeti failist välja kinnipidamised:\nAnu Tamm (Mari Saar)  "
                          "740,00\nKohtutäitur Kask (Mari Saar)  350,00";
    const Outcome orders = telehansa();
    EXPECT_TRUE(orders.written);
    EXPECT_TRUE(orders.asNotice);
    EXPECT_THAT(orders.message, AllOf(Has("Mari Saar  -338,00"), Has(named)));
    EXPECT_THAT(lines("hansa.txt"), ElementsAre(Has("Mari Saar")));
    user.answers = {1};
    EXPECT_THAT(uhispank().message, AllOf(Has("palk.txt 2 rida"), Has(named)));
    EXPECT_THAT(deductionsLeftOut(company, company.table<Tariif>().all(), 401), SizeIs(1));

    // The printed sheet names them too, below the transfers that it does show.
    const auto below = company.table<Tariif>().all();
    const printing::Report sheet =
        transferSheet(company, {}, transfers(company, below, {}), transferred(company, below, {}).deductionsLeftOut);
    QStringList printed;
    for (const printing::Line& line : sheet.lines())
        for (const printing::Cell& cell : line.cells)
            printed << cell.text;
    EXPECT_THAT(printed.join(u'\n'), Has(QString(named).replace("failist", "ülekannetest")));
}

// One who receives deductions is paid only to an account, as a payee is: without one, the files stop and name them.
TEST_F(PayeeTest, ARecipientWithoutAnAccountStopsTheFilesWhateverItsKind)
{
    company.table<Kinnip>().append({.ik = 1, .kpkood = 2, .kellele = 16, .kpsumma = 20});
    company.table<Ik>().append({.ik = 16, .pnimi = "Vaher", .enimi = "Ene"});
    company.table<Kaader>().append({.ik = 16, .saab_kp = true});
    EXPECT_EQ(transfersRefusal(company),
              "Neil kinnipidamiste saajatel pole pangakontot:\nEne Vaher\n\nÜlekandeid ei saa teha!");
    // Anu is not marked, and takes her number as no payee has it.
    company.table<Kaader>().modifyWhere(&Kaader::ik, 16,
                                        [](Kaader& row) { std::tie(row.pank, row.pkonto) = std::tuple(767, 221777); });
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.pkonto = 0; });
    EXPECT_THAT(transfersRefusal(company), Has("pole pangakontot:\nAnu Tamm"));
    // An older link of the deduction to an account is read by the sheet by account alone: the sheet and the orders
    // of the menus would send her nothing of the 1000 withheld for her, so they stop all the same.
    company.table<Kinnip>().modifyWhere(&Kinnip::kellele, 2, [](Kinnip& row) { row.arvele = 1; });
    const auto calculations = company.table<Tariif>().all();
    EXPECT_THAT(brief(transfers(company, calculations, {.interimPayouts = false, .wages = false})),
                ElementsAre("Kohtutäitur Kask 350", "Ene Vaher 20"));
    EXPECT_THAT(transfersRefusal(company), Has("pole pangakontot:\nAnu Tamm"));
}

/// A generated accrual-model month, in which a bailiff, a payee of the register of payees, collects a debt from a pay.
class GeneratedMonthTest : public testing::Test {
protected:
    GeneratedMonthTest()
    {
        QDir(directory.path()).mkdir("firma");
        tools::generateCompany(company, {.persons = 45, .accrualMonths = 1});
    }

    QTemporaryDir directory{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{directory.path(), user};
    Company company{installation, "firma", "Näidis OÜ", 1};
};

TEST_F(GeneratedMonthTest, TheBailiffIsPaidByEveryFileAndASecondFileAsksFirst)
{
    const int bailiff = company.table<Kellele>().all().front().kellele;
    const auto calculations = company.table<Tariif>().all();
    const Number owed = sum(withheldDeductions(company, calculations), [&](const Kinnip& deduction) {
        return deduction.kellele == bailiff ? deduction.kpsumma : 0;
    });
    ASSERT_GT(owed, 0);
    const auto toBailiff = [](const auto& rows, auto account, auto amount, auto number) {
        return sum(rows, [&](const auto& row) { return row.*account == number ? row.*amount : 0; });
    };
    const auto rows = transfers(company, calculations, {});
    EXPECT_EQ(toBailiff(rows, &Ykandele::konto, &Ykandele::summa, 221020304050), owed);
    EXPECT_EQ(toBailiff(monthOrders(company, 1), &MKorr::s_a_arve, &MKorr::summa, "221020304050"), owed);
    // A newcomer who was given the bailiff's number is owed nothing.
    company.table<Ik>().append({.ik = bailiff, .pnimi = "Uus", .enimi = "Olev"});
    EXPECT_THAT(payout::Books(company).accrualsOf(bailiff).received, IsEmpty());
    EXPECT_EQ(toBailiff(transfers(company, calculations, {}), &Ykandele::konto, &Ykandele::summa, 221020304050), owed);

    const auto payouts = orderedPayouts(company);
    ASSERT_THAT(payouts, Not(IsEmpty()));
    ASSERT_TRUE(sendOrders(company, monthOrders(company, 1), carriedByOrders(company), [&](const auto& orders) {
                    return hanskorr(company, orders, "hansa.txt");
                }).written);
    const auto before = filesOf(company);
    user.answers = {2};
    EXPECT_FALSE(writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"}, rows,
                                transferred(company, calculations, {}))
                     .written);
    // The question names the first ones and counts the rest, the bailiff's among them, into the sum of all.
    const Carried again = transferred(company, calculations, {});
    const auto second = [](const auto& entry) { return entry.second; };
    const Number total = sum(again.payouts, &Avanss::summa) + sum(again.wages, second) + sum(again.deductions, second);
    EXPECT_THAT(user.heard.back(), AllOf(Has("\nning veel "), Has("Kokku  " + total.toString(2, u','))));
    EXPECT_EQ(changedSince(company, before), QStringList{});

    // "Jah" sends again, as for a lost file; the file pays what the sheet shows, and the ledger still balances.
    user.answers = {1};
    ASSERT_TRUE(writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"}, rows,
                               transferred(company, calculations, {}))
                    .written);
    const Number paid = sum(filtered(rows, [](const Ykandele& row) { return isPayable(row.summa); }), &Ykandele::summa);
    EXPECT_TRUE(storage::readFile(company.folder().pathOf("palk.txt"))
                    .endsWith(("999401" + padLeft(cents(paid), 12) + "\r\n").toLatin1()));
    const auto postings = moodusta(company);
    EXPECT_EQ(sum(postings, &Kanne::deebet), sum(postings, &Kanne::kreedit));
}

// When the bailiff's share takes the whole of the debtor's net, the bailiff is still paid, and the books still balance.
TEST_F(GeneratedMonthTest, TheBailiffIsPaidWhenTheDebtorKeepsNothing)
{
    const Kellele bailiff = company.table<Kellele>().all().front();
    const auto debts = company.table<Kinnip>().where(&Kinnip::kellele, bailiff.kellele);
    ASSERT_THAT(debts, Not(IsEmpty()));
    const Number owed = sum(withheldDeductions(company, company.table<Tariif>().all()), [&](const Kinnip& deduction) {
        return deduction.kellele == bailiff.kellele ? deduction.kpsumma : 0;
    });
    ASSERT_GT(owed, 0);
    company.table<Tariif>().modifyWhere(&Tariif::ik, debts.front().ik, [](Tariif& row) { row.palk_sum = 0; });
    const auto calculations = company.table<Tariif>().all();
    EXPECT_EQ(transfersRefusal(company), "");
    EXPECT_EQ(sum(transfers(company, calculations, {}),
                  [](const Ykandele& row) { return row.konto == 221020304050 ? row.summa : 0; }),
              owed);
    EXPECT_EQ(sum(monthOrders(company, 1),
                  [](const MKorr& order) { return order.s_a_arve == "221020304050" ? order.summa : 0; }),
              owed);
    const auto postings = moodusta(company);
    EXPECT_EQ(sum(postings, &Kanne::deebet), sum(postings, &Kanne::kreedit));
}

} // namespace

} // namespace tolvik::bank
