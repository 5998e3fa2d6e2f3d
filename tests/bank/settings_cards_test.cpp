/*
 * Checks that settings edited in two open copies of one company are merged cell by cell. In both
 * tests a second copy stores its change first, so the first copy then saves from a base that is
 * out of date. Cells that just one side changed are kept from both; a cell that both changed is
 * refused.
 */
#include "bank/forms/programs.h"
#include "bank/posting_settings.h"
#include "base/code_page.h"
#include "company/posting_accounts.h"
#include "records/tables.h"
#include "storage/file.h"
#include "support/support.h"

namespace tolvik::bank {
namespace {

using PostingCardTest = RuleTest;

TEST_F(PostingCardTest, TheCardStoresTheCellsItChangedAndRefusesOneThatAnotherCopyChangedToo)
{
    storage::Folder otherCopy(company.folder().path());
    // Taken before the other copy saves. Both saves of mine are measured against this base, so it
    // has to stay as it was read.
    const KSeaded opened = settingsForEditing(company);
    KSeaded theirs = KSeaded::load(otherCopy);
    theirs[Posting::WageDebt].konto = "2310";
    ASSERT_FALSE(theirs.save(otherCopy, KSeaded::load(otherCopy)));

    KSeaded mine = opened;
    mine.reservePercent = 9.5_n;
    mine[Posting::IncomeTax].osakond = "KONTOR";
    ASSERT_FALSE(mine.save(company.folder(), opened));
    const KSeaded stored = KSeaded::load(company.folder());
    EXPECT_EQ(std::tuple(stored[Posting::WageDebt].konto, stored.reservePercent, stored[Posting::IncomeTax].osakond),
              std::tuple("2310", 9.5_n, "KONTOR"));

    // The base still has the old konto while 2310 is stored, so 2320 would overwrite the other
    // copy's work.
    mine[Posting::WageDebt].konto = "2320";
    EXPECT_EQ(mine.save(company.folder(), opened).text,
              "Teine kasutaja on vahepeal muutnud sedasama: Kontode seadistus (Palga võlg: konto). Midagi ei "
              "salvestatud; avage see uuesti ja vaadake, mis nüüd kehtib.");
    EXPECT_EQ(KSeaded::load(company.folder())[Posting::WageDebt].konto, "2310");
}

class OrderSettingsTest : public ScreenTest {
protected:
    OrderSettingsTest() : ScreenTest(false)
    {
        tools::addSampleStaff(company);
        company.table<Tariif>().modifyAll([](Tariif& row) { std::tie(row.atd, row.palk_sum) = std::tuple(true, 100); });
        company.table<Pomanik>().append({{}, 1, "Kask OÜ"});
        company.table<Pkontod>().append({{}, 1, 767, 221000111, 1});
    }
    // Member initialisers run before the constructor body, so this copy is opened before the rows
    // above are added.
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
};

TEST_F(OrderSettingsTest, TheOrdersPayFromTheAccountStoredWhenTheyAreWrittenAndTheSettingsKeepTheOtherCopys)
{
    open(m_korr, [&](Driver& ui) {
        // Another copy's parameters card, while this form stands open with none.
        const Mkpara before = otherCopy.settings<Mkpara>();
        ASSERT_FALSE(otherCopy.save(Mkpara{.mkp_hbfile = "hansa.txt", .mkp_hbarve = 1}, before, {}));
        ui.click("Teleteenus (Ühispank)");
        ui.click("Parameetrid");
        ui.fill("faili asukoht", "yhis");
        ui.click("Salvestada");
        ui.click("Telehansa (Hansapank)");
        ui.click("Alustada");
        // The file name was stored after the form had opened, so the form has to read the settings
        // again when it starts.
        EXPECT_THAT(ui.answer("Tagasi"), Has("Fail on hansa.txt"));
    });
    const Mkpara stored = company.settings<Mkpara>();
    EXPECT_EQ(std::tuple(stored.mkp_hbfile, stored.mkp_hbarve, stored.mkp_ybharu), std::tuple("hansa.txt", 1, "yhis"));
    EXPECT_THAT(CodePage::windows1252().decode(storage::readFile(company.folder().pathOf("hansa.txt"))).left(26),
                Has("MKU 1  767221000111"));
}

} // namespace
} // namespace tolvik::bank
