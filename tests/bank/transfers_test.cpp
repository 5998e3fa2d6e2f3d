#include "bank/accrual_orders.h"
#include "bank/orders.h"
#include "bank/transfers.h"
#include "bank/xml_export.h"
#include "base/code_page.h"
#include "company/ids.h"
#include "records/tables.h"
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
    EXPECT_EQ(transfersRefusal(company),
              "Nende isikute pank puudub pankade registrist:\nMari Saar\n\nÜlekandeid ei saa teha!");
}

TEST_F(TransfersTest, MaintenanceIsOrderedNetOfTaxAndTeleteenusKeepsEarlierOrders)
{
    const auto orders = monthOrders(company, 0);
    ASSERT_THAT(orders, SizeIs(2));
    EXPECT_EQ(orders[0].tekst2, "MÄRTS     Elatis");
    EXPECT_EQ(orders[1].summa, 6000);

    EXPECT_FALSE(yhiskorr(company, orders, "puudub").written);
    yhiskorr(company, orders, ".");
    yhiskorr(company, orders, ".");
    const QStringList file = lines("import.imp");
    EXPECT_THAT(file, SizeIs(4 * 21));
    EXPECT_EQ(file.mid(42, 21).join(u'|'),
              "**M1|19|1|74000|EEK|Kask OÜ||10123456|Kask OÜ||Anu Tamm|0|0||101002|401|Ühispank|310304|||");
}

TEST_F(TransfersTest, ANegativeWageGoesIntoNoBankFileAndIsNamed)
{
    company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = -338; });
    const auto orders = monthOrders(company, 0);
    ASSERT_THAT(orders, SizeIs(2));
    // Numbers go to the orders that are written, so that the bank sees no gap.
    EXPECT_THAT((std::array{orders[0].number, orders[1].number}), ElementsAre(1, 0));
    EXPECT_EQ(counter(company, "maksekorraldus"), 2);
    const QString named = "Negatiivse summa tõttu jäeti failist välja:\nMari Saar  -338,00";
    const Outcome telehansa = hanskorr(company, orders, "hansa.txt");
    EXPECT_THAT(telehansa.message, Has("tehti 1 maksekorraldust. \nFail on hansa.txt\n\n" + named));
    EXPECT_THAT(lines("hansa.txt"), ElementsAre(Has("Anu Tamm")));
    EXPECT_THAT(yhiskorr(company, orders, ".").message, Has(named));
    EXPECT_THAT(lines("import.imp"), SizeIs(21));
    const Outcome xml = teexml(company, {.file = "palk", .kuupv = today(), .pnk = "767"}, orders);
    EXPECT_EQ(xml.message, "Sellesse panka makseid pole!");

    const auto rows = transfers(company, company.table<Tariif>().all(), {});
    EXPECT_THAT(brief(rows), ElementsAre("Anu Tamm 740", "Mari Saar 500", "Mari Saar -338"));
    EXPECT_THAT(writeTransfers(company, {today(), "palk.txt", 1, "401", "10002003"}, rows).message,
                Has("palk.txt 2 rida\n\nNegatiivse summa tõttu jäeti failist välja:\nMari Saar  -338,00"));
    EXPECT_THAT(lines("palk.txt"), ElementsAre(testing::_, testing::_, testing::_, "999401      124000"));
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

    markSent(company, orderedPayouts(company));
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

} // namespace

} // namespace tolvik::bank
