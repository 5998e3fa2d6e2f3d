#include "company/posting_accounts.h"
#include "records/tables.h"
#include "registers/codes.h"
#include "registers/forms/programs.h"
#include "support/support.h"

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

} // namespace
} // namespace tolvik::registers
