#include "company/ids.h"

#include "records/months.h"
#include "records/references.h"
#include "records/tables.h"

namespace tolvik::inline company {
namespace {

Keys counterRow(storage::Folder& folder, const QString& name)
{
    const auto found = storage::Table<Keys>(folder).select(
        &Keys::nimi, [&](const QString& nimi) { return nimi.trimmed().toLower() == name; });
    return found.empty() ? Keys{.nimi = name} : found.front();
}

// The transaction is what keeps two copies from drawing the same value, at a counter's first use too.
int draw(storage::Folder& folder, const QString& name, User* user, const std::function<int()>& highestInUse,
         bool alwaysAbove = false)
{
    const Guard banner = user && folder.isWriting() ? user->busy("Võtmekoodi genereerimine ...") : Guard();
    return folder.transact([&] {
        Keys row = counterRow(folder, name);
        const int value =
            row.recno == 0 ? highestInUse() + 1 : (alwaysAbove ? std::max(row.key, highestInUse() + 1) : row.key);
        row.key = value + 1;
        storage::Table<Keys>(folder).save(row);
        return value;
    });
}

} // namespace

int highestOf(storage::Folder& folder, const QString& table, const QString& field)
{
    if (!folder.exists(table + ".dbf"))
        return 0;
    const storage::Dbf& dbf = folder.table(table + ".dbf").dbf();
    const int column = dbf.column(field);
    int found = 0;
    for (int recno = 1; recno <= dbf.count(); ++recno)
        found = std::max(found, dbf.value(recno, column).as<int>());
    return found;
}

int getkey(storage::Folder& folder, const QString& counter, User* user)
{
    const QString name = counter.toLower();
    return draw(folder, name, user, [&] { return highestOf(folder, name, "id"); });
}

int counter(Company& company, const QString& name)
{
    return counterRow(company.folder(), name).key;
}

void setCounter(Company& company, const QString& name, int next)
{
    company.transact([&] {
        Keys row = counterRow(company.folder(), name);
        row.key = next;
        company.table<Keys>().save(row);
    });
}

int highestPersonNumber(storage::Folder& folder)
{
    int highest = std::max({highestOf(folder, "ik", "ik"), highestOf(folder, "ik_arh", "ik"),
                            highestOf(folder, "kellele", "kellele"), highestOf(folder, "kell_arh", "kellele"),
                            highestOf(folder, "kinniarh", "kellele")});
    // Rows that outlive their person, such as an allowance not yet paid, would go to whoever took the number next.
    forEachReferenceTo<Ik>([&](const auto& reference) {
        using From = typename std::decay_t<decltype(reference)>::Source;
        if (folder.exists(From::declaration().file()))
            storage::Table<From>(folder).select(reference.field, [&](int number) {
                highest = std::max(highest, number);
                return false;
            });
    });
    return highest;
}

int ikkey(Company& company)
{
    storage::Folder& folder = company.folder();
    // A payee takes its code from the same range without moving the counter, so the counter alone is not enough.
    return draw(
        folder, "ik", &company.user(), [&] { return highestPersonNumber(folder); }, true);
}

} // namespace tolvik::inline company
