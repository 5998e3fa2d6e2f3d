/*
 * Loads the posting settings and brings older files up to the present rows. Posting fills in what
 * the company needs and saves it, while editing extends the file to all rows.
 */
#include "bank/posting_settings.h"

namespace tolvik::bank {
namespace {

constexpr size_t rowsUpTo(Posting last)
{
    return static_cast<size_t>(last);
}

/// Files from before the vacation reserve had other rows in these places.
constexpr size_t leastRows = rowsUpTo(Posting::ReserveShare);

} // namespace

KSeaded settingsForPosting(Company& company)
{
    storage::Folder& folder = company.folder();
    const size_t stored = KSeaded::storedRows(folder);
    const size_t needed = rowsUpTo(company.on_vma() ? Posting::Rounding : Posting::VacationInsurance);
    KSeaded settings = stored < leastRows ? KSeaded() : KSeaded::load(folder);

    QString& label = settings[Posting::ReserveInsuranceCost].label;
    const bool misspelt = company.on_vma() && label.contains(u"tõõand");
    if (misspelt)
        label = KSeaded()[Posting::ReserveInsuranceCost].label;
    // Saved only when something changed, and only as many rows as this company's postings use.
    if (misspelt || stored < needed)
        settings.save(folder, needed);
    return settings;
}

KSeaded settingsForEditing(Company& company)
{
    storage::Folder& folder = company.folder();
    const size_t stored = KSeaded::storedRows(folder);
    if (stored < leastRows) {
        // Rows of so old a file would be read under wrong meanings, so it is removed and the
        // defaults are returned unsaved.
        if (folder.exists(KSeaded::file))
            folder.remove(KSeaded::file);
        return {};
    }
    KSeaded settings = KSeaded::load(folder);
    if (stored < settings.rows.size())
        settings.save(folder);
    return settings;
}

} // namespace tolvik::bank
