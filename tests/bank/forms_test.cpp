/*
 * Plays a user in the bank forms and checks both what the forms show and what they leave in
 * tables, settings, counters and files. Each open() runs one program with a callback that fills
 * fields, presses keys and answers messages; what was stored is mostly checked after the callback,
 * or by opening the form again. BankFormTest uses the default company, while AccrualBankFormTest
 * adds sample staff already marked as calculated, because the transfer forms refuse to work while
 * anyone is uncalculated.
 */
#include "bank/accrual_orders.h"
#include "bank/forms/programs.h"
#include "bank/orders.h"
#include "bank/transfers.h"
#include "base/code_page.h"
#include "company/ids.h"
#include "company/posting_accounts.h"
#include "records/tables.h"
#include "registers/forms/programs.h"
#include "storage/file.h"
#include "support/support.h"

#include <QFile>
#include <QScreen>

namespace tolvik::bank {
namespace {

using BankFormTest = ScreenTest;

TEST_F(BankFormTest, ASheetIsSentAndThePayerAccountIsKept)
{
    company.table<Vmleht>().append({.id = 1, .nimi = "3-1", .kuupaev = today(), .tyyp = SheetKind::AllBanks});
    // The cash sheet is there to be left out: the form lists only the sheet that goes to the
    // banks.
    company.table<Vmleht>().append({.id = 2, .nimi = "kassa", .kuupaev = today(), .tyyp = SheetKind::CashForAll});
    open(mmkor_a, [](Driver& ui) {
        EXPECT_THAT(ui.rows(), ElementsAre("3-1|31.03.2004||X|"));
        EXPECT_FALSE(ui.isEnabled("Alusta"));
        // Filling in the account alone is not enough, so F10 is answered with the message about
        // required fields until the output file is named too.
        ui.fill("Kantakse arvelt:", "221012345678");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Vajalikud väljad on täitmata!");
        // The name is given without an extension, and the form adds .txt.
        ui.fill("Väljundfail:", "palk");
        ui.press("F10");
        EXPECT_THAT(ui.answer("Tagasi"), Has("Fail on palk.txt"));
        // The mark has moved from the last column to the one before it, which is how the list
        // shows the sheet as sent.
        EXPECT_THAT(ui.rows(), ElementsAre("3-1|31.03.2004|X||"));
    });
    open(mmkor_a, [](Driver& ui) { EXPECT_EQ(ui.value("Kantakse arvelt:"), "221012345678"); });
    // The payer's account is stored once, as the row from which the second opening filled its
    // field.
    EXPECT_EQ(company.table<Pkontod>().count(), 1);
}

TEST_F(BankFormTest, PostingsFollowTheSettingsAndHansaNeedsEveryAccount)
{
    company.table<Konto>().append({{}, "2310", "Võlg töötajatele"});
    // The account chosen by keyboard and the percentage typed with a decimal comma must both reach
    // the saved settings, where 9,5 is read back as 9.5.
    open(k_seade, [](Driver& ui) {
        ui.selectRow("Palga võlg");
        ui.press("2 Return");
        ui.fill("Puhkusereservi osa palgakulust", "9,5");
        ui.press("F10");
    });
    EXPECT_EQ(KSeaded::load(company.folder())[Posting::WageDebt].konto, "2310");
    EXPECT_EQ(KSeaded::load(company.folder()).reservePercent, 9.5_n);

    // Only the wage debt has an account by now, so this export is refused. The other export, tried
    // next with the same settings, writes its file all the same.
    open(rp_kan, [](Driver& ui) {
        ui.click("Kanded Hansasse");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("määramata kontosid"));
        EXPECT_EQ(ui.title(), "");
    });
    open(rp_kan, [&](Driver& ui) {
        ui.click("Kanded Bilvora 5.5");
        ui.press("F10");
        ui.pickFile(sample.directory.path());
        EXPECT_THAT(ui.answer(), Has("tvrkanne.dbf"));
    });
    EXPECT_TRUE(QFile::exists(sample.directory.filePath("tvrkanne.dbf")));
}

TEST_F(BankFormTest, PostingsGoToAWorkbookThatGetsItsExtension)
{
    tools::addEmployee(company, "Saar", "Mari", 0);
    // The whole gross pay is also paid out, so the wage debt is credited with the full 1234.5.
    company.table<Pohip>().modifyAll([](Pohip& row) { row.brutopalk = row.makstud = 1234.5_n; });
    open(rp_kan, [&](Driver& ui) {
        ui.click("Exceli faili");
        ui.press("F10");
        ui.pickFile(sample.directory.filePath("marts"));
    });
    // Row 0 holds the headings and row 2 the second posting; the slice skips its account and
    // department, leaving description, debit, credit and group.
    EXPECT_EQ(python("import xlrd\ns = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                     "print(*s.row_values(0), *s.row_values(2)[2:])",
                     {sample.directory.filePath("marts.xls")}),
              "konto osakond kirjeldus deebet kreedit grupp Palga võlg 0.0 1234.5 1.0");
}

class AccrualBankFormTest : public ScreenTest {
protected:
    AccrualBankFormTest() : ScreenTest(false)
    {
        tools::addSampleStaff(company);
        // The forms take atd as the sign that a person is calculated, and palk_sum gives each of
        // them 100 to be paid.
        company.table<Tariif>().modifyAll([](Tariif& row) { std::tie(row.atd, row.palk_sum) = std::tuple(true, 100); });
    }
};

TEST_F(AccrualBankFormTest, OrdersGoToTheFileOfTheSettings)
{
    const int payee = filtered(company.table<Kaader>().all(), &Kaader::paidToBank).front().ik;
    // An interim payout beside the wages, so that the test can follow its saadetud mark through
    // refused, sent and repeated files.
    company.table<Avanss>().append({.ik = payee, .vmaks = company.month().lastDay(), .summa = 100});
    const auto sent = [&] {
        return std::ranges::count_if(company.table<Avanss>().all(), [](const Avanss& row) { return row.saadetud; });
    };
    open(m_korr, [&](Driver& ui) {
        ui.click("XML");
        EXPECT_FALSE(ui.isEnabled("Alustada"));
        ui.click("Telehansa (Hansapank)");
        // Orders from account 0, which the bank's program would not take.
        ui.click("Alustada");
        // The form refuses and stays open, as its title shows, so the user can still correct the
        // settings.
        EXPECT_EQ(ui.answer(), "Kantakse arvelt: konto on parameetrites määramata.");
        EXPECT_EQ(ui.title(), "Maksekorralduste tegemine");
    });
    company.table<Pomanik>().append({{}, 1, "Kask OÜ"});
    company.table<Pkontod>().append({{}, 1, 767, 221000111, 1});
    // The settings now lead to the account 221000111 at bank 767, but still name no file, so the
    // next attempt gets one step further before it is refused.
    company.save(Mkpara{.mkp_hbarve = 1});
    open(m_korr, [](Driver& ui) {
        ui.click("Alustada");
        EXPECT_EQ(ui.answer(), "Telehansa faili nimi on parameetrites määramata.");
        ui.click("Parameetrid");
        ui.fill("faili nimi", "hansa.txt");
        ui.click("Salvestada");
    });
    // The parameters were saved but no file was started, so the interim payout still waits to be
    // ordered.
    ASSERT_THAT(orderedPayouts(company), SizeIs(1));
    EXPECT_EQ(sent(), 0) << "a refused file sends nothing";
    open(m_korr, [](Driver& ui) {
        ui.click("Alustada");
        // Five orders are the four wage orders of the sample staff and the interim payout.
        EXPECT_EQ(ui.answer("Tagasi"), "Panka ülekandmiseks tehti 5 maksekorraldust. \nFail on hansa.txt");
        EXPECT_EQ(ui.title(), "");
    });
    EXPECT_THAT(CodePage::windows1252().decode(storage::readFile(company.folder().pathOf("hansa.txt"))).left(26),
                Has("MKU 1  767221000111"));
    EXPECT_EQ(sent(), 1);

    // A second file asks before it pays the interim payout again; "Ei" leaves everything as it was.
    const auto before = filesOf(company);
    open(m_korr, [&](Driver& ui) {
        ui.click("Alustada");
        EXPECT_THAT(ui.answer("Ei"), AllOf(Has("juba varasemas failis panka saadetud"), Has("Kokku  ")));
        EXPECT_EQ(ui.title(), "Maksekorralduste tegemine");
        EXPECT_EQ(changedSince(company, before), QStringList{});
        ui.click("Alustada");
        ui.answer("Jah");
        EXPECT_THAT(ui.answer("Tagasi"), Has("tehti 5 maksekorraldust"));
    });
    // The counter holds the next free number: 1 + 5 + 5 = 11, so the declined attempt used none.
    EXPECT_EQ(counter(company, "maksekorraldus"), 11) << "two files of five orders each";
}

// The XML file pays one bank's payees, and only its orders use up numbers of the counter, so that the bank sees no gap.
TEST_F(AccrualBankFormTest, TheXmlFileNumbersOnlyTheOrdersItCarries)
{
    // Two of the four orders go to bank 767. Gathering them here takes no numbers, or the counter
    // would end above 3.
    const auto toBank = monthOrders(company, 0, 767);
    ASSERT_THAT(toBank, SizeIs(2));
    ASSERT_THAT(monthOrders(company, 0), SizeIs(4));
    ASSERT_EQ(transfersRefusal(company), "");
    open(m_korr, [](Driver& ui) {
        ui.click("XML");
        ui.choose("Pank:", "767  Hansapank");
        ui.fill("Makse selgitus:", "Palk");
        ui.fill("Viitenumber:", "1");
        // The document number typed here does not move the counter, which goes from 1 to 3 for the
        // two orders carried.
        ui.fill("Maksedokumendi number:", "7");
        ui.fill("Väljund- fail:", "palk");
        ui.click("Alustada");
        EXPECT_THAT(ui.notice(), Has("palk.xml"));
    });
    EXPECT_EQ(counter(company, "maksekorraldus"), 3) << "the next number after the file's two";
    EXPECT_THAT(sentWages(company), SizeIs(2));
}

// A second file of a large staff asks within the screen, its buttons in reach, and still sums all that it pays again.
TEST_F(AccrualBankFormTest, TheQuestionOfASecondFileFitsTheScreen)
{
    for (int person = 0; person < 60; ++person) {
        const int ik = tools::addEmployee(company, "Saar", "Mari", 0);
        company.table<Kaader>().modifyWhere(&Kaader::ik, ik, [](Kaader& row) {
            std::tie(row.pank, row.pkonto, row.pomanik) = std::tuple(767, 221001, "Mari Saar");
        });
    }
    // The constructor marked only the sample staff, so the 60 persons added here must be marked as
    // calculated and given an amount too.
    company.table<Tariif>().modifyAll([](Tariif& row) { std::tie(row.atd, row.palk_sum) = std::tuple(true, 100); });
    company.table<Pangad>().append({{}, 767, "Hansapank"});
    company.table<Pomanik>().append({{}, 1, "Kask OÜ"});
    company.table<Pkontod>().append({{}, 1, 767, 221000111, 1});
    company.save(Mkpara{.mkp_hbfile = "hansa.txt", .mkp_hbarve = 1});
    // Taken before the first file is sent, because these are the payments that the question about
    // the second file has to sum up.
    const Carried carried = carriedByOrders(company);
    ASSERT_GT(carried.wages.size(), 60U);
    // The first file is sent past the form, so that the form's own attempt is already the second
    // one and brings up the question.
    ASSERT_TRUE(sendOrders(company, monthOrders(company, 1), carried, [&](const auto& orders) {
                    return hanskorr(company, orders, "hansa.txt");
                }).written);
    const Number total = sum(carried.wages, [](const auto& wage) { return wage.second; });
    open(m_korr, [&](Driver& ui) {
        ui.click("Alustada");
        ui.with([](QWidget& window) {
            EXPECT_LE(window.frameGeometry().height(), window.screen()->availableGeometry().height());
        });
        // The list of names is cut short with "ning veel", yet the total must be that of all
        // carried wages and not only of the persons shown.
        EXPECT_THAT(ui.answer("Ei"),
                    AllOf(Has("Mari Saar, palk  100,00\nning veel "), Has("Kokku  " + total.toString(2, u','))));
    });
}

// Persons whose bank is gone would drop out of the payment orders without a word.
TEST_F(AccrualBankFormTest, ABankThatPersonsArePaidThroughKeepsItsCode)
{
    const auto payees = [&] {
        QStringList names;
        for (const MKorr& order : monthOrders(company, 0))
            names << order.saajanimi;
        return names;
    };
    const QStringList before = payees();
    open(registers::pank_an, [](Driver& ui) {
        ui.press("F8");
        ui.fill("Kood:", "768");
        // The change is refused as soon as the field is filled, and the field goes back to the old
        // code.
        EXPECT_EQ(ui.answer(), "Panga koodi ei saa muuta, kuna ta on kasutusel isikuandmetes");
        EXPECT_EQ(ui.value("Kood:"), "767");
        ui.press("Esc Ctrl+T");
        EXPECT_EQ(ui.answer(), "Panka ei saa kustutada, kuna ta on isikuandmetes kasutusel.");
        EXPECT_THAT(ui.rows(), SizeIs(2));
    });
    // Four names are required first, since two empty lists would also be equal.
    EXPECT_THAT(before, SizeIs(4));
    EXPECT_EQ(payees(), before);
}

// The pay orders take their amounts from the calculation, as the wage files do, so they wait for it alike.
TEST_F(AccrualBankFormTest, AnUncalculatedPersonStopsEveryTransferForm)
{
    // Takes back the mark that the constructor set, which is all it takes for the three forms to
    // refuse on opening.
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = false; });
    for (const auto program : {m_korr, ykanleht, tasukorr})
        open(program, [](Driver& ui) { EXPECT_THAT(ui.answer(), Has("Ülekandeid ei saa teha!")); });
}

TEST_F(AccrualBankFormTest, TheTransferFileHoldsTheChosenDepartment)
{
    open(ykanleht, [](Driver& ui) {
        // Choosing to pay one department without naming it is refused; the form stays open, and
        // the same run goes on with a department whose file has three rows.
        ui.click("Ühe osakonna isikud");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("Vale osakond"));
        ui.choose("Osakond:", "TSEHH");
        ui.click("Elektroonne Ühispanga vorm");
        ui.click("Ühispanga andmed");
        ui.fill("Faili nimi:", "palk.txt");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("palk.txt 3 rida"));
        EXPECT_EQ(ui.title(), "Palkade ülekandeleht");
    });
}

} // namespace

} // namespace tolvik::bank
