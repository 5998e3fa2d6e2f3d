#include "company/password.h"
#include "shell/forms/programs.h"
#include "shell/main_window.h"
#include "widgets/file_dialogs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::shell {

using namespace widgets;

void firmpara(Company& company)
{
    const Firma openedFirma = company.settings<Firma>();
    const Maksaru openedSigners = provideSettings<Maksaru>(company.folder(), company.user());
    Firma firma = openedFirma;
    Maksaru signers = openedSigners;
    Card card("Firma andmed");
    card.shown("Firma nimi:", [&] { return company.name(); });
    card.text("Aadress:", firma.firma_addr, 40);
    card.text("Registrikood:", firma.firma_regn, 16);
    card.text("Maksumaksja/juht:", signers.mar_juht, 40);
    card.text("Aruannete koostaja:", signers.mar_koostaja, 40);
    card.text("Telefon:", signers.mar_telefon, 10).digitsOnly();
    card.text("Maksuamet:", signers.mar_kohalik, 40);
    card.text("E-post:", signers.mar_epost, 60);
    card.onSave([&] {
        Firma storedFirma = firma;
        Maksaru storedSigners = signers;
        storedFirma.firma_nimi = company.name();
        storedFirma.firma_regn = padRight(firma.firma_regn, 12);
        for (QString* shown : {&storedSigners.mar_juht, &storedSigners.mar_koostaja, &storedSigners.mar_telefon,
                               &storedSigners.mar_kohalik, &storedSigners.mar_epost})
            *shown = shown->trimmed();
        const storage::Naming naming{.record = "Firma andmed",
                                     .labels = {{"firma_nimi", "Firma nimi"},
                                                {"firma_addr", "Aadress"},
                                                {"firma_regn", "Registrikood"},
                                                {"mar_juht", "Maksumaksja/juht"},
                                                {"mar_koostaja", "Aruannete koostaja"},
                                                {"mar_telefon", "Telefon"},
                                                {"mar_kohalik", "Maksuamet"},
                                                {"mar_epost", "E-post"}}};
        const base::Refusal refusal = company.transact([&]() -> base::Refusal {
            if (base::Refusal refused = company.save(storedFirma, openedFirma, naming))
                return refused;
            return company.save(storedSigners, openedSigners, naming);
        });
        if (refusal)
            messageBox(refusal.text);
        return !refusal;
    });
    card.run();
}

namespace {

/// The card's protection: the switch `y_turva` and a password set or changed on it, which waits for the card's save.
struct Protection {
    /// As the card opened it.
    bool wasOn;
    std::optional<QString> salt;
    bool isOn = wasOn;
    std::optional<QString> newPassword;

    bool isPassword(Company& company, const QString& entry) const
    {
        return newPassword ? entry.trimmed() == newPassword->trimmed() : tolvik::isPassword(company, entry);
    }
    bool isChanged() const { return isOn != wasOn || newPassword; }
    /// Inside the card's transaction, and only when the card changed it: protection follows the stored password, so
    /// switching it off removes that. Refused where another copy switched it or set a password since.
    base::Refusal store(Company& company, const storage::Naming& naming) const
    {
        if (!isChanged())
            return {};
        if (isProtected(company) != wasOn || passwordSalt(company) != salt)
            return storage::changedMeanwhile(naming, {"y_turva"});
        if (!isOn)
            clearPassword(company);
        else if (newPassword)
            setPassword(company, *newPassword);
        return {};
    }
};

/// How a refusal of the card names its fields.
storage::Naming generalNaming()
{
    return {.record = "Üldised parameetrid",
            .labels = {{"y_ym_a", "Palgaarvestus täiskroonides"},
                       {"y_ymar", "Väljamaksed täiskroonides"},
                       {"y_jargkuu", "Palgapäev on järgmisel kuul"},
                       {"y_nulltund", "Uue kuu loomisel nullitakse kõigi töötajate põhitunnid"},
                       {"plg_null", "Jätta palgalehelt välja isikud, kellel puuduvad tasud ja väljamaksed"},
                       {"y_koma", "Kümnendkohti eraldab punkti asemel koma"},
                       {"y_arukuup", "Trükkida aruannetele kuupäev ja kellaaeg"},
                       {"y_ylemus", "Allkiri väljamaksulehel"},
                       {"y_lastepp", "Lisapuhkuse päevatasu"},
                       {"y_taust", "Taustapilt"},
                       {"y_resource", "Ressursifail"},
                       {"y_turva", "Turvasüsteem"}}};
}

/// The card's settings as it opened them, and as they are now.
struct GeneralSettings {
    Yparms general;
    Palgalht sheets;
};

/// Stores what the card changed, against what it opened, and writes the other settings files with them, in one
/// transaction. Refused where the models refuse a change of what their results read.
base::Refusal saveGeneralSettings(Company& company, GeneralSettings edited, const GeneralSettings& opened,
                                  const Protection& protection)
{
    // The switch goes its own way, so the file's word on it changes only with the card's.
    edited.general.y_turva = protection.isChanged() ? protection.isOn : opened.general.y_turva;
    const storage::Naming naming = generalNaming();
    return company.transact([&]() -> base::Refusal {
        const Yparms before = company.settings<Yparms>();
        if (base::Refusal refusal = protection.store(company, naming))
            return refusal;
        if (base::Refusal refusal = company.save(edited.general, opened.general, naming))
            return refusal;
        if (base::Refusal refusal = company.save(edited.sheets, opened.sheets, naming))
            return refusal;
        company.save(company.settings<PuhkusSettings>());
        company.save(company.settings<Sotsiaal>());
        company.save(company.settings<Haigus>());
        company.save(company.settings<Sotsmaks>());
        return company.announce(changedInputs(company.settings<Yparms>(), before, 0)).refusal;
    });
}

/// The switch, which asks for the new password or the one in force at once, and the change of the password.
void addProtection(Panel& security, Company& company, Protection& protection)
{
    const PasswordCheck isOld = [&](const QString& entry) { return protection.isPassword(company, entry); };
    security.check("Turvasüsteem", protection.isOn).onChange([&] {
        // Back at once, so that a dialog that fails leaves the protection as it was.
        const bool wanted = std::exchange(protection.isOn, !protection.isOn);
        if (wanted) {
            protection.newPassword = paroolid();
            protection.isOn = protection.newPassword.has_value();
        } else if (protection.newPassword || getpar(company, PasswordUse::SwitchingOff)) {
            // A password typed on this card and not yet stored protects nothing to ask for.
            protection.newPassword.reset();
            protection.isOn = false;
        }
    });
    security
        .button("Parooli vahetus",
                [&, isOld] {
                    if (auto changed = paroolid(isOld))
                        protection.newPassword = std::move(changed);
                })
        .enabledWhen([&] { return protection.isOn; });
}

} // namespace

void yldpara(Company& company)
{
    const GeneralSettings opened{company.settings<Yparms>(), company.settings<Palgalht>()};
    GeneralSettings edited = opened;
    Yparms& y = edited.general;
    Palgalht& sheets = edited.sheets;
    const auto showPicture = [&] {
        if (MainWindow* window = MainWindow::current())
            window->showBackground(company, y.y_taust);
    };
    Card card("Üldised parameetrid");
    card.check("Palgaarvestus täiskroonides", y.y_ym_a);
    card.check("Väljamaksed täiskroonides", y.y_ymar);
    card.check("Palgapäev on järgmisel kuul", y.y_jargkuu);
    card.check("Uue kuu loomisel nullitakse kõigi töötajate põhitunnid", y.y_nulltund);
    card.check("Jätta palgalehelt välja isikud, kellel puuduvad tasud ja väljamaksed ", sheets.plg_null);
    card.check("Kümnendkohti eraldab punkti asemel koma", y.y_koma);
    card.check("Trükkida aruannetele kuupäev ja kellaaeg", y.y_arukuup);
    card.text("Allkiri väljamaksulehel:", y.y_ylemus, 18);
    card.amount("Lisapuhkuse päevatasu:", y.y_lastepp, 5);
    Panel& picture = card.row();
    picture.text("Taustapilt:", y.y_taust, 1000);
    picture.button("...", [&] {
        y.y_taust =
            chooseFile("Taustapilt - Valige taustapilt", company.folder().path(), "Pildid (*.bmp *.ico *.gif *.jpg)");
        showPicture();
    });
    Panel& resource = card.row();
    resource.text("Ressursifail:", y.y_resource, 1000).readOnly();
    resource.button("...", [&] {
        y.y_resource =
            chooseFile("Ressursifail - Valige ressursifail", company.folder().path(), "Ressusrifailid (*.dbf)");
    });
    Protection protection{.wasOn = isProtected(company), .salt = passwordSalt(company)};
    addProtection(card.row(), company, protection);
    card.onSave([&] {
        if (const base::Refusal refusal = saveGeneralSettings(company, edited, opened, protection)) {
            messageBox(refusal.text);
            return false;
        }
        useDecimalComma(company.settings<Yparms>().y_koma);
        return true;
    });
    card.run();
    y = company.settings<Yparms>();
    showPicture();
}

} // namespace tolvik::shell
