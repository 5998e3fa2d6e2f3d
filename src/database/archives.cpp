#include "database/archives.h"

namespace tolvik::database {

using storage::CachedTable;
using storage::Dbf;

Archive::Archive(Company& company, const QString& working, const QString& archive)
    : folder_(company.folder()), working_(working), archive_(archive)
{
    if (folder_.exists(archive + ".dbf"))
        return;
    const Dbf& model = folder_.table(working + ".dbf").dbf();
    std::vector<storage::Column> columns = model.columns();
    if (model.column("kuunr") < 0)
        columns.push_back({"kuunr", 'C', 6});
    folder_.putTable(archive + ".dbf", Dbf(columns));
}

std::vector<int> Archive::archivedIn(const Value& month) const
{
    CachedTable& table = folder_.table(archive_ + ".dbf");
    const int column = table.dbf().column("kuunr");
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
            for (const int recno : records)
                dbf.setDeleted(recno, true);
            dbf.pack();
        });
    });
}

void Archive::store(Month month, const std::optional<std::vector<int>>& records) const
{
    const Dbf& source = folder_.table(working_ + ".dbf").dbf();
    folder_.change(archive_ + ".dbf", [&](CachedTable& table) {
        table.addRecords([&](Dbf& dbf) {
            const int first = dbf.count() + 1;
            const int column = dbf.column("kuunr");
            dbf.appendFrom(source, records.value_or(source.liveRecords()));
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

int Archive::bringBack(Month month) const
{
    const std::vector<int> records = archivedIn(month);
    const Dbf& source = folder_.table(archive_ + ".dbf").dbf();
    folder_.change(working_ + ".dbf",
                   [&](CachedTable& table) { table.addRecords([&](Dbf& dbf) { dbf.appendFrom(source, records); }); });
    return static_cast<int>(records.size());
}

} // namespace tolvik::database
