#pragma once

#include "storage/file.h"

#include <map>
#include <set>

namespace tolvik::storage {

/// How the copies of the program that share a folder keep out of each other's way. Every lock is one byte of the
/// folder's lock file, so that it outlives the replacing of a table file and dies with its process. The same file
/// counts the changes of each of the folder's files. In a folder that cannot be written, shared locks are granted and
/// exclusive ones throw.
class Locks {
public:
    enum class Mode { Shared, Exclusive };
    static constexpr auto fileName = "tolvik.lck";

    explicit Locks(const QString& folder);
    Q_DISABLE_COPY_MOVE(Locks)

    /// Held by the one transaction that may run at a time. Waits its turn.
    Guard writer();
    /// Whether another copy holds the writer's turn now, so that `writer` would wait.
    bool isWriting();
    /// Held by a copy for as long as it works in the folder, whichever name it was reached by.
    Guard presence();
    /// Whether a copy other than this one holds `presence` now.
    bool isAttended();
    /// Shared while files are read, exclusive while they are changed. Waits its turn.
    Guard files(Mode mode);
    /// An opening of a table. Retried three times; holds nothing when refused.
    Guard table(const QString& file, Mode mode);
    /// Retried three times; holds nothing when refused.
    Guard record(const QString& file, int recno);
    /// Whether this copy could lock each of the records, as `record` would, and so whether no other copy holds one.
    /// Holds none of them afterwards.
    bool canLock(const QString& file, const std::set<int>& recnos);

    /// A number that changes whenever any copy changes the file.
    quint64 stamp(const QString& file) const;
    void advanceStamp(const QString& file);

private:
    struct Holders {
        int shared = 0;
        int exclusive = 0;
    };

    Guard acquire(qint64 byte, Mode mode, int retries, int pauseMs);
    Guard await(qint64 byte, Mode mode);
    bool tryAcquire(qint64 byte, Mode mode);
    void letGo(qint64 byte, Mode mode);

    QString path_;
    std::optional<File> file_;
    bool writable_ = false;
    std::map<qint64, Holders> held_;
};

} // namespace tolvik::storage
