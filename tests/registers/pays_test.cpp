/*
 * Checks what happens when two copies of the program change the same pay, pay document or register
 * card. A save compares the row as opened, the edited row and the stored row: fields the user left
 * alone keep what the other copy stored, and a field that both changed refuses the save. In these
 * tests the other copy writes first and this one then saves from its older row.
 */
#include "payout/documents.h"
#include "records/tables.h"
#include "registers/forms/programs.h"
#include "registers/pays.h"
#include "support/support.h"

namespace tolvik::registers {
namespace {

/// Two copies of the program on one company with staff, in either model, each with the same pay open.
class PayCopiesTest : public testing::TestWithParam<bool> {
protected:
    PayCopiesTest()
    {
        tools::addSampleStaff(company);
        otherCopy.readActiveMonth();
        ik = company.table<Ik>().all().front().ik;
        opened = savePay(company, {.ik = ik, .liik = 1, .kogus1 = 1, .kogus2 = 500, .kogus3 = 1, .summa = 500}, {}).row;
    }

    // The order of these members matters: sample takes user, company refers into sample, and
    // otherCopy uses both sample's installation and company's folder.
    tools::ScriptedUser user;
    tools::Sample sample{user, GetParam()};
    Company& company = sample.company;
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
    int ik = 0;
    Tasud opened;
};

TEST_P(PayCopiesTest, ThePayCardStoresWhatItChangedAndRefusesWhereTheOtherCopyChangedTheSamePay)
{
    Tasud theirs = opened;
    std::tie(theirs.kogus2, theirs.summa) = std::tuple(700, 700);
    ASSERT_FALSE(savePay(otherCopy, theirs, opened).refusal);

    // mine still starts from the 500 that was opened. It changes osakond alone, so the stored 700
    // must survive beside "TSEHH".
    Tasud mine = opened;
    mine.osakond = "TSEHH";
    const storage::Saved<Tasud> saved = savePay(company, mine, opened);
    EXPECT_FALSE(saved.refusal);
    EXPECT_EQ(std::tuple(saved.row.summa, saved.row.kogus2, saved.row.osakond), std::tuple(700_n, 700_n, "TSEHH"));

    // Opened at 500, stored as 700, now 600: both copies changed kogus2 and summa, so the save has
    // to refuse.
    mine.kogus2 = mine.summa = 600;
    EXPECT_THAT(savePay(company, mine, opened).refusal.text,
                AllOf(Has("Teine kasutaja on vahepeal muutnud sedasama: tasu "), Has("(Kogus 2, Summa)")));
    EXPECT_EQ(company.table<Tasud>().at(opened.recno).summa, 700);

    deletePay(otherCopy, opened);
    EXPECT_THAT(savePay(company, mine, opened).refusal.text, Has("Teine kasutaja on vahepeal kustutanud: tasu "));
    EXPECT_TRUE(company.table<Tasud>().isDeleted(opened));
}

TEST_P(PayCopiesTest, APayDocumentStoresWhatItsLinesChangedAndRefusesWhereTheOtherCopyChangedTheSameLine)
{
    const std::vector stored = payout::saveDocument(company, "Lisad", {opened}).lines;
    std::vector lines = stored;
    std::tie(lines[0].kogus2, lines[0].summa) = std::tuple(700, 700);
    ASSERT_FALSE(payout::saveDocument(otherCopy, "Lisad", lines, stored).refusal);

    std::vector mine = stored;
    mine[0].osakond = "TSEHH";
    mine.push_back({.ik = ik, .liik = 1, .kogus1 = 1, .kogus2 = 50, .kogus3 = 1, .summa = 50});
    // The opened lines pair with the edited ones by position; the empty one marks the second line
    // as new.
    const payout::SavedDocument saved = payout::saveDocument(company, "Lisad", mine, {stored[0], {}});
    ASSERT_FALSE(saved.refusal);
    EXPECT_EQ(std::tuple(saved.lines[0].summa, saved.lines[0].osakond), std::tuple(700_n, "TSEHH"));

    mine = saved.lines;
    mine[0].summa = mine[0].kogus2 = 600;
    // This line alone could be saved, since it was opened as last stored. The first was opened at
    // 500 and stored as 700, so its refusal must hold back both.
    mine[1].summa = mine[1].kogus2 = 60;
    const auto before = filesOf(company);
    EXPECT_THAT(payout::saveDocument(company, "Lisad", mine, {stored[0], saved.lines[1]}).refusal.text,
                Has("(Kogus 2, Summa)"));
    EXPECT_EQ(changedSince(company, before), QStringList{}) << "the second line waits with the first";
}

INSTANTIATE_TEST_SUITE_P(BothModels, PayCopiesTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "PayoutModel" : "AccrualModel"; });

using RegisterCopiesTest = ScreenTest;

TEST_F(RegisterCopiesTest, ACardThatTakesNoRefusalShowsTheSameTextAndStoresNothing)
{
    company.table<Osakond>().append({.osakond = "LADU", .nimetus = "Ladu"});
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
    open(osakpara, [&](Driver& ui) {
        ui.press("F8");
        // Written while the card is open, so the card's own save starts from an outdated row.
        otherCopy.table<Osakond>().modifyAll([](Osakond& row) { row.nimetus = "Kesklao"; });
        ui.fill("Nimetus:", "Pood");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Teine kasutaja on vahepeal muutnud sedasama: tabeli osakond kirje nr. 1 (nimetus). "
                               "Midagi ei salvestatud; avage see uuesti ja vaadake, mis nüüd kehtib.");
        EXPECT_EQ(ui.title(), "Osakond");
        ui.press("Esc");
    });
    EXPECT_EQ(company.table<Osakond>().at(1).nimetus, "Kesklao");
}

} // namespace
} // namespace tolvik::registers
