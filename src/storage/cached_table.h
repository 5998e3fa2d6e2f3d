#pragma once

#include "storage/dbf.h"
#include "storage/file.h"
#include "storage/journal.h"

#include <map>
#include <set>
#include <unordered_map>

namespace tolvik::storage {

/// A table as one copy of the program sees it: what was read from disk, the changes of the running transaction, and
/// the look-ups built so far.
class CachedTable {
public:
    CachedTable(Dbf dbf, bool isNew) : dbf_(std::move(dbf)), storedCount_(dbf_.count()), rewritten_(isNew) {}

    const Dbf& dbf() const { return dbf_; }
    /// The records, deleted ones too, whose field holds the value, in stored order. Scans the column only once.
    const std::vector<int>& recordsWith(int column, const Value& value);
    /// The column of each field of a declaration, which `owner` identifies.
    const std::vector<int>& columnsFor(const void* owner, const std::vector<Column>& wanted);

    /// Runs `change`, which may alter this one record of the table.
    void changeRecord(int recno, const std::function<void(Dbf&)>& change);
    /// Runs `add`, which may append records and fill them.
    void addRecords(const std::function<void(Dbf&)>& add);
    /// Runs `change`, which may do anything; the file will be replaced.
    void rewrite(const std::function<void(Dbf&)>& change);

    bool isChanged() const { return rewritten_ || !changed_.empty() || dbf_.count() != storedCount_; }
    bool isRewritten() const { return rewritten_; }
    bool isMemoChanged() const { return rewritten_ || memoChanged_; }
    /// The stored records that have been altered.
    const std::set<int>& changedRecords() const { return changed_; }
    /// What brings the file up to date; none when it must be replaced.
    std::vector<journal::Patch> patches() const;
    /// Whether the file's header still tells of the records that the patches were made for.
    bool fitsFile(const File& file) const;
    void markStored();

private:
    using Key = std::variant<qint64, QString>;
    using Index = std::unordered_map<Key, std::vector<int>>;

    Key keyOf(int column, const Value& value) const;
    void enter(Index& index, int column, int recno) const;

    Dbf dbf_;
    int storedCount_;
    bool rewritten_;
    bool memoChanged_ = false;
    std::set<int> changed_;
    std::map<int, Index> indexes_;
    std::map<const void*, std::vector<int>> bindings_;
};

} // namespace tolvik::storage
