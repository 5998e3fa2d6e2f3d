/*
 * Plays two copies of the program against one company folder: the script stores a change through
 * `otherCopy` while a settings card of `company` stands open, then saves the card with F10. The
 * order within each script is what matters: the card opens first and so shows the older values,
 * the other copy writes next, and the card saves last. Changes to different fields have to end up
 * side by side, while a change to the same field has to be refused as a whole. The outcome is read
 * back through `company` after the card has closed.
 */
#include "company/password.h"
#include "shell/forms/programs.h"
#include "support/support.h"

namespace tolvik::shell {
namespace {

/// One copy works the real cards while the script plays another copy of the program on the same company.
class SettingsCardsTest : public ScreenTest {
protected:
    /// What the other copy's general settings card stores when it switches protection.
    void protectElsewhere(const std::optional<QString>& password)
    {
        // The whole record is read, changed in one flag and written back, so the other general
        // settings keep what is stored at this moment.
        Yparms general = otherCopy.settings<Yparms>();
        general.y_turva = password.has_value();
        if (password)
            setPassword(otherCopy, *password);
        else
            clearPassword(otherCopy);
        otherCopy.save(general);
    }
    void protect(const QString& password)
    {
        setPassword(company, password);
        Yparms general = company.settings<Yparms>();
        general.y_turva = true;
        company.save(general);
    }

    // A second object on the folder of `company`, not a second folder. The base class is built
    // first, so `sample` and `company` exist by the time this initializer uses them.
    Company otherCopy{sample.installation, company.folder().path(), "", 1};
};

TEST_F(SettingsCardsTest, TheGeneralSettingsCardLeavesAloneTheProtectionThatAnotherCopySwitched)
{
    // Switched off elsewhere while the card stood open: its save of another setting keeps the company openable.
    protect("sala");
    open(yldpara, [&](Driver& ui) {
        protectElsewhere(std::nullopt);
        ui.click("Trükkida aruannetele kuupäev ja kellaaeg");
        ui.press("F10");
        EXPECT_EQ(ui.title(), "");
    });
    EXPECT_FALSE(isProtected(company));
    // The click toggles the box: this visit leaves it true and the next one false, which shows
    // that the card did save its own change both times.
    EXPECT_TRUE(company.settings<Yparms>().y_arukuup);

    // Switched on elsewhere: the password given there stays.
    open(yldpara, [&](Driver& ui) {
        protectElsewhere("uus");
        ui.click("Trükkida aruannetele kuupäev ja kellaaeg");
        ui.press("F10");
    });
    EXPECT_TRUE(isProtected(company));
    EXPECT_TRUE(isPassword(company, "uus"));
    EXPECT_FALSE(company.settings<Yparms>().y_arukuup);
}

TEST_F(SettingsCardsTest, TheGeneralSettingsCardRefusesToSwitchProtectionThatAnotherCopyChangedSince)
{
    protect("sala");
    open(yldpara, [&](Driver& ui) {
        ui.click("Trükkida aruannetele kuupäev ja kellaaeg");
        ui.click("Turvasüsteem");
        ui.press("s a l a Return Return");
        EXPECT_EQ(ui.value("Turvasüsteem"), "");
        // Protection is on before and after this call; only the password differs, "sala" against
        // "uus", and that is enough for a refusal.
        protectElsewhere("uus");
        ui.press("F10");
        EXPECT_EQ(ui.answer(),
                  "Teine kasutaja on vahepeal muutnud sedasama: Üldised parameetrid (Turvasüsteem). Midagi ei "
                  "salvestatud; avage see uuesti ja vaadake, mis nüüd kehtib.");
        // The refused card stays open with its entries, so the script has to leave it with Esc.
        EXPECT_EQ(ui.title(), "Üldised parameetrid");
        ui.press("Esc");
    });
    EXPECT_TRUE(isPassword(company, "uus"));
    EXPECT_TRUE(isProtected(company));
    EXPECT_FALSE(company.settings<Yparms>().y_arukuup);
}

TEST_F(SettingsCardsTest, TheCompanyCardKeepsWhatAnotherCopyStoredAndRefusesTheSameFieldChangedTwice)
{
    open(firmpara, [&](Driver& ui) {
        Firma firm = otherCopy.settings<Firma>();
        const Firma opened = firm;
        std::tie(firm.firma_addr, firm.firma_arve) = std::tuple("Pood 1, Tartu", "221000111");
        Maksaru signers = otherCopy.settings<Maksaru>();
        const Maksaru openedSigners = signers;
        std::tie(signers.mar_kallkiri, signers.mar_firmavald) = std::tuple("38001010000", "Tartu linn");
        // A false result means that the record was stored without a clash; otherwise the card
        // would have nothing to merge with.
        ASSERT_FALSE(otherCopy.save(firm, opened, {}));
        ASSERT_FALSE(otherCopy.save(signers, openedSigners, {}));
        // The card edits two records at once: this field belongs to `Firma` and the next to
        // `Maksaru`, and the other copy touched neither.
        ui.fill("Registrikood:", "10999999");
        ui.fill("Maksumaksja/juht:", "Mari Kask");
        ui.press("F10");
        EXPECT_EQ(ui.title(), "");
    });
    const auto firm = company.settings<Firma>();
    const auto signers = company.settings<Maksaru>();
    EXPECT_EQ(std::tuple(firm.firma_addr, firm.firma_arve, firm.firma_regn.trimmed()),
              std::tuple("Pood 1, Tartu", "221000111", "10999999"));
    EXPECT_EQ(std::tuple(signers.mar_kallkiri, signers.mar_firmavald, signers.mar_juht),
              std::tuple("38001010000", "Tartu linn", "Mari Kask"));

    open(firmpara, [&](Driver& ui) {
        const Firma opened = otherCopy.settings<Firma>();
        Firma moved = opened;
        moved.firma_addr = "Turu 2, Tartu";
        ASSERT_FALSE(otherCopy.save(moved, opened, {}));
        ui.fill("Aadress:", "Rüütli 3, Tartu");
        // Nobody else changed this field, yet it must not be stored either: one clash holds back
        // both records of the card.
        ui.fill("Maksuamet:", "Tartu");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Teine kasutaja on vahepeal muutnud sedasama: Firma andmed (Aadress). Midagi ei "
                               "salvestatud; avage see uuesti ja vaadake, mis nüüd kehtib.");
        ui.press("Esc");
    });
    EXPECT_EQ(company.settings<Firma>().firma_addr, "Turu 2, Tartu");
    EXPECT_EQ(company.settings<Maksaru>().mar_kohalik, "");
}

} // namespace
} // namespace tolvik::shell
