/*
 * Makes sure that a folder has readable settings files, and keeps the lists of items sent to the
 * bank for each month. A missing or damaged file is written anew, from a model folder or from
 * defaults. `SentToBank` holds one month's lists in its own fields and packs the other months into
 * `muud`; `of` swaps a month in, and the static helpers read and change a single list as text.
 */
#include "company/settings.h"

#include "company/posting_accounts.h"

#include <QDir>
#include <QUrl>

namespace tolvik::inline company {
namespace {

// The groups are handled from left to right. The model's settings are loaded before each call,
// whether or not the folder turns out to need them.
template <class... Groups>
void provideAll(storage::Folder& folder, User& user, storage::Folder* model)
{
    (provideSettings(folder, user, model ? loadSettings<Groups>(*model) : Groups()), ...);
}

/// A list of the settings file has its items after blanks; the other months' lists have commas between them.
QStringList itemTexts(const QString& text)
{
    // Reads both forms alike: " 5 7" and "5,7" each give "5" and "7".
    return QString(text).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts);
}

QString itemText(const SentItem& item)
{
    if (!item.amount && item.by.isEmpty())
        return QString::number(item.number);
    // The percent encoding keeps blanks, commas, '=' and '|' out of the name, as these separate
    // items, parts and lists. Number 12 by "A B" without an amount becomes "12==A%20B".
    return QString::number(item.number) + '=' + (item.amount ? item.amount->toString(2) : QString()) + '=' +
           QString::fromLatin1(QUrl::toPercentEncoding(item.by));
}

SentItem itemOf(const QString& text)
{
    // A part that is absent reads as empty, so a plain "12" gives a number with neither amount nor
    // name.
    const QString amount = text.section(u'=', 1, 1);
    return {text.section(u'=', 0, 0).toInt(), amount.isEmpty() ? std::nullopt : Number::parse(amount),
            QUrl::fromPercentEncoding(text.section(u'=', 2, 2).toLatin1())};
}

QString spaced(const QString& items)
{
    QString text;
    for (const QString& item : itemTexts(items))
        text += ' ' + item;
    return text;
}

QString joined(const QString& items)
{
    return itemTexts(items).join(u',');
}

} // namespace

std::optional<storage::SettingsFile> readSettingsFile(storage::Folder& folder, const QString& file)
{
    const auto content = folder.read(file);
    if (!content)
        return std::nullopt;
    return storage::SettingsFile(*content, folder.pathOf(file));
}

bool hasSettingsFile(storage::Folder& folder, const QString& file)
{
    try {
        return readSettingsFile(folder, file).has_value();
    } catch (const Error& error) {
        // Only damage counts as having no file. Another failure goes on to the caller, so that a
        // file that merely could not be read is not overwritten.
        if (error.fault() != Fault::SettingsDamaged)
            throw;
        return false;
    }
}

void provideSettingsFile(storage::Folder& folder, User& user, const QString& file, const std::function<void()>& write)
{
    if (hasSettingsFile(folder, file))
        return;
    // Asked before `write`, which creates the file: one that exists here but did not pass the
    // check above is damaged.
    const bool isDamaged = folder.exists(file);
    write();
    if (isDamaged)
        user.tell("Seadete fail " + QDir::toNativeSeparators(folder.pathOf(file)) +
                  " oli rikutud ja tehti uuesti.\nVaadake seaded üle.");
}

void memmid(storage::Folder& folder, User& user, storage::Folder* model)
{
    provideAll<Yparms, PuhkusSettings, Sotsiaal, Palgalht, Haigus, Sotsmaks>(folder, user, model);
    // The accounts start from the defaults even when a model is given.
    provideSettingsFile(folder, user, KSeaded::file, [&] { KSeaded().save(folder); });
}

SentToBank SentToBank::of(Month month) const
{
    if (kuu.trimmed() == month.text())
        return *this;
    SentToBank kept{month.text()};
    QStringList others = muud.split(u' ', Qt::SkipEmptyParts);
    // The month in the fields moves to `muud`, unless all its lists are blank. With month M,
    // `isikud` " 5 7" and the rest blank, the entry is "M|5,7||"; commas are needed because blanks
    // part the entries.
    if (!isBlank(kuu) && !(isBlank(isikud) && isBlank(kinnip) && isBlank(kassa)))
        others << kuu.trimmed() + '|' + joined(isikud) + '|' + joined(kinnip) + '|' + joined(kassa);
    // The list is emptied first and refilled with the months that stay packed; the wanted month's
    // entry goes into the fields instead.
    for (const QString& entry : std::exchange(others, {}))
        if (entry.section(u'|', 0, 0) == month.text())
            std::tie(kept.isikud, kept.kinnip, kept.kassa) =
                std::tuple(spaced(entry.section(u'|', 1, 1)), spaced(entry.section(u'|', 2, 2)),
                           spaced(entry.section(u'|', 3, 3)));
        else
            others << entry;
    kept.muud = others.join(u' ');
    return kept;
}

void SentToBank::renumber(int from, int to)
{
    const auto renumbered = [&](const QString& items, QChar between) {
        QStringList each = itemTexts(items);
        // Replaces the number and keeps any amount and name after it: from 5 to 7, "5==A" becomes
        // "7==A".
        for (QString& item : each)
            if (item.section(u'=', 0, 0).toInt() == from)
                item = QString::number(to) + item.mid(item.section(u'=', 0, 0).size());
        // Merges items whose whole text is equal, as when " 5 7" turns into " 7 7"; items that
        // differ in amount or name both stay.
        each.removeDuplicates();
        return each.isEmpty() ? QString() : between == u' ' ? ' ' + each.join(between) : each.join(between);
    };
    isikud = renumbered(isikud, u' ');
    kassa = renumbered(kassa, u' ');
    QStringList others = muud.split(u' ', Qt::SkipEmptyParts);
    // The same two lists are renumbered in the packed months; the third section, `kinnip`, is
    // carried over unchanged, as the field is above.
    for (QString& entry : others)
        entry = entry.section(u'|', 0, 0) + '|' + renumbered(entry.section(u'|', 1, 1), u',') + '|' +
                entry.section(u'|', 2, 2) + '|' + renumbered(entry.section(u'|', 3, 3), u',');
    muud = others.join(u' ');
}

std::set<int> SentToBank::numbersIn(const QString& text)
{
    std::set<int> numbers;
    for (const SentItem& item : itemsIn(text))
        numbers.insert(item.number);
    return numbers;
}

std::vector<SentItem> SentToBank::itemsIn(const QString& text)
{
    std::vector<SentItem> items;
    for (const QString& item : itemTexts(text))
        items.push_back(itemOf(item));
    return items;
}

QString SentToBank::with(const QString& text, const SentItem& item)
{
    // Appends without looking for the number, so an item already there stays beside the new one
    // unless `without` is called first.
    return spaced(text) + ' ' + itemText(item);
}

QString SentToBank::without(const QString& text, int number)
{
    QString kept;
    // Drops each item with the number, whatever its amount or name, and copies the others as they
    // are written.
    for (const QString& item : itemTexts(text))
        if (itemOf(item).number != number)
            kept += ' ' + item;
    return kept;
}

} // namespace tolvik::inline company
