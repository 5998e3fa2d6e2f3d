/*
 * Drives the accrual screens by keys, clicks and field labels, and checks what the user is told
 * against what the tables hold afterwards. The tests start from the sample staff in March 2004 and
 * often change tables directly, sometimes while a screen is open, to set up a state such as a
 * payment already sent. A recurring rule is that changing what a calculation has read clears that
 * person's calculated flag and nobody else's. Another is that money already passed on can't be
 * altered from a list, sheet or card.
 */
#include "accrual/calculation_table.h"
#include "accrual/deductions.h"
#include "accrual/forms/programs.h"
#include "company/settings.h"
#include "records/tables.h"
#include "storage/file.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

using testing::AllOf;
using testing::Each;

class AccrualFormTest : public ScreenTest {
protected:
    // Takes the accrual model, in which March's wage is paid in April and uses April's tax-free
    // amount.
    AccrualFormTest() : ScreenTest(false) { tools::addSampleStaff(company); }

    // Reads the stored flag, not the X on the screen, so it also serves after a screen has closed.
    bool isCalculated(int ik) { return company.table<Tariif>().lookUp(&Tariif::ik, ik).atd; }
};

TEST_F(AccrualFormTest, AnEmptyTableIsFilledCalculatedAndRefusesTooLargeADeduction)
{
    // With no rows of pay, opening the screen has to fill the table from the contracts.
    company.table<Tariif>().clear();
    // A contract that ended before March gets no row, which leaves five of the six sample
    // employees.
    company.table<Leping>().modifyWhere(&Leping::ik, 6, [](Leping& contract) { contract.lopp = {2004, 2, 29}; });
    open(tabelid, [&](Driver& ui) {
        ui.selectRow("Tamm");
        ui.press("Ctrl+F8");
        EXPECT_THAT(ui.rows(), AllOf(SizeIs(5), Each(Has("|X"))));
        // The month's tax-free amount, 1400, is used.
        EXPECT_EQ(ui.currentRow(), "Tamm, Jüri|23|8000,00|6106,00|X");

        ui.press("Return");
        ui.click("Maksuvabad summad");
        EXPECT_EQ(ui.value("Järgnev kuu"), "1400");
        // 400 less tax-free costs 104 more tax at 26 %, so the transfer falls from 6106 to 6002.
        ui.fill("Järgnev kuu", "1000");
        ui.press("F10 F10");
        EXPECT_THAT(ui.report(), Has("Maksuvaba summa (Aprill 2004) 1000"));
        ui.press("Esc F6");
        EXPECT_THAT(ui.report(), Has("Ülekanne hoiusele 6002,00"));
        ui.press("Esc");

        // The empty second argument says that no deduction was opened before, so this one is
        // stored as new. 9000 is more than the pay can bear.
        saveDeduction(company, {.ik = 2, .kpkood = 2, .kpsumma = 9000}, {});
        ui.press("Ctrl+F8");
        EXPECT_THAT(ui.answer(), Has("Väljamakse ületab arvestuse!"));
        // The refusal takes away the X but leaves the amounts of the last good calculation in the
        // row.
        EXPECT_EQ(ui.currentRow(), "Tamm, Jüri|23|8000,00|6002,00|");
        // A refused calculation has no slip: its transfer is in no bank file.
        for (const char* keys : {"Return F10", "F6"}) {
            // Neither way to the slip may leave the table while the calculation is refused.
            ui.press(keys);
            EXPECT_THAT(ui.answer(), Has("Väljamakse ületab arvestuse!")) << keys;
            EXPECT_EQ(ui.title(), "Palgaarvestuse tabel") << keys;
        }

        // The table has nothing to save; F10 closes it.
        EXPECT_FALSE(ui.isEnabled("Salvestada"));
        EXPECT_TRUE(ui.isEnabled("Palgalipik"));
        ui.press("F10");
        EXPECT_EQ(ui.title(), "");
    });
}

TEST_F(AccrualFormTest, TypedHoursSurviveARunForEverybody)
{
    // A salary of 6000 over a norm of 160 hours gives a rate of 37.50, and 120 hours at that rate
    // give 4500.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.kuupalk = 6000; });
    open(tabelid, [](Driver& ui) {
        ui.press("Return Tab 9 F5");
        EXPECT_EQ(ui.value("Põhitundide arv:"), "184,00");
        ui.fill("Normtundide arv:", "160");
        ui.fill("Põhitundide arv:", "120");
        EXPECT_EQ(ui.value("Tunnihinne:"), "37,50");
        EXPECT_EQ(ui.value("Brutopalk:"), "4500,00");
        // The run for everybody must use the stored 120 hours; working them out afresh would bring
        // back the full salary.
        ui.press("F10 Esc Ctrl+F8");
        EXPECT_THAT(ui.currentRow(), Has("|4500,00|"));

        ui.press("F12 Return F8 F10");
        EXPECT_EQ(ui.title(), "Palgaarvestuse tabel");
        ui.press("Esc");
        EXPECT_EQ(ui.title(), "");
    });
}

TEST_F(AccrualFormTest, SheetsAreMadeRenumberedAndPrinted)
{
    open([](Company& opened) { avanss(opened, "V"); },
         [&](Driver& ui) {
             for (const char* number : {"2", "1 0"}) {
                 // Types the number, the day 15 and then the amounts 1000 and 50 for the first two
                 // people. Those without an amount get no row, so two sheets make four rows.
                 ui.click("Koostada ühine leht");
                 ui.press(number + QString(" Return 1 5 Return 1 0 0 0 Return 5 0 F10"));
             }
             // Sheet numbers sort as text, which puts 10 before 2.
             EXPECT_THAT(ui.rows(), ElementsAre(Has("10   "), Has("(15.03.2004)")));
             EXPECT_EQ(company.table<Avanss>().count(), 4);

             // Tries to renumber sheet 10 to one that is taken, and then to a blank.
             for (const auto& [number, refusal] : {std::pair{"2", "juba olemas"}, {" ", "peavad olema täidetud"}}) {
                 ui.click("Vaadata olemasolevat lehte");
                 ui.fill("L E H T nr.", number);
                 ui.press("F6");
                 EXPECT_THAT(ui.answer(), Has(refusal));
             }
             ui.click("Koostada leht valitud isikutele");
             ui.press("3 Return 1 Return");
             // Nobody has been picked yet, so there is nothing to save.
             EXPECT_FALSE(ui.isEnabled("Salvestada"));
             ui.press("Down x F6 1 0 0 F10");
             EXPECT_THAT(ui.rows(), ElementsAre(Has("10   "), Has("2   "), Has("3   ")));

             ui.click("Vaadata olemasolevat lehte");
             // Person 1 is on this sheet already, and a second row for them is refused.
             ui.press("F6 Ctrl+N Return");
             EXPECT_EQ(ui.answer(), "Isik koodiga    1 on avatud lehel!");
             // Set by hand so that the flag is known to be on before the row is deleted; deleting
             // a payout changes what is left to pay.
             company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
             ui.press("Ctrl+T");
             EXPECT_FALSE(isCalculated(1));
         });
    open([](Company& opened) { av_leht(opened, "V"); },
         [](Driver& ui) {
             // The second sheet in text order is number 2, whose 1000 and 50 add up to 1050.
             ui.press("Down Return");
             ui.click("Alusta tükkimist");
             EXPECT_THAT(ui.report(), AllOf(Has("Väljamakse leht nr. 2"), Has("1050,00")));
         });
}

TEST_F(AccrualFormTest, ARowSentToTheBankKeepsItsAmount)
{
    open([](Company& opened) { avanss(opened, "V"); },
         [&](Driver& ui) {
             ui.click("Koostada ühine leht");
             ui.press("7 Return 1 5 Return 1 0 0 0 Return 5 0 F10");
             // Only the row of 1000 is marked as sent, behind the open screen. The row of 50 stays
             // free, to show that the refusal is for the row and not for the whole sheet.
             company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = row.summa == 1000; });
             // The same answer is expected whether the date, the row's existence or its amount is
             // touched.
             const QString told = "Väljamakse lehel 7 (15.03.2004, 1000,00) on juba panka saadetud.";
             ui.click("Vaadata olemasolevat lehte");
             ui.fill("Väljamakse kuupäev", "20");
             ui.press("F6");
             EXPECT_THAT(ui.answer(), Has(told));
             ui.click("Vaadata olemasolevat lehte");
             ui.press("F6");
             ui.press("Ctrl+T");
             EXPECT_THAT(ui.answer(), Has(told));
             ui.press("9 Return");
             EXPECT_THAT(ui.answer(), Has(told));
             // The unsent row can still be deleted, which leaves just the sent one below.
             ui.press("Down Ctrl+T F10");
         });
    EXPECT_THAT(company.table<Avanss>().all(), ElementsAre(AllOf(testing::Field(&Avanss::summa, 1000),
                                                                 testing::Field(&Avanss::vmaks, QDate(2004, 3, 15)))));
}

TEST_F(AccrualFormTest, AnImportTakesKnownDriversOnly)
{
    // Only this person has the driver code used in the file, so two of its four rows can be
    // imported; the unknown and the empty code must match nobody.
    company.table<Ik>().modifyWhere(&Ik::ik, 2, [](Ik& person) { person.kood = "J7"; });
    const Tasud byHand = company.table<Tasud>().append({.ik = 3, .liik = 1, .summa = 5});
    // Calculates everybody first, so that the cleared flag at the end can be put down to the
    // import.
    arvkoik(company);
    const QString path = company.folder().pathOf("grenlo.dbf");
    storage::Dbf file({{"kood", 'C', 5}, {"liik", 'N', 3}, {"summa", 'N', 10, 2}, {"osakond", 'C', 12}});
    for (const char* code : {"J7", "X1", "", "J7"})
        file.append({code, 1, 250, "AB--"});

    // One file is cut off 30 bytes before its end, the other lacks the columns for the type,
    // amount and department.
    for (const QByteArray& bad : {file.bytes().chopped(30), storage::Dbf({{"kood", 'C', 5}}).bytes()}) {
        storage::writeFile(path, bad);
        open(imptasud, [&](Driver& ui) {
            ui.pickFile(path);
            EXPECT_THAT(ui.answer(), Has("Tasusid ei kantud üle"));
        });
    }
    file.write(path);
    open(imptasud, [&](Driver& ui) {
        ui.pickFile(path);
        ui.fill("Dokumendi nimetus:", "Sõidud");
        ui.click("Isikute lõikes");
        ui.click("Alustada");
        EXPECT_EQ(ui.answer(), "Üle kanti 2 tasu");
    });
    const Tasud pay = *company.table<Tasud>().last();
    // Listing by person adds the name to the document's, and the department loses its trailing
    // dashes: "AB--" is stored as "AB".
    EXPECT_EQ(std::tuple(pay.doknimi, pay.osakond, pay.kogus1, pay.kogus2),
              std::tuple("Sõidud Tamm, Jüri", "AB", 250, 1));
    // The pay entered by hand has the same type, but the import must leave it alone.
    EXPECT_EQ(company.table<Tasud>().at(byHand.recno).kogus1, 0);
    EXPECT_FALSE(isCalculated(2));
}

TEST_F(AccrualFormTest, AllowancesAreDeletedOnlyWhenTheListClosesAndTheUserAgrees)
{
    company.table<KomanGr>().append({.ik = 2, .kom_summa = 300, .ykantud = true});
    company.table<Komand>().append({.ik = 3, .pnimi = "Õunapuu", .enimi = "Kärt", .maks_kom = 50});
    const auto markAndClose = [&](const QString& answer) {
        open(komand, [&](Driver& ui) {
            // Ctrl+T toggles the mark: the second row gets one, the first gets one and loses it
            // again, so the question counts a single row.
            ui.press("Down Ctrl+T Up Ctrl+T Ctrl+T");
            EXPECT_THAT(ui.rows(), ElementsAre("|3|Õunapuu Kärt|0,00|50,00|", "X|2|Tamm Jüri|300,00|0,00|"));
            ui.press("Esc");
            EXPECT_EQ(ui.answer(answer),
                      "Päevarahade andmebaasis on 1 kirje kustutamiseks ära märgitud.\n Kas kustutame selle ära?");
        });
    };
    open(komand, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.choose("Isik:", "2");
        ui.press("Tab");
        // Tab does not leave the person field; the Return below does.
        EXPECT_EQ(ui.focused(), "Isik:");
        ui.press("Return 3 0 0 F10");
    });
    markAndClose("Ei");
    // Answering no keeps both the marked row and the flag on the travel record.
    EXPECT_EQ(company.table<Komand>().count(), 2);
    EXPECT_TRUE(company.table<KomanGr>().at(1).ykantud);

    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    markAndClose("Jah");
    EXPECT_THAT(company.table<Komand>().all(), ElementsAre(testing::Field(&Komand::ik, 3)));
    // Deleting the allowance also takes back the flag that its travel record had been carried
    // over.
    EXPECT_FALSE(company.table<KomanGr>().at(1).ykantud);
    // Person 2 lost an allowance and needs a new calculation; person 3's row was only marked and
    // unmarked.
    EXPECT_FALSE(isCalculated(2));
    EXPECT_TRUE(isCalculated(3));
}

TEST_F(AccrualFormTest, ADeductionStaysOnlyWithAnAmountOrWhatWasPaidOfIt)
{
    for (const int ik : {1, 2})
        company.table<Isikkinn>().append({.ik = ik, .kpkood = 1});
    // Its amount was cleared after it had been passed on; the recipient's payout refers to it.
    company.table<Kinnip>().append({.id = 7, .ik = 3, .kpkood = 2, .kellele = 4, .makstud = 120});
    // Picks both people for the type but types 50 only for the first. The second, without an
    // amount, must not be stored.
    open(kinni2, [](Driver& ui) { ui.press("Return Ctrl+N x Return x F10 5 0 F10"); });
    const auto rows = company.table<Kinnip>().all();
    // The older row survives without an amount because 120 of it has been paid; the new one starts
    // on the first of the month.
    ASSERT_THAT(rows, SizeIs(2));
    EXPECT_EQ(std::tuple(rows[0].ik, rows[0].makstud), std::tuple(3, 120));
    EXPECT_EQ(std::tuple(rows[1].ik, rows[1].kpsumma, rows[1].algus), std::tuple(1, 50, QDate(2004, 3, 1)));
}

// The list of a type's deductions is held to the card's rule: what a bank file passed on stays as the bank was sent it.
TEST_F(AccrualFormTest, TheListByTypeKeepsWhatABankFilePassedOn)
{
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "2210"});
    company.table<Kinnip>().append({.id = 7, .ik = 1, .kpkood = 1, .kellele = 15, .kpsumma = 350, .enne_tm = true});
    // The last argument lists the deductions in the bank file by id, each after a space. The wages
    // before it are empty, so the refusal below comes from the deduction alone.
    company.transact([&] { company.save(SentToBank{company.month().text(), "", " 7"}); });
    open(kinni2, [](Driver& ui) {
        ui.press("Return");
        ui.type("400");
        ui.press("Tab");
        EXPECT_THAT(ui.answer(), Has("jooksvas kuus juba panka saadetud"));
        // After the refusal the row goes back to the stored amount and does not keep the 400
        // typed.
        EXPECT_THAT(ui.currentRow(), Has("350,00"));
        ui.press("Esc");
    });
    EXPECT_EQ(company.table<Kinnip>().lookUp(&Kinnip::id, 7).kpsumma, 350);
}

TEST_F(AccrualFormTest, TheCardShowsAPayeeAsTheRecipientAndKeepsIt)
{
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "2210"});
    // The recipient is a payee of the register and not an employee, so the card has to find the
    // name there.
    company.table<Kinnip>().append({.id = 7, .ik = 1, .kpkood = 1, .kellele = 15, .kpsumma = 350});
    open(kinni1, [](Driver& ui) {
        ui.selectRow("350,00");
        ui.press("F8");
        EXPECT_EQ(ui.value("Kellele:"), "Kohtutäitur Kask");
        ui.fill("Kinni pidada:", "400");
        ui.press("F10 Esc");
    });
    const Kinnip stored = company.table<Kinnip>().lookUp(&Kinnip::id, 7);
    // Saving another amount must not lose the recipient. No bank file has carried this deduction,
    // so the change from 350 to 400 is accepted.
    EXPECT_EQ(std::tuple(stored.kellele, stored.kpsumma), std::tuple(15, Number(400)));
}

} // namespace

} // namespace tolvik::accrual
