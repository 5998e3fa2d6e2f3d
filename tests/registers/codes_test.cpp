#include "company/posting_accounts.h"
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
    const Kellele stored = savePayee(company, {.nimi = "Kohus"}, {});
    EXPECT_EQ(stored.kellele, code);
    Kellele renamed = stored;
    renamed.nimi = "Kohtutäitur";
    EXPECT_EQ(savePayee(company, renamed, stored).kellele, code);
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
    EXPECT_EQ(savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).kellele, 16);
    EXPECT_EQ(ikkey(company), 17);
    company.archive<Kinnip>().append({Kinnip{.ik = 4, .kellele = 30}, Month(200402)});
    EXPECT_EQ(ikkey(company), 31);
    EXPECT_EQ(nextPayeeCode(company), 32);
}

using ReferenceTest = RuleTest;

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
