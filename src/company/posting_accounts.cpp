/*
 * Keeps the account and department of each payroll posting as one array in a settings file.
 * Loading lays the stored rows over built-in defaults, so a short file still yields a full set.
 * Saving either replaces the whole file or, for a card, merges the changed cells into what the
 * file holds by then. One row carries a percentage in place of an account, and loading, saving and
 * comparing all treat it apart.
 */
#include "company/posting_accounts.h"

#include "company/settings.h"

namespace tolvik::inline company {
namespace {

constexpr auto arrayName = "k_seaded";
// `Posting` counts from 1 and the array from 0, so `ReserveShare`, the 19th posting, is index 18.
constexpr size_t shareRow = static_cast<size_t>(Posting::ReserveShare) - 1;

// In the order of `Posting`, since a row is found by its position alone.
constexpr std::array defaultLabels{
    "Palga kulu",
    "Puhkusetasu arvestus",
    "Lisapuhkuse arvestus",
    "Muud tasud (ei ole palk)",
    "Palga võlg",
    "Kinnipidamised enne tulumaksu",
    "Tulumaksu kinnipidamine kinnipidamistelt",
    "Tulumaksu kinnipidamine tasudelt",
    "Muud kinnipidamised palgast",
    "Palga kulu sotsiaalmaks",
    "Puhkuse sotsiaalmaks",
    "Muude tasude (ei ole palk) sotsiaalmaks",
    "Sotsiaalmaksu võlg",
    "Sotsiaalmaksu ümardused ja lisamaksed",
    "Palga kulu puhkusereserv",
    "Puhkusereserv",
    "Palga kulu puhkusereservi sotsiaalmaks",
    "Puhkusereservi sotsiaalmaks",
    "Puhkusereservi osa palgakulust",
    "Töötuskindlustus",
    "Kogumispension",
    "Töötuskindlustusmakse kulu",
    "Tööandja töötuskindlustusmakse",
    "Palga kulu puhk.reserv. tööandja töötuskindlustus",
    "Puhkusereservi töötuskindlustus",
    "Puhkuse töötuskindlustusmakse",
    "Ümardused",
};

/// Each cell that a card edits, by the words that a refusal names it with.
storage::NamedValues cellsOf(const KSeaded& settings)
{
    storage::NamedValues cells;
    for (size_t row = 0; row < settings.rows.size(); ++row) {
        // The default label, not the loaded one, so that a cell has the same name in all the sets
        // that are compared.
        const QString label = KSeaded().rows.at(row).label;
        if (row == shareRow) {
            cells.emplace_back(label, settings.reservePercent);
            continue;
        }
        cells.emplace_back(label + ": konto", settings.rows.at(row).konto.trimmed());
        cells.emplace_back(label + ": osakond", settings.rows.at(row).osakond.trimmed());
    }
    return cells;
}

} // namespace

KSeaded::KSeaded()
{
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row].label = defaultLabels.at(row);
}

KSeaded KSeaded::load(storage::Folder& folder)
{
    KSeaded settings;
    auto stored = readSettingsFile(folder, file).value_or(storage::SettingsFile()).array(arrayName);
    for (size_t row = 0; row < std::min(stored.size(), settings.rows.size()); ++row) {
        std::vector<Value>& cells = stored[row];
        // A stored row may have fewer cells than are read below.
        cells.resize(3);
        // Takes the number out of the cell, so that the next statement does not read it as an
        // account.
        if (row == shareRow)
            settings.reservePercent = std::exchange(cells[1], {}).as<Number>();
        settings.rows[row] = {cells[0].as<QString>(), cells[1].as<QString>().trimmed(),
                              cells[2].as<QString>().trimmed()};
    }
    return settings;
}

size_t KSeaded::storedRows(storage::Folder& folder)
{
    return readSettingsFile(folder, file).value_or(storage::SettingsFile()).array(arrayName).size();
}

void KSeaded::save(storage::Folder& folder, size_t count) const
{
    storage::SettingsFile::Array cells;
    for (const Row& row : rows)
        cells.push_back({row.label, row.konto.leftJustified(12), row.osakond.leftJustified(12)});
    // Must come before the resize: a `count` below 19 drops this row.
    cells[shareRow][1] = reservePercent;
    cells.resize(count);
    storage::SettingsFile stored;
    stored.setArray(arrayName, cells);
    folder.write(file, stored.content());
}

Refusal KSeaded::save(storage::Folder& folder, const KSeaded& opened) const
{
    // Reading, comparing and writing share one transaction. If the card changed an account and
    // another copy the department of the same row, both changes are kept.
    return folder.transact([&]() -> Refusal {
        KSeaded stored = load(folder);
        const storage::Edit edit = storage::editOf(cellsOf(*this), cellsOf(opened), cellsOf(stored));
        if (!edit.clashes.isEmpty())
            return storage::changedMeanwhile({.record = "Kontode seadistus"}, edit.clashes);
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].konto.trimmed() != opened.rows[row].konto.trimmed())
                stored.rows[row].konto = rows[row].konto;
            if (rows[row].osakond.trimmed() != opened.rows[row].osakond.trimmed())
                stored.rows[row].osakond = rows[row].osakond;
        }
        if (reservePercent != opened.reservePercent)
            stored.reservePercent = reservePercent;
        // Writes all 27 rows, so a shorter file grows to full length here.
        stored.save(folder);
        return {};
    });
}

bool KSeaded::mentions(const QString& code) const
{
    // Compares whole texts without trimming; the reserve percentage is not searched.
    return std::ranges::any_of(
        rows, [&](const Row& row) { return row.label == code || row.konto == code || row.osakond == code; });
}

} // namespace tolvik::inline company
