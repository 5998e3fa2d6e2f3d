#pragma once

#include "base/month.h"
#include "base/text.h"
#include "company/user.h"
#include "storage/edits.h"
#include "storage/folder.h"
#include "storage/settings_file.h"

#include <optional>
#include <set>
#include <vector>

// A settings group is a struct whose members have their defaults, with the name of its `file` and a function `fields`
// that shows each member to a visitor. A group may have `force`, which overrides what its file holds.

#define SETTING(name) visit(#name, name)

namespace tolvik::inline company {

/// The general settings.
struct Yparms {
    static constexpr auto file = "yparms.mem";

    bool y_ymar = true;            ///< payouts, and the amounts of accrual-model months, in whole kroons
    bool y_ym_a = true;            ///< the amounts of payout-model months in whole kroons
    bool y_koma = true;            ///< decimal comma
    bool y_jargkuu = true;         ///< payday is in the next month
    bool y_nulltund = false;       ///< new months and contracts start with 0 base hours
    Number y_lastepp = 66;         ///< daily pay of additional leave
    QString y_lpuhktl = "14";      ///< income type of additional-leave pay
    QString y_pktl = "01";         ///< income type of vacation compensation
    bool y_turva = false;          ///< the company has a password
    QString y_taust;               ///< background picture
    QString y_resource;            ///< resource file; kept, without effect
    QString y_ylemus = "Direktor"; ///< who signs the payout sheet
    bool y_arukuup = false;        ///< reports carry the date and time of printing
    bool y_aruanff = false;        ///< a second page feed after a printed text report
    bool y_vmakstr = false;        ///< a person goes on the cash payout sheet only once a month
    bool y_avansnr = false;        ///< advance sheets are numbered automatically
    bool y_hregister = false;      ///< kept, without effect
    bool y_copyprin = false;       ///< kept, without effect

    void fields(auto&& visit)
    {
        SETTING(y_ymar), SETTING(y_ym_a), SETTING(y_koma), SETTING(y_jargkuu), SETTING(y_nulltund);
        SETTING(y_lastepp), SETTING(y_lpuhktl), SETTING(y_pktl), SETTING(y_turva), SETTING(y_taust);
        SETTING(y_resource), SETTING(y_ylemus), SETTING(y_arukuup), SETTING(y_aruanff), SETTING(y_vmakstr);
        SETTING(y_avansnr), SETTING(y_hregister), SETTING(y_copyprin);
    }
    void force()
    {
        y_lpuhktl = "14";
        y_pktl = "01";
        y_hregister = true;
        y_avansnr = false;
    }
};

/// Vacation settings; kept, without effect.
struct PuhkusSettings {
    static constexpr auto file = "puhkus.mem";

    bool ph_parandan = true;

    void fields(auto&& visit) { SETTING(ph_parandan); }
    void force() { ph_parandan = true; }
};

/// Social-benefit settings; kept, without effect.
struct Sotsiaal {
    static constexpr auto file = "sotsiaal.mem";

    bool st_tyhjaks = true;
    bool st_tuludekki = false;

    void fields(auto&& visit) { SETTING(st_tyhjaks), SETTING(st_tuludekki); }
    void force() { *this = {.st_tyhjaks = false, .st_tuludekki = true}; }
};

/// Who is left off payslips and payroll sheets.
struct Palgalht {
    static constexpr auto file = "palgalht.mem";

    bool plg_null = false; ///< persons without pays and payouts
    bool plg_pank = false; ///< kept, without effect

    void fields(auto&& visit) { SETTING(plg_null), SETTING(plg_pank); }
};

/// Sick-leave settings; kept, without effect.
struct Haigus {
    static constexpr auto file = "haigus.mem";

    bool hg_perpik = true;
    int hg_milper = 0;

    void fields(auto&& visit) { SETTING(hg_perpik), SETTING(hg_milper); }
    void force() { *this = {}; }
};

/// The tax rates that apply where a month has none, in percent.
struct Sotsmaks {
    static constexpr auto file = "sotsmaks.mem";

    Number sots_maks = 33; ///< social tax
    Number ravi_maks = 0;  ///< health insurance

    void fields(auto&& visit) { SETTING(sots_maks), SETTING(ravi_maks); }
};

/// The company's own particulars. Of the three banks only the first one's code and account are used.
struct Firma {
    static constexpr auto file = "FIRMA.MEM";

    QString firma_nimi;                         ///< as last saved; the name in force is `Company::name`
    QString firma_addr;                         ///< address
    QString firma_regn;                         ///< registry code
    QString firma_pank, firma_pan2, firma_pan3; ///< bank names
    QString firma_pkod, firma_pkd2, firma_pkd3; ///< bank codes
    QString firma_pkor, firma_pkr2, firma_pkr3; ///< kept, without effect
    QString firma_arve, firma_arv2, firma_arv3; ///< account numbers

    void fields(auto&& visit)
    {
        SETTING(firma_nimi), SETTING(firma_addr), SETTING(firma_regn), SETTING(firma_pank), SETTING(firma_pan2);
        SETTING(firma_pan3), SETTING(firma_pkod), SETTING(firma_pkd2), SETTING(firma_pkd3), SETTING(firma_pkor);
        SETTING(firma_pkr2), SETTING(firma_pkr3), SETTING(firma_arve), SETTING(firma_arv2), SETTING(firma_arv3);
    }
};

/// Where each telebank program takes its files from, and the account (`pkontod.id`) that it pays from.
struct Mkpara {
    static constexpr auto file = "mkpara.mem";

    QString mkp_mblai, mkp_mbkood, mkp_mbharu; ///< Mikrobanker; kept, without effect
    int mkp_mbarve = 0;
    QString mkp_hbfile; ///< Telehansa's order file
    int mkp_hbarve = 0;
    QString mkp_obharu; ///< Telepank; kept, without effect
    int mkp_obarve = 0;
    QString mkp_ybharu; ///< Teleteenus's folder
    int mkp_ybarve = 0;

    void fields(auto&& visit)
    {
        SETTING(mkp_mblai), SETTING(mkp_mbkood), SETTING(mkp_mbharu), SETTING(mkp_mbarve), SETTING(mkp_hbfile);
        SETTING(mkp_hbarve), SETTING(mkp_obharu), SETTING(mkp_obarve), SETTING(mkp_ybharu), SETTING(mkp_ybarve);
    }
};

/// One thing that left the company in a month: a wage or a deduction passed on, with its amount and what carried it.
struct SentItem {
    int number = 0;               ///< the person, or the deduction's id
    std::optional<Number> amount; ///< absent where an older record kept no amounts
    QString by; ///< the file, or the cash sheet, that carried it; empty where an older record kept none

    bool operator==(const SentItem&) const = default;
};

/// What no table has a mark for: the wages and the passed-on deductions of the month that a bank file carried, and the
/// wages that the cash sheet paid, each with its amount and what carried it.
struct SentToBank {
    static constexpr auto file = "saadetud.mem";

    QString kuu; ///< the month
    /// The persons whose wage a bank file carried, each after a blank as "number=amount=file", the file's name
    /// percent-encoded; a wage that two files carried is there twice. Older records hold the number alone.
    QString isikud;
    QString kinnip; ///< the ids of the deductions that a bank file passed on, likewise
    QString kassa;  ///< the persons whose wage the cash sheet paid, likewise with the sheet for the file
    /// The same of the other months, each "month|persons|deductions|cash" after a blank, with commas between the
    /// items: a month that the user goes back to and leaves again keeps what went, as its tables do.
    QString muud;

    void fields(auto&& visit) { SETTING(kuu), SETTING(isikud), SETTING(kinnip), SETTING(muud), SETTING(kassa); }

    /// What it holds of `month`, with the other months' aside, ready to be added to and saved.
    SentToBank of(Month month) const;
    /// Gives person `from`'s wages, of every month, to person `to`, as the merge of two persons gives their rows.
    void renumber(int from, int to);
    /// The numbers that `isikud`, `kinnip` or `kassa` lists.
    static std::set<int> numbersIn(const QString& text);
    /// The items that it lists, in their order.
    static std::vector<SentItem> itemsIn(const QString& text);
    /// The list with one item more.
    static QString with(const QString& text, const SentItem& item);
    /// The list without the items of this number.
    static QString without(const QString& text, int number);
};

/// Who signs declarations and certificates.
struct Maksaru {
    static constexpr auto file = "maksaru.mem";

    QString mar_juht;      ///< the taxpayer's head
    QString mar_koostaja;  ///< the preparer
    QString mar_telefon;   ///< the preparer's phone
    QString mar_kohalik;   ///< the local tax office
    QString mar_epost;     ///< e-mail address
    QString mar_kallkiri;  ///< the signer's code
    QString mar_firmavald; ///< the company's municipality

    void fields(auto&& visit)
    {
        SETTING(mar_juht), SETTING(mar_koostaja), SETTING(mar_telefon), SETTING(mar_kohalik), SETTING(mar_epost);
        SETTING(mar_kallkiri), SETTING(mar_firmavald);
    }
};

/// Absent when the folder has no such file.
std::optional<storage::SettingsFile> readSettingsFile(storage::Folder& folder, const QString& file);

/// The group as its file has it now; what the file lacks comes from `group`.
template <class Group>
Group loadSettings(storage::Folder& folder, Group group = {})
{
    if (const auto stored = readSettingsFile(folder, Group::file))
        group.fields([&]<class T>(const char* name, T& setting) {
            if (const Value* value = stored->find(name))
                setting = value->as<T>();
        });
    if constexpr (requires { group.force(); })
        group.force();
    return group;
}

template <class Group>
void saveSettings(storage::Folder& folder, Group group)
{
    storage::SettingsFile stored;
    group.fields([&](const char* name, const auto& setting) { stored.set(name, setting); });
    folder.write(Group::file, stored.content());
}

/// The group's values by name, for `storage::editOf`.
template <class Group>
storage::NamedValues namedValues(Group group)
{
    storage::NamedValues values;
    group.fields([&](const char* name, const auto& setting) { values.emplace_back(name, Value(setting)); });
    return values;
}

/// For a group that waited in a card: stores what the card changed against what it `opened`, onto the file as it is
/// now, as a table row is stored (`storage::editOf`). A missing file counts as holding `defaults`.
template <class Group>
Refusal saveSettings(storage::Folder& folder, const Group& edited, const Group& opened, const storage::Naming& naming,
                     const Group& defaults = {})
{
    return folder.transact([&]() -> Refusal {
        Group stored = loadSettings(folder, defaults);
        const storage::Edit edit = storage::editOf(namedValues(edited), namedValues(opened), namedValues(stored));
        if (!edit.clashes.isEmpty())
            return storage::changedMeanwhile(naming, edit.clashes);
        if (edit.changes.empty() && folder.exists(Group::file))
            return {};
        stored.fields([&]<class T>(const char* name, T& setting) {
            for (const auto& [changed, value] : edit.changes)
                if (changed == name)
                    setting = value.template as<T>();
        });
        saveSettings(folder, stored);
        return {};
    });
}

/// Whether the folder holds the settings file in a form that can be read.
bool hasSettingsFile(storage::Folder& folder, const QString& file);

/// Makes the settings file anew with `write` where the folder has none, or one that cannot be read: backups do not
/// hold these files, so a damaged one could never be mended and would shut the company out. The user is told which
/// file was replaced, to look its settings over. Never inside a transaction.
void provideSettingsFile(storage::Folder& folder, User& user, const QString& file, const std::function<void()>& write);

/// Loads the group, creating its file from `group` when it is missing or cannot be read.
template <class Group>
Group provideSettings(storage::Folder& folder, User& user, const Group& group = {})
{
    provideSettingsFile(folder, user, Group::file, [&] { saveSettings(folder, group); });
    return loadSettings(folder, group);
}

/// Checks a folder's settings files and creates the missing ones, and those that cannot be read: from those of
/// `model`, or with the defaults.
void memmid(storage::Folder& folder, User& user, storage::Folder* model = nullptr);

} // namespace tolvik::inline company
