#include "company/posting_accounts.h"
#include "company/settings.h"
#include "records/tables.h"
#include "registers/codes.h"
#include "registers/forms/programs.h"
#include "registers/persons.h"
#include "support/support.h"

#include <QLabel>

namespace tolvik::registers {
namespace {

using CodeRegisterTest = ScreenTest;

TEST_F(CodeRegisterTest, AddsADepartmentAndKeepsCodesUniqueAcrossCopies)
{
    open(osakpara, [&](Driver& ui) {
        ui.press("Return");
        EXPECT_THAT(ui.answer(), Has("Teil pole veel ühtegi osakonda."));
        ui.press("Ctrl+N F10");
        ui.fill("Kood:", " ladu");
        ui.fill("Nimetus:", " Ladu");
        ui.press("F10 Ctrl+N");
        ui.fill("Kood:", "ladu");
        EXPECT_EQ(ui.notice(), "Niisugune osakond on juba olemas!");
        EXPECT_EQ(ui.focused(), "Kood:");
        EXPECT_FALSE(ui.isEnabled("Salvestada"));

        ui.fill("Kood:", "aed");
        company.table<Osakond>().append({.osakond = "AED", .nimetus = "Teisest arvutist"});
        ui.press("F10");
        EXPECT_EQ(ui.title(), "Osakond");
        ui.press("Esc");
        EXPECT_THAT(ui.rows(), ElementsAre("AED|Teisest arvutist", "LADU|Ladu"));
        EXPECT_EQ(ui.currentRow(), "LADU|Ladu");
    });
}

TEST_F(CodeRegisterTest, ACodeInUseIsNeitherChangedNorDeleted)
{
    company.table<Osakond>().append({.osakond = "LADU"});
    company.table<Leping>().append({.p_osakond = "LADU"});
    KSeaded accounts;
    accounts[Posting::Reserve].osakond = "LADU";
    accounts.save(company.folder());
    open(osakpara, [](Driver& ui) {
        ui.press("F8");
        ui.fill("Kood:", "x");
        EXPECT_EQ(ui.answer(), "Osakonna koodi ei saa muuta, kuna ta on kasutusel kontode seadistustes, töölepingutes");
        EXPECT_EQ(ui.value("Kood:"), "LADU");
        ui.press("Esc Ctrl+T");
        EXPECT_THAT(ui.answer(), Has("Osakonda ei saa kustutada"));
        EXPECT_THAT(ui.rows(), SizeIs(1));
    });
}

/// The key list of the window below the card, or no text when it is hidden.
QString keysBehind(QWidget& card)
{
    const auto* line = card.parentWidget()->findChild<QLabel*>("statusLine");
    return line->isVisible() ? line->text().simplified() : "";
}

TEST_F(CodeRegisterTest, ACardHidesTheToolbarOfItsListExceptForOccupations)
{
    open(osakpara, [](Driver& ui) {
        EXPECT_THAT(ui.text(), Has("Ctrl-N - lisada"));
        ui.press("Ctrl+N");
        ui.with([](QWidget& card) { EXPECT_EQ(keysBehind(card), ""); });
        ui.press("Esc");
        EXPECT_THAT(ui.text(), Has("Ctrl-N - lisada"));
    });
    open(amet_an, [](Driver& ui) {
        ui.press("Ctrl+N");
        ui.with([](QWidget& card) { EXPECT_THAT(keysBehind(card), Has("Ctrl-N - lisada")); });
    });
}

TEST_F(CodeRegisterTest, ADeletedOccupationsCodeIsUsedAgain)
{
    company.transact([&] {
        for (int code = 1; code <= 99; ++code)
            company.table<Ametid>().append({.amkood = code, .amnim = "Amet " + QString::number(code)});
    });
    open(amet_an, [](Driver& ui) {
        ui.press("Ctrl+N");
        EXPECT_THAT(ui.answer(), Has("Ametite koodid on ammendatud."));
        ui.selectRow("Amet 7");
        ui.press("Ctrl+T J Ctrl+N");
        ui.fill("Nimetus:", "Kokk");
        ui.press("F10");
        EXPECT_EQ(ui.currentRow(), "7|Kokk||");
    });
}

TEST_F(CodeRegisterTest, ADeletedAccountStaysInViewUntilTheListMovesAndOnlyThenComesBack)
{
    for (const char* code : {"4100", "4200", "4300"})
        company.table<Konto>().append({{}, code, "Kulu"});
    open(kontpara, [](Driver& ui) {
        ui.selectRow("4100");
        ui.press("Ctrl+T");
        ui.answer("Yes");
        EXPECT_TRUE(ui.currentRow().startsWith("4100|"));
        ui.press("Ctrl+T");
        EXPECT_THAT(ui.rows(), SizeIs(3));
        ui.selectRow("4200");
        ui.press("Ctrl+T");
        ui.answer("Yes");
        EXPECT_TRUE(ui.currentRow().startsWith("4200|"));
        // In view, but no longer in the register that the list prints.
        ui.press("F3 F10");
        EXPECT_THAT(ui.report(), AllOf(Has("4100"), Not(Has("4200"))));
        ui.press("Esc");
        ui.selectRow("4200");
        ui.press("Down");
        EXPECT_THAT(ui.rows(), SizeIs(2));
        EXPECT_TRUE(ui.currentRow().startsWith("4300|"));
        ui.press("Ctrl+T");
        EXPECT_THAT(ui.answer("No"), Has("soovite konto kustutada"));
    });
    EXPECT_FALSE(company.table<Konto>().contains(&Konto::konto, "4200"));
    EXPECT_TRUE(company.table<Konto>().contains(&Konto::konto, "4300"));
}

// The pays of a pay type are computed by its kind.
TEST_F(CodeRegisterTest, APayKindThatAPayTypeNamesIsNotDeleted)
{
    const Ttyyp kind = company.table<Ttyyp>().all().front();
    company.table<Tliik>().append({.id = 1, .liik = "Preemia", .tyyp = kind.id});
    open(payKindList, [&](Driver& ui) {
        ui.selectRow(kind.tyyp.trimmed());
        ui.press("Ctrl+T");
        EXPECT_EQ(ui.answer(), "Tasu tüüpi ei saa kustutada, kuna ta on tasuliikides kasutusel.");
    });
    EXPECT_TRUE(company.table<Ttyyp>().contains(&Ttyyp::id, kind.id));
}

using PayeeTest = RuleTest;

TEST_F(PayeeTest, ANewPayeeIsNumberedAboveEveryoneAndUnfinishedLinksGo)
{
    const int code = nextPayeeCode(company);
    const Kellele stored = savePayee(company, {.nimi = "Kohus"}, {}).row;
    EXPECT_EQ(stored.kellele, code);
    Kellele renamed = stored;
    renamed.nimi = "Kohtutäitur";
    EXPECT_EQ(savePayee(company, renamed, stored).row.kellele, code);
    company.table<Isikkinn>().append({.ik = 1});
    company.table<Isikkinn>().append({.ik = 1, .kpkood = 2});
    dropIncompleteLinks(company);
    EXPECT_THAT(company.table<Isikkinn>().all(), SizeIs(1));
}

// Persons and payees share one range of numbers, and a deduction's money goes by its recipient's number alone.
TEST_F(PayeeTest, ANewPersonIsNumberedAboveEveryPayeeAndRecipientAndAPayeeAboveTheNextPerson)
{
    company.table<Ik>().append({.ik = 15});
    setCounter(company, "ik", 16);
    EXPECT_EQ(savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).row.kellele, 16);
    EXPECT_EQ(ikkey(company), 17);
    company.archive<Kinnip>().append({Kinnip{.ik = 4, .kellele = 30}, Month(200402)});
    EXPECT_EQ(ikkey(company), 31);
    EXPECT_EQ(nextPayeeCode(company), 32);
}

// A payee whose money the open months have declared or passed on keeps its code and name for the declaration and
// the orders; with only unpaid deductions, or declared in a closed month, it goes as ever, its deductions keeping
// the code.
TEST_F(PayeeTest, APayeeDeclaredOrPaidInTheOpenMonthsIsNotDeleted)
{
    const Kellele payee = savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).row;
    const Vmaks maintenance{.ik = payee.kellele, .tulumaks = 91, .tmms = 350, .tulu04 = 350, .kellelt = 1};
    const auto declaredIn = [&](Month month) {
        Vmaks row = maintenance;
        row.kuunr = row.vmaks = month;
        company.table<Vmaks>().append(row);
    };
    const auto deduction = [&](const Number& passedOn, const Number& withheld = 0) {
        company.table<Kinnip>().append(
            {.id = 1, .ik = 1, .kellele = payee.kellele, .kpsumma = 350, .k_peetud = withheld, .makstud = passedOn});
    };
    const QString month = company.month().title();
    struct Case {
        const char* what;
        std::function<void()> add;
        QString refusal;
    };
    const std::vector<Case> cases{
        {"maintenance declared in the active month", [&] { declaredIn(company.month()); },
         "Ei saa kustutada, sest isiku väljamakse kuulub deklareerimisele: arvestuskuu " + month + ", väljamakse kuu " +
             month + ", bruto 0,00, tulumaks 91,00"},
        {"a deduction passed on to it", [&] { deduction(350); },
         "Ei saa kustutada isikut, kellel on väljamakstud kinnipidamine"},
        {"a deduction withheld for it by a payout", [&] { deduction(0, 350); },
         "Ei saa kustutada isikut, kelle kasuks on kinnipidamine kinni peetud"},
        {"a deduction not yet passed on", [&] { deduction(0); }, ""},
        {"maintenance declared in a closed month", [&] { declaredIn(company.month() - 1); }, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        if (!company.table<Kellele>().contains(&Kellele::kellele, payee.kellele))
            company.table<Kellele>().append({.kellele = payee.kellele, .nimi = payee.nimi});
        company.table<Vmaks>().clear();
        company.table<Kinnip>().clear();
        each.add();
        const auto before = filesOf(company);
        const Kellele stored = company.table<Kellele>().lookUp(&Kellele::kellele, payee.kellele);
        EXPECT_EQ(deleteIfUnused(company, stored), each.refusal);
        if (each.refusal.isEmpty())
            EXPECT_FALSE(company.table<Kellele>().contains(&Kellele::kellele, payee.kellele));
        else
            EXPECT_THAT(changedSince(company, before), IsEmpty());
    }
    EXPECT_THAT(company.table<Vmaks>().all(), SizeIs(1));
}

// The payouts withheld a taxed payee's tax from what they passed on, and the bank was sent the rest: whether the payee
// is taxed holds while anything is withheld for them before tax. Their name and address may change.
TEST_F(PayeeTest, AStaysTaxedOrUntaxedWhileSomethingIsWithheldForItBeforeTax)
{
    const Kellele payee = savePayee(company, {.nimi = "Kohtutäitur Kask", .tulum = true}, {}).row;
    company.table<Kinnip>().append(
        {.id = 1, .ik = 1, .kellele = payee.kellele, .kpsumma = 350, .enne_tm = true, .k_peetud = 350});
    Kellele untaxed = payee;
    untaxed.tulum = false;
    const auto before = filesOf(company);
    EXPECT_EQ(savePayee(company, untaxed, payee).refusal.text,
              "Maksustamist ei saa muuta, sest isiku kasuks on kinnipidamine juba kinni peetud.");
    EXPECT_THAT(changedSince(company, before), IsEmpty());
    Kellele moved = payee;
    moved.aadress = "Kalda 5, Tartu";
    EXPECT_FALSE(savePayee(company, moved, payee).refusal);
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.k_peetud = 0; });
    EXPECT_FALSE(savePayee(company, untaxed, company.table<Kellele>().at(payee.recno)).refusal);
    EXPECT_FALSE(company.table<Kellele>().at(payee.recno).tulum);
}

// In an accrual-model month the bank file sent what was passed on before tax net of the recipient's tax, or whole:
// whether the recipient is taxed holds while the month's file has sent it, for a payee and a person alike.
TEST(PassedOnRecipient, StaysTaxedOrUntaxedOnceABankFileOfTheMonthSentWhatWasWithheldBeforeTax)
{
    tools::ScriptedUser user;
    tools::Sample sample(user, false);
    Company& company = sample.company;
    tools::addSampleStaff(company);
    const Kellele payee = savePayee(company, {.nimi = "Kohtutäitur Kask", .tulum = true}, {}).row;
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.saab_kp = row.kptulum = true; });
    company.table<Kinnip>().append({.id = 1, .ik = 1, .kellele = payee.kellele, .kpsumma = 350, .enne_tm = true});
    company.table<Kinnip>().append({.id = 2, .ik = 1, .kellele = 2, .kpsumma = 1000, .enne_tm = true});
    company.transact([&] { company.save(SentToBank{company.month().text(), "", " 1 2"}); });
    Kellele untaxedPayee = payee;
    untaxedPayee.tulum = false;
    const PersonFile person = personFile(company, 2);
    PersonFile untaxedPerson = person;
    untaxedPerson.details.kptulum = false;
    const auto before = filesOf(company);
    EXPECT_THAT(savePayee(company, untaxedPayee, payee).refusal.text, Has("panka saadetud"));
    EXPECT_THAT(savePerson(company, untaxedPerson, person, 0).refusal.text, Has("panka saadetud"));
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // Another month's file says nothing of this one.
    company.transact([&] { company.save(SentToBank{(company.month() + 1).text(), "", " 1 2"}); });
    EXPECT_FALSE(savePayee(company, untaxedPayee, payee).refusal);
    EXPECT_FALSE(savePerson(company, untaxedPerson, person, 0).refusal);
}

TEST_F(CodeRegisterTest, ThePayeeRegisterRefusesAPayeeThatWasPaidBeforeTheQuestion)
{
    const Kellele payee = savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).row;
    company.table<Kinnip>().append({.id = 1, .ik = 1, .kellele = payee.kellele, .kpsumma = 350, .makstud = 350});
    open(kellepar, [&](Driver& ui) {
        ui.press("Ctrl+T");
        EXPECT_EQ(ui.answer(), "Ei saa kustutada isikut, kellel on väljamakstud kinnipidamine");
        EXPECT_THAT(ui.rows(), SizeIs(1));
    });
}

using ReferenceTest = RuleTest;

// What an accrual-model month's bank file passed on to a payee went to the bank as a payout does: the payee who had it
// stays, as one who had it from a payout sheet does.
TEST(PassedOnRecipient, APayeeThatABankFileOfTheMonthPaidIsNotDeleted)
{
    tools::ScriptedUser user;
    tools::Sample sample(user, false);
    Company& company = sample.company;
    tools::addSampleStaff(company);
    const Kellele payee = savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).row;
    company.table<Kinnip>().append({.id = 1, .ik = 1, .kellele = payee.kellele, .kpsumma = 350});
    company.transact([&] { company.save(SentToBank{company.month().text(), "", " 1"}); });
    const auto before = filesOf(company);
    EXPECT_EQ(deleteIfUnused(company, payee), "Ei saa kustutada isikut, kellel on väljamakstud kinnipidamine");
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // Another month's file says nothing of this one.
    company.transact([&] { company.save(SentToBank{(company.month() - 1).text(), "", " 1"}); });
    EXPECT_EQ(deleteIfUnused(company, payee), "");
    EXPECT_FALSE(company.table<Kellele>().contains(&Kellele::kellele, payee.kellele));
}

template <class Code>
Code usedCode()
{
    if constexpr (std::same_as<Code, QString>)
        return "X1";
    else
        return 7;
}

/// A row that a reference with a condition holds on to.
void makeHolding(auto&) {}
void makeHolding(Kinnip& deduction)
{
    deduction.makstud = 1;
}

/// A row that refers to the target keeps it from being deleted, and its code from being changed, naming the place.
/// The references to a person follow the merge.
template <class From, class To, class Code>
void check(Company& company, const Reference<From, To, Code>& reference)
{
    const QString place = reference.place != nullptr ? reference.place : "";
    SCOPED_TRACE((From::declaration().name + " -> " + To::declaration().name + ' ' + place).toStdString());
    To target;
    target.*reference.code = usedCode<Code>();
    EXPECT_EQ(deletionRefusal(company, target), "");
    From row;
    row.*reference.field = usedCode<Code>();
    company.table<From>().append(row);
    if (reference.holds != nullptr) {
        EXPECT_EQ(deletionRefusal(company, target), "");
        company.table<From>().modifyAll([](From& held) { makeHolding(held); });
    }
    if (reference.place != nullptr) {
        EXPECT_NE(deletionRefusal(company, target), "");
        EXPECT_THAT(whereUsed(company, target), Has(place));
        // Some registers, such as the pay kinds, start with rows of their own.
        const int before = company.table<To>().count();
        company.table<To>().append(target);
        EXPECT_NE(deleteIfUnused(company, company.table<To>().all().back()), "");
        EXPECT_EQ(company.table<To>().count(), before + 1);
        company.table<To>().remove(company.table<To>().all().back());
    }
    if constexpr (std::same_as<To, Ik>) {
        ikchange(company, 7, 8);
        EXPECT_EQ(company.table<From>().all().front().*reference.field, 8);
    }
    company.table<From>().clear();
}

// A sheet for one bank finds its persons by the bank's code.
TEST_F(ReferenceTest, TheBankOfAPayoutSheetKeepsItsCode)
{
    company.table<Vmleht>().append({.id = 1, .nimi = "4-Ü", .pank = 401});
    EXPECT_EQ(deletionRefusal(company, Pangad{{}, 401, "Ühispank"}),
              "Panka ei saa kustutada, kuna ta on väljamaksulehtedel kasutusel.");
}

TEST_F(ReferenceTest, EachReferenceOfTheMapHasItsRefusal)
{
    std::apply([&](const auto&... reference) { (check(company, reference), ...); }, references);
}

} // namespace
} // namespace tolvik::registers
