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
    Firma firma = company.settings<Firma>();
    Maksaru signers = provideSettings<Maksaru>(company.folder());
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
        firma.firma_nimi = company.name();
        firma.firma_regn = padRight(firma.firma_regn, 12);
        for (QString* shown :
             {&signers.mar_juht, &signers.mar_koostaja, &signers.mar_telefon, &signers.mar_kohalik, &signers.mar_epost})
            *shown = shown->trimmed();
        company.transact([&] {
            company.save(firma);
            company.save(signers);
        });
    });
    card.run();
}

namespace {

/// The card's protection: the switch `y_turva` and a password set or changed on it, which waits for the card's save.
struct Protection {
    bool& isOn;
    std::optional<QString> newPassword;

    bool isPassword(Company& company, const QString& entry) const
    {
        return newPassword ? entry.trimmed() == newPassword->trimmed() : tolvik::isPassword(company, entry);
    }
    /// Inside the card's transaction: protection follows the stored password, so switching it off removes that.
    void store(Company& company) const
    {
        if (!isOn)
            clearPassword(company);
        else if (newPassword)
            setPassword(company, *newPassword);
    }
};

/// Stores the card's settings and writes the other settings files with them, in one transaction.
/// Refused where the models refuse a change of what their results read.
base::Refusal saveGeneralSettings(Company& company, const Yparms& general, const Palgalht& sheets,
                                  const Protection& protection)
{
    return company.transact([&]() -> base::Refusal {
        const Yparms before = company.settings<Yparms>();
        protection.store(company);
        company.save(general);
        company.save(sheets);
        company.save(company.settings<PuhkusSettings>());
        company.save(company.settings<Sotsiaal>());
        company.save(company.settings<Haigus>());
        company.save(company.settings<Sotsmaks>());
        return company.announce(changedInputs(general, before, 0)).refusal;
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
    Yparms y = company.settings<Yparms>();
    y.y_turva = isProtected(company);
    Palgalht sheets = company.settings<Palgalht>();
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
    Protection protection{.isOn = y.y_turva};
    addProtection(card.row(), company, protection);
    card.onSave([&] {
        if (const auto refusal = saveGeneralSettings(company, y, sheets, protection)) {
            teade2(refusal.text);
            return false;
        }
        useDecimalComma(y.y_koma);
        return true;
    });
    card.run();
    y = company.settings<Yparms>();
    showPicture();
}

} // namespace tolvik::shell
