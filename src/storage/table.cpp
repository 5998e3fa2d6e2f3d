/*
 * Moves rows between C++ objects and the records of a table, guided by a declaration whose
 * `columns` and `members` run in parallel under one index. A member's offset finds the value in
 * the row, and `columnsFor` gives the column in the file, negative where the file lacks it.
 * Queries work on record numbers and leave decoding to a later step. Changes to an existing table
 * go through `folder_->change`.
 */
#include "storage/table.h"

namespace tolvik::storage {
namespace {

// `Record` is the first base of every row, so a member's offset in the row is its offset from the record.
Value valueOf(const Record& row, const Member& member)
{
    return member.get(reinterpret_cast<const char*>(&row) + member.offset);
}

// Writes the row's values into an existing record. With a `base`, fields equal to it are skipped,
// so whatever the record holds there stays. A value for a column that the file lacks throws,
// unless it is empty, because dropping it silently would lose data.
void encodeRow(Dbf& dbf, int recno, const Declaration& declaration, const std::vector<int>& columns, const Record& row,
               const Record* base)
{
    for (size_t field = 0; field < columns.size(); ++field) {
        const Value value = valueOf(row, declaration.members[field]);
        if (base && value == valueOf(*base, declaration.members[field]))
            continue;
        if (columns[field] >= 0)
            dbf.setValue(recno, columns[field], value);
        else if (!value.isEmpty())
            throw Error(Fault::FieldNotFound,
                        QString("Välja %1.%2 ei ole.").arg(declaration.name, declaration.columns[field].name),
                        declaration.file());
    }
}

} // namespace

// Builds the declaration of the archive table from that of the working table. The month column and
// its member are added together, at the end, which keeps both lists parallel and leaves the
// indexes of the other fields unchanged.
Declaration archiveOf(const Declaration& working, std::optional<std::ptrdiff_t> monthOffset)
{
    Declaration twin{working.archive, {}, working.columns, working.members};
    if (monthOffset) {
        twin.columns.push_back({"kuunr", MonthText::letter, MonthText::width});
        twin.members.push_back(memberAt<Month>(*monthOffset));
    }
    return twin;
}

void decodeRow(const Dbf& dbf, int recno, const Declaration& declaration, const std::vector<int>& columns, Record& row)
{
    row.recno = recno;
    for (size_t field = 0; field < columns.size(); ++field) {
        const Member& member = declaration.members[field];
        member.set(reinterpret_cast<char*>(&row) + member.offset, dbf.value(recno, columns[field]));
    }
}

// Passes the values in declaration order without a column lookup, so `dbf` must have exactly the
// declared columns in that order, as in `dbfOf`.
void appendRow(Dbf& dbf, const Declaration& declaration, const Record& row)
{
    std::vector<Value> values;
    values.reserve(declaration.members.size());
    for (const Member& member : declaration.members)
        values.push_back(valueOf(row, member));
    dbf.append(values);
}

void TableBase::create() const
{
    if (exists())
        return;
    folder_->transact([this] {
        // Asked again inside the transaction, since another copy may have created the table after
        // the first check; an empty table must not replace it.
        if (!exists())
            folder_->putTable(file_, Dbf(declaration_->columns, Dbf::Format::Full, folder_->pathOf(file_)));
    });
}

void TableBase::pack() const
{
    folder_->change(file_, [](CachedTable& table) {
        // With 10 records of which 3 are deleted, 7 < 10 and the table is rewritten. With none
        // deleted the rewrite is spared.
        if (std::ssize(table.dbf().liveRecords()) < table.dbf().count())
            table.rewrite(&Dbf::pack);
    });
}

void TableBase::clear() const
{
    folder_->change(file_, [](CachedTable& table) {
        // The count includes deleted records, so a table that holds nothing else is still cleared.
        if (table.dbf().count() > 0)
            table.rewrite(&Dbf::clear);
    });
}

int TableBase::columnAt(CachedTable& table, std::ptrdiff_t member) const
{
    const auto& members = declaration_->members;
    // An offset that no member has gives an index one past the last member, for which `at` throws
    // rather than reading a stray column.
    const auto field = std::ranges::find(members, member, &Member::offset) - members.begin();
    return table.columnsFor(declaration_, declaration_->columns).at(field);
}

std::vector<int> TableBase::matching(CachedTable& table, std::ptrdiff_t member, const Value& value) const
{
    const int column = columnAt(table, member);
    // A field that the file lacks counts as empty in every row: a search for an empty value finds
    // all live rows, any other search none.
    if (column < 0)
        return value.isEmpty() ? table.dbf().liveRecords() : std::vector<int>();
    // `recordsWith` can include deleted records, so they are sifted out here.
    return filtered(table.recordsWith(column, value), [&](int recno) { return !table.dbf().isDeleted(recno); });
}

std::vector<int> TableBase::alsoMatching(CachedTable& table, const std::vector<int>& first, std::ptrdiff_t member,
                                         const Value& value) const
{
    const int column = columnAt(table, member);
    if (column < 0)
        return value.isEmpty() ? first : std::vector<int>();
    // Both lists are in the order of the records.
    std::vector<int> both;
    // `first` holds live records only, so deleted ones drop out without a further test: {2, 5, 9}
    // and {5, 7, 9} give {5, 9}.
    std::ranges::set_intersection(first, table.recordsWith(column, value), std::back_inserter(both));
    return both;
}

std::vector<int> TableBase::passing(CachedTable& table, std::ptrdiff_t member,
                                    const std::function<bool(const Value&)>& test) const
{
    const int column = columnAt(table, member);
    // Uses no index: the field is read and tested in each live record.
    return filtered(table.dbf().liveRecords(), [&](int recno) { return test(table.dbf().value(recno, column)); });
}

void TableBase::decode(CachedTable& table, int recno, Record& row) const
{
    decodeRow(table.dbf(), recno, *declaration_, table.columnsFor(declaration_, declaration_->columns), row);
}

int TableBase::add(const Record& row) const
{
    int recno = 0;
    folder_->change(file_, [&](CachedTable& table) {
        const std::vector<int>& columns = table.columnsFor(declaration_, declaration_->columns);
        table.addRecords([&](Dbf& dbf) {
            // The new record's number is known only here, and is carried out to the caller through
            // the capture.
            recno = dbf.append();
            encodeRow(dbf, recno, *declaration_, columns, row, nullptr);
        });
    });
    return recno;
}

void TableBase::store(const Record& row, const Record* base) const
{
    folder_->change(file_, [&](CachedTable& table) {
        const std::vector<int>& columns = table.columnsFor(declaration_, declaration_->columns);
        table.changeRecord(row.recno, [&](Dbf& dbf) { encodeRow(dbf, row.recno, *declaration_, columns, row, base); });
    });
}

bool TableBase::isGone(const Record& row) const
{
    // The count is compared first, so that `isDeleted` is not asked about a record past the end.
    // If packing cut 10 records to 7, row 9 is gone by its number alone.
    return row.recno > cached().dbf().count() || isDeleted(row);
}

Naming TableBase::named(const Naming& naming, const Record& row) const
{
    Naming named = naming;
    if (named.record.isEmpty())
        named.record = QString("tabeli %1 kirje nr. %2").arg(declaration_->name).arg(row.recno);
    return named;
}

Refusal TableBase::storeEdited(const Record& edited, const Record& opened, const Record& stored,
                               const Naming& naming) const
{
    // Edited, opened and stored values, in the order that `editOf` takes them.
    NamedValues values[3];
    for (size_t field = 0; field < declaration_->members.size(); ++field) {
        const QString& name = declaration_->columns[field].name;
        const Member& member = declaration_->members[field];
        values[0].emplace_back(name, valueOf(edited, member));
        values[1].emplace_back(name, valueOf(opened, member));
        values[2].emplace_back(name, valueOf(stored, member));
    }
    if (const Edit edit = editOf(values[0], values[1], values[2]); !edit.clashes.isEmpty())
        return changedMeanwhile(naming, edit.clashes);
    // Comparing with `opened` keeps the work of others: a field opened as 5, left at 5 and
    // meanwhile stored as 8 is not written and stays 8.
    store(edited, &opened);
    return {};
}

void TableBase::setDeleted(const std::vector<int>& records, bool deleted) const
{
    // An empty list returns before any change of the table is begun.
    if (records.empty())
        return;
    folder_->change(file_, [&](CachedTable& table) {
        for (const int recno : records)
            table.changeRecord(recno, [&](Dbf& dbf) { dbf.setDeleted(recno, deleted); });
    });
}

} // namespace tolvik::storage
