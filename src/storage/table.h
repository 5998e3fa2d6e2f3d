#pragma once

#include "base/rows.h"
#include "storage/declaration.h"
#include "storage/edits.h"
#include "storage/folder.h"

namespace tolvik::storage {

/// The part of `Table` that needs no row type.
class TableBase {
public:
    bool exists() const { return folder_->exists(file_); }
    /// Creates the table empty, unless it exists.
    void create() const;
    /// A table of an older structure may lack a declared field; it then reads as empty.
    bool hasField(const QString& name) const { return cached().dbf().column(name) >= 0; }
    /// Deleted rows do not count.
    int count() const { return static_cast<int>(live().size()); }
    bool isEmpty() const { return count() == 0; }

    /// Whether a row that was read earlier has been deleted since.
    bool isDeleted(const Record& row) const { return row.recno != 0 && cached().dbf().isDeleted(row.recno); }
    /// Marks the row deleted; it stays in the file, hidden, until `pack`.
    void remove(const Record& row) const { setDeleted({row.recno}, true); }
    void recall(const Record& row) const { setDeleted({row.recno}, false); }
    /// Drops the deleted rows, which renumbers the others. Needs the table free of other users.
    void pack() const;
    /// Drops all rows. Needs the table free of other users.
    void clear() const;

    Guard open(Locks::Mode mode = Locks::Mode::Shared) const { return folder_->open(file_, mode); }
    /// Holds nothing when another copy has locked the row.
    Guard tryLock(const Record& row) const { return folder_->tryLock(file_, row.recno); }

protected:
    TableBase(Folder& folder, const Declaration& declaration)
        : folder_(&folder), declaration_(&declaration), file_(declaration.file())
    {
    }

    CachedTable& cached() const { return folder_->table(file_); }
    std::vector<int> live() const { return cached().dbf().liveRecords(); }
    std::vector<int> matching(CachedTable& table, std::ptrdiff_t member, const Value& value) const;
    /// The records of `first` that also have `value` in the field at `member`.
    std::vector<int> alsoMatching(CachedTable& table, const std::vector<int>& first, std::ptrdiff_t member,
                                  const Value& value) const;
    std::vector<int> passing(CachedTable& table, std::ptrdiff_t member,
                             const std::function<bool(const Value&)>& test) const;
    void decode(CachedTable& table, int recno, Record& row) const;
    int add(const Record& row) const;
    /// Writes the fields of `row` that differ from `base`; all of them without one.
    void store(const Record& row, const Record* base) const;
    /// Whether the row has been deleted, or packed away, since it was read.
    bool isGone(const Record& row) const;
    /// Stores what a card changed against what it opened, or refuses by the rule of `editOf`; inside a transaction,
    /// with `stored` as it is now.
    Refusal storeEdited(const Record& edited, const Record& opened, const Record& stored, const Naming& naming) const;
    void setDeleted(const std::vector<int>& records, bool deleted) const;
    /// `naming`, with the table and the row's number where it names no record.
    Naming named(const Naming& naming, const Record& row) const;

    Folder* folder_;

private:
    int columnAt(CachedTable& table, std::ptrdiff_t member) const;

    const Declaration* declaration_;
    QString file_;
};

void decodeRow(const Dbf& dbf, int recno, const Declaration& declaration, const std::vector<int>& columns, Record& row);
void appendRow(Dbf& dbf, const Declaration& declaration, const Record& row);

/// A cheap handle on one table of a folder. Rows come and go by value, in stored order, without the deleted ones.
template <class Row>
class Table : public TableBase {
    template <class T>
    using Plain = std::type_identity_t<T>;

public:
    explicit Table(Folder& folder) : TableBase(folder, Row::declaration()) {}

    std::vector<Row> all() const
    {
        CachedTable& table = cached();
        return rows(table, table.dbf().liveRecords());
    }
    /// `all(Ik::byName)`, `all(&Ik::ik)`; rows with equal keys stay in stored order.
    template <class Order>
    std::vector<Row> all(Order order) const
    {
        return sortedBy(all(), order);
    }
    /// `where(&Tasud::ik, 7)`. Goes through an index, so it is cheap enough to call for every person.
    template <class T, class Owner>
    std::vector<Row> where(T Owner::*field, const Plain<T>& value) const
    {
        CachedTable& table = cached();
        return rows(table, matching(table, offsetOf<Row>(field), storedValue(value)));
    }
    /// `where(&Pohip::ik, 7, &Pohip::kuunr, month)`: the rows that have both values. Only those are decoded.
    template <class T, class Owner, class U, class Other>
    std::vector<Row> where(T Owner::*field, const Plain<T>& value, U Other::*second, const Plain<U>& secondValue) const
    {
        CachedTable& table = cached();
        const std::vector<int> first = matching(table, offsetOf<Row>(field), storedValue(value));
        return rows(table, alsoMatching(table, first, offsetOf<Row>(second), storedValue(secondValue)));
    }
    /// The rows whose field passes the test; only those are decoded.
    template <class T, class Owner>
    std::vector<Row> select(T Owner::*field, const std::function<bool(const Plain<T>&)>& test) const
    {
        CachedTable& table = cached();
        return rows(table, passing(table, offsetOf<Row>(field),
                                   [&](const Value& stored) { return test(memberValue<T>(stored)); }));
    }
    /// The first row of `where`.
    template <class T, class Owner>
    std::optional<Row> find(T Owner::*field, const Plain<T>& value) const
    {
        CachedTable& table = cached();
        const std::vector<int> found = matching(table, offsetOf<Row>(field), storedValue(value));
        return found.empty() ? std::nullopt : std::optional(row(table, found.front()));
    }
    /// As `find`, but a blank row when there is none.
    template <class T, class Owner>
    Row lookUp(T Owner::*field, const Plain<T>& value) const
    {
        return find(field, value).value_or(Row());
    }
    template <class T, class Owner>
    bool contains(T Owner::*field, const Plain<T>& value) const
    {
        return !matching(cached(), offsetOf<Row>(field), storedValue(value)).empty();
    }
    std::optional<Row> last() const
    {
        const std::vector<int> records = live();
        return records.empty() ? std::nullopt : std::optional(at(records.back()));
    }
    /// The row as it is stored now, deleted or not.
    Row at(int recno) const { return row(cached(), recno); }

    /// Returns the row as stored: with its `recno`, its texts cut and its numbers rounded to their fields.
    Row append(const Row& row) const { return at(add(row)); }
    /// Overwrites a row that was read in this transaction.
    void update(const Row& row) const { store(row, nullptr); }
    /// `update` for a stored row, else `append`.
    Row save(const Row& row) const
    {
        if (row.recno == 0)
            return append(row);
        update(row);
        return at(row.recno);
    }
    /// For a row that waited in a card: writes only what differs from `opened`, so that what other copies have
    /// meanwhile written into its other fields stays. Refused, with nothing stored, where one of them changed a
    /// field that the card changed too, or deleted the row (see `editOf`).
    Saved<Row> save(const Row& edited, const Row& opened, const Naming& naming) const
    {
        if (edited.recno == 0)
            return {append(edited), {}};
        return folder_->transact([&]() -> Saved<Row> {
            if (isGone(edited))
                return {opened, removedMeanwhile(named(naming, edited))};
            if (Refusal refusal = storeEdited(edited, opened, at(edited.recno), named(naming, edited)))
                return {opened, std::move(refusal)};
            return {at(edited.recno), {}};
        });
    }
    /// The same for a caller that takes no refusal: it throws one, so that nothing of the action is stored.
    Row save(const Row& edited, const Row& opened) const
    {
        Saved<Row> saved = save(edited, opened, {});
        if (saved.refusal)
            throw Refused(saved.refusal.text, Row::declaration().file());
        return std::move(saved.row);
    }
    /// The stored name of a field, for a refusal's `Naming`.
    template <class T, class Owner>
    static QString fieldName(T Owner::*field)
    {
        const Declaration& declaration = Row::declaration();
        const auto at = std::ranges::find(declaration.members, offsetOf<Row>(field), &Member::offset);
        return declaration.columns.at(at - declaration.members.begin()).name;
    }
    /// Lets `change` alter the present state of each of the rows.
    void modify(const std::vector<Row>& rows, const std::function<void(Row&)>& change) const
    {
        folder_->transact([&] {
            for (const Row& known : rows) {
                const Row before = at(known.recno);
                Row after = before;
                change(after);
                store(after, &before);
            }
        });
    }
    void modifyAll(const std::function<void(Row&)>& change) const
    {
        folder_->transact([&] { modify(all(), change); });
    }
    template <class T, class Owner>
    void modifyWhere(T Owner::*field, const Plain<T>& value, const std::function<void(Row&)>& change) const
    {
        folder_->transact([&] { modify(where(field, value), change); });
    }

    using TableBase::remove;
    void remove(const std::vector<Row>& rows) const
    {
        std::vector<int> records;
        records.reserve(rows.size());
        for (const Row& row : rows)
            records.push_back(row.recno);
        setDeleted(records, true);
    }
    template <class T, class Owner>
    void removeWhere(T Owner::*field, const Plain<T>& value) const
    {
        folder_->transact([&] { setDeleted(matching(cached(), offsetOf<Row>(field), storedValue(value)), true); });
    }

private:
    Row row(CachedTable& table, int recno) const
    {
        Row decoded;
        decode(table, recno, decoded);
        return decoded;
    }
    std::vector<Row> rows(CachedTable& table, const std::vector<int>& records) const
    {
        std::vector<Row> decoded(records.size());
        for (size_t index = 0; index < records.size(); ++index)
            decode(table, records[index], decoded[index]);
        return decoded;
    }
};

/// The live rows of a table that lies outside any folder.
template <class Row>
std::vector<Row> rowsOf(const Dbf& dbf)
{
    std::vector<int> columns;
    for (const Column& column : Row::declaration().columns)
        columns.push_back(dbf.column(column.name));
    std::vector<Row> rows;
    for (const int recno : dbf.liveRecords())
        decodeRow(dbf, recno, Row::declaration(), columns, rows.emplace_back());
    return rows;
}

template <class Row>
Dbf dbfOf(const std::vector<Row>& rows, Dbf::Format format = Dbf::Format::Full)
{
    Dbf dbf(Row::declaration().columns, format, Row::declaration().file());
    for (const Row& row : rows)
        appendRow(dbf, Row::declaration(), row);
    return dbf;
}

} // namespace tolvik::storage
