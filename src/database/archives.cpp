/*
 * Moves rows between a working table and an archive that keeps many months in one file, told apart
 * by kuunr. The methods first collect record numbers and then hand them to a change of the target
 * table, so the numbers must be used before the table they came from is packed. Where a row may
 * already be on the other side, the raw bytes of the whole record decide.
 */
#include "database/archives.h"

namespace tolvik::database {

using storage::CachedTable;
using storage::Dbf;

namespace {

/// Counts equal rows, so that two real ones never pass for one.
class Copies {
public:
    explicit Copies(const Dbf& table)
    {
        for (const int recno : table.liveRecords())
            ++counts_[table.record(recno).toByteArray()];
    }

    /// Uses up one copy of the row; false when none is left.
    bool take(QByteArrayView record) { return counts_[record.toByteArray()]-- > 0; }

private:
    // Live rows left for each distinct record. Two equal rows start at 2, so take() succeeds twice
    // and then fails; a count below zero still means none left.
    QHash<QByteArray, int> counts_;
};

} // namespace

Archive::Archive(Company& company, const QString& working, const QString& archive)
    : folder_(company.folder()), working_(working), archive_(archive)
{
    if (folder_.exists(archive + ".dbf"))
        return;
    const Dbf& model = folder_.table(working + ".dbf").dbf();
    std::vector<storage::Column> columns = model.columns();
    // Every lookup here goes by kuunr, so the archive needs the column even where the working
    // table has none.
    if (model.column("kuunr") < 0)
        columns.push_back({"kuunr", 'C', 6});
    folder_.putTable(archive + ".dbf", Dbf(columns));
}

std::vector<int> Archive::archivedIn(const Value& month) const
{
    CachedTable& table = folder_.table(archive_ + ".dbf");
    const int column = table.dbf().column("kuunr");
    // The constructor leaves an existing archive as it is, so its columns are first checked here.
    if (column < 0)
        throw Error(Fault::FieldNotFound, "Välja " + archive_ + ".kuunr ei ole.", archive_ + ".dbf");
    return filtered(table.recordsWith(column, month), [&](int recno) { return !table.dbf().isDeleted(recno); });
}

void Archive::forget(Month month) const
{
    std::vector<int> records = archivedIn(month);
    std::ranges::copy(archivedIn(Month()), std::back_inserter(records));
    if (records.empty())
        return;
    folder_.change(archive_ + ".dbf", [&](CachedTable& table) {
        table.rewrite([&](Dbf& dbf) {
            // All rows are marked before the single pack, because packing renumbers the records
            // and would make the rest of the list wrong.
            for (const int recno : records)
                dbf.setDeleted(recno, true);
            dbf.pack();
        });
    });
}

std::vector<int> Archive::notYetArchived(Month month, std::vector<int> records) const
{
    const Dbf& source = folder_.table(working_ + ".dbf").dbf();
    const int column = source.column("kuunr");
    const auto isOfOtherMonth = [&](int recno) {
        const auto own = source.value(recno, column).as<Month>();
        return !own.isEmpty() && own != month;
    };
    if (std::ranges::none_of(records, isOfOtherMonth))
        return records;
    Copies archived(folder_.table(archive_ + ".dbf").dbf());
    // With two equal rows of another month and one copy in the archive, the first is dropped and
    // the second stored. Rows of this month, or of none, pass without using up a copy.
    return filtered(std::move(records),
                    [&](int recno) { return !isOfOtherMonth(recno) || !archived.take(source.record(recno)); });
}

void Archive::store(Month month, const std::optional<std::vector<int>>& records) const
{
    const Dbf& source = folder_.table(working_ + ".dbf").dbf();
    const std::vector<int> stored = notYetArchived(month, records.value_or(source.liveRecords()));
    folder_.change(archive_ + ".dbf", [&](CachedTable& table) {
        table.addRecords([&](Dbf& dbf) {
            const int first = dbf.count() + 1;
            const int column = dbf.column("kuunr");
            dbf.appendFrom(source, stored);
            // Only the new rows are visited: with 10 records before and 3 appended, these are 11
            // to 13.
            for (int recno = first; recno <= dbf.count(); ++recno)
                if (dbf.value(recno, column).isEmpty())
                    dbf.setValue(recno, column, month);
        });
    });
}

void Archive::clearWorking() const
{
    folder_.change(working_ + ".dbf", [](CachedTable& table) {
        if (table.dbf().count() > 0)
            table.rewrite(&Dbf::clear);
    });
}

void Archive::copyBack(const std::vector<int>& records) const
{
    const Dbf& source = folder_.table(archive_ + ".dbf").dbf();
    folder_.change(working_ + ".dbf",
                   [&](CachedTable& table) { table.addRecords([&](Dbf& dbf) { dbf.appendFrom(source, records); }); });
}

int Archive::bringBack(Month month) const
{
    const std::vector<int> records = archivedIn(month);
    copyBack(records);
    return static_cast<int>(records.size());
}

void Archive::reclaim(Month month) const
{
    Copies working(folder_.table(working_ + ".dbf").dbf());
    const Dbf& archived = folder_.table(archive_ + ".dbf").dbf();
    // Of three equal archive rows with one still in the working table, two are copied. The month
    // is forgotten last, since copying reads the archive by record number.
    copyBack(filtered(archivedIn(month), [&](int recno) { return !working.take(archived.record(recno)); }));
    forget(month);
}

} // namespace tolvik::database
