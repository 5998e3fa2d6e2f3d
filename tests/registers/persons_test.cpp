/*
 * Plays a user at the person register, the contract register, the pay list and the account picker,
 * and checks what they say and store. A test prepares rows, then open() runs one program with a
 * script that presses keys, fills fields and answers questions, and afterwards the tables are
 * read. Questions and refusals are compared by their text, since they matter as much as the stored
 * rows. PersonTest covers persons; AccrualRegisterTest runs the other programs in the accrual
 * model.
 */
#include "records/tables.h"
#include "registers/forms/programs.h"
#include "registers/paid.h"
#include "registers/persons.h"
#include "support/support.h"

#include <QLabel>

namespace tolvik::registers {
namespace {

class PersonTest : public ScreenTest {
protected:
    PersonTest() { company.table<Pangad>().append({{}, 767, "Hansapank"}); }
};

// Makes a person known from January's archive alone, with no row in the active tables. The address
// lets a test see that the archived details come back too.
void archiveLeaver(Company& company, int ik, qint64 code)
{
    company.archive<Ik>().append({Ik{.ik = ik, .isikukood = code, .pnimi = "Lepp", .enimi = "Leo"}, Month(200401)});
    company.archive<Kaader>().append({Kaader{.ik = ik, .kaadress = "Aia 1"}, Month(200401)});
}

TEST_F(PersonTest, AReturningLeaverGetsTheOldNumberBack)
{
    archiveLeaver(company, 17, 38001010001);
    open(isikpara, [](Driver& ui) {
        ui.press("F8");
        ui.fill("Isikukood:", "38001010001");
        // Typing the code is enough to raise the question; "Jah" takes up the archived number 17
        // instead of a new one.
        EXPECT_EQ(ui.answer("Jah"),
                  "Isikukood 38001010001 on juba arhiivis olemas\nLeo Lepp\nKas on tegemist sama isikuga?");
        // The year 2011 is not accepted and the focus stays in the field. 2004 lets the script go
        // on, and together with "Mai" gives 200405.
        ui.fill("aasta:", "2011");
        EXPECT_EQ(ui.focused(), "aasta:");
        ui.fill("aasta:", "2004");
        ui.choose("Kogumispensioni makse alates:", "Mai");
        ui.choose("Pank:", "Hansapank");
        // Sixteen nines are above 2^53, so a trip through a double would turn them into
        // 10000000000000000. The account must come back digit for digit.
        ui.fill("Konto:", "9999999999999999");
        ui.press("F10");
        EXPECT_THAT(ui.rows(), ElementsAre("Lepp, Leo||17|Aia 1"));
    });
    // The script never types pomanik, yet it must hold the person's name after the save.
    const Kaader details = personFile(company, 17).details;
    EXPECT_EQ(std::tuple(details.pkonto, details.pomanik, details.kpkuup),
              std::tuple(9999999999999999, "Leo Lepp", Month(200405)));
}

// Saved with an account and no bank, or a bank and no account, a person is on neither the bank sheet nor the sheet of
// those without an account.
TEST_F(PersonTest, ANewPersonStartsWithoutABankAndAnAccountNeedsOne)
{
    const int ik = tools::addEmployee(company, "Aas", "Ain", 8000);
    // The existing person has a bank, so a new card that carried over the last person's bank would
    // show it below.
    company.table<Kaader>().modifyAll([](Kaader& row) { std::tie(row.pank, row.pkonto) = std::tuple(767, 221001); });
    open(isikpara, [](Driver& ui) {
        ui.press("Ctrl+N");
        EXPECT_EQ(ui.value("Pank:"), "");
        ui.fill("Isikukood:", "38001010002");
        ui.fill("Perekonnanimi:", "Mets");
        ui.fill("Konto:", "221002");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Kontonumbri juurde tuleb valida ka pank!");
        EXPECT_EQ(ui.title(), "Isikukaart");
        ui.choose("Pank:", "Hansapank");
        ui.fill("Konto:", "");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Panga juurde tuleb sisestada ka kontonumber!");
        ui.fill("Konto:", "221002");
        ui.press("F10");
        EXPECT_THAT(ui.rows(), SizeIs(2));
    });
    EXPECT_EQ(company.table<Kaader>().lookUp(&Kaader::ik, ik + 1).pank, 767);
}

TEST_F(PersonTest, ACorrectedCodeMergesEveryRowIntoTheLeaversNumber)
{
    const int ik = tools::addEmployee(company, "Lepp", "Leo", 8000);
    archiveLeaver(company, 17, 38001010001);
    // Number 17 gets its own row for the month, with ontr not set. After the merge the month must
    // have one row, with ontr set, and not two.
    company.table<Mvaba>().append({.ik = 17, .kuunr = company.month()});
    // Person 5's deduction names the employee as recipient, so the merge has to change kellele as
    // well as the ik columns.
    company.table<Kinnip>().append({.ik = 5, .kellele = ik});
    open(isikpara, [](Driver& ui) {
        ui.press("Return");
        ui.fill("Isikukood:", "38001010001");
        ui.press("F10 J");
        EXPECT_THAT(ui.currentRow(), Has("|17|"));
    });
    EXPECT_EQ(company.table<Pohip>().at(1).ik, 17);
    EXPECT_EQ(company.table<Kinnip>().at(1).kellele, 17);
    EXPECT_THAT(company.table<Mvaba>().where(&Mvaba::kuunr, company.month()),
                ElementsAre(testing::Field(&Mvaba::ontr, true)));
}

// One code, one person: the code of another number, in the register or in the archive, is refused, but for the merge
// that the card offers a person without archived months; the archive keeps each number's own code.
TEST_F(PersonTest, AnotherPersonsCodeIsRefusedOrTakenAsTheMergeThatItIs)
{
    const int archived = tools::addEmployee(company, "Õunapuu", "Külli", 8000);
    const int other = tools::addEmployee(company, "Kask", "Kai", 8000);
    // Archived months are what rule out the merge for this person; the other employee has none and
    // is offered it.
    company.archive<Ik>().append({company.table<Ik>().lookUp(&Ik::ik, archived), Month(200401)});
    archiveLeaver(company, 17, 38001010001);
    const QString otherCode = QString::number(company.table<Ik>().lookUp(&Ik::ik, other).isikukood);
    const auto before = filesOf(company);
    // Types a code into the card of the person in the given row and returns the last message. If
    // the card asks about a merge first, that question gets the given answer. The two Esc then
    // leave the card and the register.
    const auto typeCode = [&](const QString& row, const QString& code, const QString& answer) {
        QString said;
        open(isikpara, [&](Driver& ui) {
            ui.selectRow(row);
            ui.press("Return");
            ui.fill("Isikukood:", code);
            ui.press("F10");
            if (ui.title() == u"Küsimus")
                ui.answer(answer);
            said = ui.answer();
            ui.press("Esc Esc");
        });
        return said;
    };
    EXPECT_EQ(typeCode("Õunapuu", "38001010001", {}),
              "Isikukood 38001010001 on juba isikul Leo Lepp (kood programmis 17, arhiivis).");
    EXPECT_EQ(typeCode("Õunapuu", otherCode, {}),
              "Isikukood " + otherCode + " on juba isikul Kai Kask (kood programmis " + QString::number(other) + ").");
    // Answering "Ei" to the merge leaves another person's code on the card, so it ends in the same
    // refusal.
    EXPECT_EQ(typeCode("Kask", "38001010001", "Ei"),
              "Isikukood 38001010001 on juba isikul Leo Lepp (kood programmis 17, arhiivis).");
    // Nothing was stored, the archive of the person with archived months least of all.
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

TEST_F(PersonTest, RefusesAPersonInUseOrUnderContractAndDeletesOthersWhole)
{
    const int ik = tools::addEmployee(company, "Kask", "Kai", 8000);
    company.table<Hjaotus>().append({.ik = ik});
    // This earlier payment row must outlive the person; the one of the active month goes, which
    // leaves a count of 1.
    company.table<Vmaks>().append({.ik = ik, .kuunr = company.month() - 1});
    company.table<Vmaks>().append({.ik = ik, .kuunr = company.month()});
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    open(isikpara, [&](Driver& ui) {
        {
            // The other copy holds the person until this block ends. Without the inner braces the
            // lock would last through the deletes below.
            const Guard lock = lockPerson(otherCopy, ik);
            ui.press("Return");
            EXPECT_EQ(ui.answer(), "Kask, Kai - " + QString(personInUse));
        }
        ui.press("Ctrl+T J");
        EXPECT_EQ(ui.answer(), "Ei saa kustutada isikut, kellel on tööleping");
        company.table<Leping>().clear();
        ui.press("Ctrl+T J");
        EXPECT_THAT(ui.rows(), IsEmpty());
    });
    EXPECT_TRUE(company.table<Hjaotus>().isEmpty() && company.table<Pohip>().isEmpty());
    EXPECT_EQ(company.table<Vmaks>().count(), 1);
}

class AccrualRegisterTest : public ScreenTest {
protected:
    AccrualRegisterTest() : ScreenTest(false) {}
};

TEST_F(AccrualRegisterTest, ANewContractJoinsTheCalculationTable)
{
    company.table<Ik>().append({.ik = 1, .pnimi = "Kask"});
    open(tleppara, [](Driver& ui) {
        ui.press("Ctrl+N");
        EXPECT_FALSE(ui.isEnabled("Salvestada"));
        ui.choose("Isik :", "Kask");
        ui.choose("Põhitasu:", "Kuupalk");
        ui.fill("Summa:", "8000");
        // The amount typed as a monthly wage must not stay behind when the basis changes: kuupalk
        // ends as 0 and 45,5 goes to tunni_t.
        ui.choose("Põhitasu:", "Tunnitasu");
        ui.fill("Summa:", "45,5");
        // Entered as a percentage and stored as a fraction: 15 becomes 0.15.
        ui.fill("Lisatasu suurus:", "15");
        ui.press("F10");
        EXPECT_THAT(ui.answer("Jah"), Has("Kas soovite ta sinna lisada?"));
        // The new contract was given no end date, so the delete is refused.
        ui.press("Ctrl+T");
        EXPECT_THAT(ui.answer(), Has("lepingu lõpukuu on möödas"));
    });
    const Tariif row = company.table<Tariif>().at(1);
    EXPECT_EQ(std::tuple(row.td_tasu, row.kuupalk, row.tunni_t, row.vm_mvaba), std::tuple(0.15_n, 0, 45.5_n, 1400));
}

TEST_F(AccrualRegisterTest, AContractWithAPaidInterimPayoutIsRefusedBeforeTheQuestion)
{
    const int ik = tools::addEmployee(company, "Kask", "Kai", 8000);
    company.table<Leping>().modifyAll([](Leping& contract) { contract.lopp = {2004, 2, 29}; });
    company.table<Avanss>().append(
        {.ik = ik, .lehe_nr = "7", .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 1500});
    open(tleppara, [&](Driver& ui) {
        ui.press("Ctrl+T");
        EXPECT_EQ(ui.answer(), QString(paidRefusal) + "7, 15.03.2004, 1500,00");
        EXPECT_THAT(ui.rows(), SizeIs(1));
        // Cleared while the register is open, so the same key must check the payout again and now
        // reach the question.
        company.table<Avanss>().clear();
        ui.press("Ctrl+T");
        EXPECT_THAT(ui.answer("Jah"), Has("töölepingu kustutada?"));
        EXPECT_THAT(ui.rows(), IsEmpty());
    });
}

TEST_F(AccrualRegisterTest, ContractsArePrintedAsOfADateAndTextThatIsNoDatePrintsThemAll)
{
    tools::addEmployee(company, "Kask", "Kai", 8000);
    open(tleppara, [](Driver& ui) {
        ui.press("F3");
        ui.fill("Trükkida töölepingud, mis kehtivad seisuga:", "31.12.2002");
        ui.press("F10");
        EXPECT_EQ(ui.notice(), "Ei leidnud andmeid!");
        ui.press("F3");
        // There is no such date, so the list is printed without a date limit, and the contract
        // that was missing as of 2002 appears.
        ui.fill("Trükkida töölepingud, mis kehtivad seisuga:", "32.13.2004");
        ui.press("F10 F10");
        EXPECT_THAT(ui.report(), Has("Kask, Kai"));
    });
}

TEST_F(AccrualRegisterTest, TheContractCardLeavesOnlyEscAndF10InTheToolbar)
{
    company.table<Ik>().append({.ik = 1, .pnimi = "Kask"});
    open(tleppara, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.with([](QWidget& card) {
            // The line belongs to the window around the card, hence the way through the parent.
            // simplified() folds runs of spaces, so the text can be compared whole.
            const auto* line = card.parentWidget()->findChild<QLabel*>("statusLine");
            EXPECT_EQ(line->text().simplified(), "ESC - tagasi F10 - salvestada");
        });
        ui.press("Esc");
        EXPECT_THAT(ui.text(), Has("Ctrl-N - lisada"));
    });
}

TEST_F(AccrualRegisterTest, APayIsRoundedByTheSettingAndMarksBothItsPersons)
{
    tools::addSampleStaff(company);
    const auto calculations = company.table<Tariif>();
    open([](Company& company) { tasud(company, "1"); },
         [&](Driver& ui) {
             ui.click("Lisa");
             ui.choose("kellele", "Kask");
             ui.choose("liik", "Ületunnid");
             ui.fill("Kogus 1", "2,5");
             ui.fill("Kogus 2", "3");
             EXPECT_FALSE(ui.isEnabled("Kogus 3"));
             EXPECT_EQ(ui.value("Summa"), "8,00");
             // The setting is switched off while the card is open and takes effect at the next
             // change: 2,5 times 3 showed 8,00 for 7,5, while 2,5 times 5 stays 12,50.
             company.save(Yparms{.y_ymar = false});
             ui.fill("Kogus 2", "5");
             ui.press("F10");
             EXPECT_EQ(ui.currentRow(), "Kask, Liisa|Ületunnid|12,50");

             // Every calculation is marked as done so that the save shows which ones it reopens.
             // Moving the pay from Kask to Tamm clears atd for both, hence two rows.
             calculations.modify(calculations.all(), [](Tariif& row) { row.atd = true; });
             ui.press("Return");
             ui.choose("kellele", "Tamm");
             ui.press("F10");
         });
    EXPECT_THAT(calculations.where(&Tariif::atd, false), SizeIs(2));
}

// The card shows the rate and the amount that the calculation will use, not 0 until it has run.
TEST_F(AccrualRegisterTest, APercentOfTheHourlyRateShowsTheRateAtOnce)
{
    tools::addSampleStaff(company);
    // The type takes 50 percent of the hourly rate: 49,4565 times 10 is 494,565, and half of that
    // is 247,2825, shown and stored as 247,28.
    company.table<Tliik>().append({.id = 5, .liik = "Öötöö", .tyyp = 6, .kogus1 = 50});
    open([](Company& company) { tasud(company, "1"); },
         [&](Driver& ui) {
             ui.click("Lisa");
             ui.choose("kellele", "Kask");
             ui.choose("liik", "Öötöö");
             ui.fill("Kogus 3", "10");
             EXPECT_EQ(ui.value("Kogus 2"), "49,4565");
             EXPECT_EQ(ui.value("Summa"), "247,28");
             ui.press("F10");
         });
    const Tasud pay = company.table<Tasud>().lookUp(&Tasud::liik, 5);
    EXPECT_EQ(pay.summa, 247.28_n);
}

TEST_F(AccrualRegisterTest, TheAccountPickerAddsAccountsAndAnswersByItsButton)
{
    company.table<Pangad>().append({.kood = 767, .nimetus = "Hansapank"});
    std::vector<int> answers;
    open(
        [&](Company& company) {
            // The three calls run in turn, as a braced list is evaluated from left to right.
            // "Valida" gives the chosen account 1, Esc keeps the 5 passed in, and "Tühistada"
            // gives 0.
            answers = {pkonto(company, 5), pkonto(company, 5), pkonto(company, 5)};
        },
        [](Driver& ui) {
            for (int twice = 0; twice < 2; ++twice) {
                ui.click("Uus konto");
                ui.click("Uus#2");
                ui.fill("Omanik", "Kask OÜ");
                ui.press("F10");
                ui.choose("pank", "Hansa");
                ui.fill("number", "221001");
                ui.choose("omanik", "Kask");
                ui.press("F10");
            }
            EXPECT_EQ(ui.notice(), "Selline konto on juba olemas");
            ui.click("Valida");
            ui.press("Esc");
            ui.click("Tühistada");
        });
    EXPECT_THAT(answers, ElementsAre(1, 5, 0));
}

// Edited into a copy of another, an account would leave the settings, persons and deductions that name it naming the
// other one, without a question: the edit is refused as the add is.
TEST_F(AccrualRegisterTest, TheAccountPickerRefusesToEditAnAccountIntoACopyOfAnother)
{
    company.table<Pangad>().append({.kood = 767, .nimetus = "Hansapank"});
    company.table<Pangad>().append({.kood = 401, .nimetus = "Eesti Ühispank"});
    company.table<Pomanik>().append({.id = 1, .nimi = "Kask OÜ"});
    company.table<Pkontod>().append({.id = 1, .pank = 401, .number = 10220012345011, .omanik = 1});
    company.table<Pkontod>().append({.id = 2, .pank = 767, .number = 221012345678, .omanik = 1});
    const auto before = filesOf(company);
    open([](Company& company) { pkonto(company, 1); },
         [](Driver& ui) {
             // Account 1 is edited to the same bank, number and owner as account 2, so the ids are
             // the one thing left to tell them apart.
             ui.click("Parandada");
             ui.choose("pank", "Hansa");
             ui.fill("number", "221012345678");
             ui.press("F10");
             EXPECT_EQ(ui.notice(), "Selline konto on juba olemas");
             EXPECT_THAT(ui.rows(), ElementsAre("Eesti Ühispank|401|10220012345011|Kask OÜ",
                                                "Hansapank|767|221012345678|Kask OÜ"));
             ui.click("Tühistada");
         });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

// The pays of a type whose paying account is gone would drop out of the payment orders without a word.
TEST_F(AccrualRegisterTest, TheAccountPickerKeepsAnAccountThatPays)
{
    company.table<Pangad>().append({.kood = 767, .nimetus = "Hansapank"});
    company.table<Pomanik>().append({.id = 1, .nimi = "Kask OÜ"});
    company.table<Pkontod>().append({.id = 1, .pank = 767, .number = 221001, .omanik = 1});
    // arvelt holds the id of the paying account, so this type is what keeps account 1.
    company.table<Tliik>().append({.id = 1, .liik = "Preemia", .arvelt = 1});
    open([](Company& company) { pkonto(company, 1); },
         [](Driver& ui) {
             ui.click("Kustutada");
             EXPECT_EQ(ui.answer(), "Kontot ei saa kustutada, kuna ta on kasutusel tasuliikides");
             EXPECT_THAT(ui.rows(), SizeIs(1));
         });
    EXPECT_EQ(company.table<Pkontod>().count(), 1);
}

// The orders of the month would otherwise say that no paying account was set.
TEST_F(AccrualRegisterTest, TheAccountPickerKeepsTheAccountThatTheOrdersPayFrom)
{
    company.table<Pangad>().append({.kood = 767, .nimetus = "Hansapank"});
    company.table<Pomanik>().append({.id = 1, .nimi = "Kask OÜ"});
    company.table<Pkontod>().append({.id = 1, .pank = 767, .number = 221001, .omanik = 1});
    // No type of pay is set up to name account 1 here; this setting alone has to keep it.
    company.save(Mkpara{.mkp_ybarve = 1});
    open([](Company& company) { pkonto(company, 1); },
         [](Driver& ui) {
             ui.click("Kustutada");
             EXPECT_EQ(ui.answer(), "Kontot ei saa kustutada, kuna ta on kasutusel maksekorralduste parameetrites");
         });
    EXPECT_EQ(company.table<Pkontod>().count(), 1);
}

// Del clears a list too, but nothing on the card says so.
TEST_F(PersonTest, ThePersonCardOffersNoBankForAnOlderPersonWithABankAndNoAccount)
{
    const int ik = tools::addEmployee(company, "Aas", "Ain", 8000);
    // The card refuses to save a bank without an account, so the state is written straight into
    // the table.
    company.table<Kaader>().modifyAll([](Kaader& row) { row.pank = 767; });
    open(isikpara, [](Driver& ui) {
        ui.press("F8");
        EXPECT_EQ(ui.value("Pank:"), "Hansapank");
        // The empty entry clears the bank, and with both bank and account empty the save goes
        // through.
        ui.choose("Pank:", "");
        ui.press("F10");
        EXPECT_THAT(ui.rows(), SizeIs(1));
    });
    EXPECT_EQ(personFile(company, ik).details.pank, 0);
}

} // namespace

} // namespace tolvik::registers
