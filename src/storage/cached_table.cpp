/*
 * Wraps a table in memory with look-ups built on demand and notes of what differs from the file.
 * Changes must go through changeRecord, addRecords or rewrite, which keep the look-ups right.
 * patches turns the notes into byte ranges for the file, and markStored makes the present state
 * the new baseline.
 */
#include "storage/cached_table.h"

#include "base/text.h"

#include <QtEndian>

namespace tolvik::storage {

// Stored and sought values must both pass through here, since a number and its text never compare
// equal as keys. Trimming makes padded and unpadded text meet.
CachedTable::Key CachedTable::keyOf(int column, const Value& value) const
{
    const Column& type = dbf_.columns()[column];
    if (type.type == 'L')
        return qint64(value.as<bool>());
    if (type.type == 'I' || (type.type == 'N' && type.decimals == 0))
        return value.as<qint64>();
    return trimRight(value.as<QString>());
}

void CachedTable::enter(Index& index, int column, int recno) const
{
    std::vector<int>& records = index[keyOf(column, dbf_.value(recno, column))];
    records.insert(std::ranges::upper_bound(records, recno), recno);
}

// The reference leads into the index: later changes to the table alter the list, and rewrite
// destroys it.
const std::vector<int>& CachedTable::recordsWith(int column, const Value& value)
{
    if (!indexes_.contains(column)) {
        Index index;
        // Neighbouring rows often share their key, above all in the month archives.
        std::vector<int>* previous = nullptr;
        for (int recno = 1; recno <= dbf_.count(); ++recno) {
            // Equal bytes mean an equal key, so the list found last is used again. The pointer
            // survives growth of the map, because unordered_map does not move its elements.
            if (!previous || dbf_.field(recno, column) != dbf_.field(recno - 1, column))
                previous = &index[keyOf(column, dbf_.value(recno, column))];
            previous->push_back(recno);
        }
        indexes_[column] = std::move(index);
    }
    static const std::vector<int> none;
    const Index& index = indexes_[column];
    const auto found = index.find(keyOf(column, value));
    return found == index.end() ? none : found->second;
}

const std::vector<int>& CachedTable::columnsFor(const void* owner, const std::vector<Column>& wanted)
{
    std::vector<int>& columns = bindings_[owner];
    if (columns.empty())
        for (const Column& column : wanted)
            columns.push_back(dbf_.column(column.name));
    return columns;
}

void CachedTable::changeRecord(int recno, const std::function<void(Dbf&)>& change)
{
    const QByteArray before = dbf_.record(recno).toByteArray();
    const qsizetype memoSize = dbf_.memoBytes().size();
    // Follows the order of the map, so that the loop after the change can walk both in step.
    std::vector<Key> oldKeys;
    oldKeys.reserve(indexes_.size());
    for (const auto& [column, index] : indexes_)
        oldKeys.push_back(keyOf(column, dbf_.value(recno, column)));

    change(dbf_);

    if (dbf_.record(recno) == before)
        return;
    // Records past storedCount_ travel with the appended tail in patches.
    if (recno <= storedCount_)
        changed_.insert(recno);
    memoChanged_ |= dbf_.memoBytes().size() != memoSize;
    auto oldKey = oldKeys.begin();
    for (auto& [column, index] : indexes_) {
        if (*oldKey != keyOf(column, dbf_.value(recno, column))) {
            std::erase(index[*oldKey], recno);
            enter(index, column, recno);
        }
        ++oldKey;
    }
}

void CachedTable::addRecords(const std::function<void(Dbf&)>& add)
{
    const int before = dbf_.count();
    const qsizetype memoSize = dbf_.memoBytes().size();
    add(dbf_);
    memoChanged_ |= dbf_.memoBytes().size() != memoSize;
    for (auto& [column, index] : indexes_)
        for (int recno = before + 1; recno <= dbf_.count(); ++recno)
            enter(index, column, recno);
}

void CachedTable::rewrite(const std::function<void(Dbf&)>& change)
{
    rewritten_ = true;
    // Columns may move or vanish, so both kinds of look-up go before the change runs.
    indexes_.clear();
    bindings_.clear();
    change(dbf_);
}

std::vector<journal::Patch> CachedTable::patches() const
{
    std::vector<journal::Patch> patches;
    if (rewritten_)
        return patches;
    for (const int recno : changed_) {
        // Neighbours share one patch: records 3, 4 and 7 give a patch at 3 with two records and
        // one at 7.
        if (!changed_.contains(recno - 1))
            patches.push_back({dbf_.offsetOf(recno), {}});
        patches.back().bytes += dbf_.record(recno);
    }
    if (dbf_.count() > storedCount_) {
        const qint64 end = dbf_.offsetOf(storedCount_ + 1);
        patches.push_back({end, dbf_.bytes().mid(end)});
        patches.push_back({0, dbf_.bytes().left(8)}); // the date and the record count
    }
    return patches;
}

bool CachedTable::fitsFile(const File& file) const
{
    // The record count, then the sizes of the header and of a record.
    QByteArray expected = dbf_.bytes().mid(4, 8);
    // The table in memory may have grown already, so the count is set back to the stored one.
    qToLittleEndian<qint32>(storedCount_, expected.data());
    return file.read(4, 8) == expected;
}

void CachedTable::markStored()
{
    storedCount_ = dbf_.count();
    rewritten_ = memoChanged_ = false;
    changed_.clear();
}

} // namespace tolvik::storage
