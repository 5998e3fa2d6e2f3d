#pragma once

#include "base/error.h"
#include "base/refusal.h"
#include "storage/cached_table.h"
#include "storage/locks.h"

#include <memory>

namespace tolvik::storage {

/// A folder of tables and small files that several copies of the program use at once. Files are named with their
/// extension, in any case. What has been read is kept, and read again when another copy has changed it.
///
/// Two `Folder`s on one path are two copies, even within one process.
class Folder {
public:
    explicit Folder(const QString& path);
    Q_DISABLE_COPY_MOVE(Folder)

    const QString& path() const { return path_; }
    /// The full path of a file in the folder, or of a path that the user gave from here.
    QString pathOf(const QString& name) const { return resolve(path_, name); }
    bool exists(const QString& file);

    /// Runs `work` and stores all its changes or none; no other copy writes meanwhile. Within another transaction it
    /// is part of that one. A write outside any transaction is a transaction of its own.
    ///
    /// A `Refusal` that `work` returns (see `refuses`) stores none of its changes: the action was refused, so the
    /// folder stays as it was. Within another transaction, a refusal after writes spoils the outer one unless that
    /// one refuses too, so a refusal is never swallowed with its writes kept.
    ///
    /// When a lock is refused or the disk fails, the user may retry, and `work` then runs again. So it shows no
    /// dialog, and hands its results back by returning them rather than by changing what it captured.
    template <class Work>
    auto transact(Work work)
    {
        if constexpr (std::is_void_v<decltype(work())>) {
            runTransaction([&] { return work(), false; });
        } else {
            std::optional<decltype(work())> result;
            runTransaction([&] { return refuses(result.emplace(work())); });
            return std::move(*result);
        }
    }
    /// Runs `work` while no other copy writes and no transaction is stored; for files that go their own way.
    void alone(const std::function<void()>& work);
    /// Whether another copy is storing now, so that a transaction would wait for it.
    bool isWriting() { return locks_.isWriting(); }
    /// Whether a transaction of this copy is running, so that another one joins it without waiting.
    bool inTransaction() const { return inTransaction_; }
    /// Removes what killed copies left of the files they were replacing: the former files and the drafts.
    void removeLeftovers();
    /// `ask` decides whether a step that may succeed later is tried again; when it declines, `Abandoned` is thrown.
    void onRetryable(std::function<bool(const Error&)> ask) { askRetry_ = std::move(ask); }

    /// `ava`: opens a table, shared or exclusive, until the guard ends (`sule`). Reading and writing need no opening;
    /// it only keeps other copies from using the table exclusively, or at all.
    Guard open(const QString& file, Locks::Mode mode = Locks::Mode::Shared);
    /// Whether another copy has the table open.
    bool isInUse(const QString& file) { return !locks_.table(file, Locks::Mode::Exclusive); }
    /// Keeps other copies from locking or changing a record. Holds nothing when another copy has it.
    Guard tryLock(const QString& file, int recno);

    /// The table as it is now. The reference lasts until the next call on this folder that names the same file.
    CachedTable& table(const QString& file);
    /// Lets `change` alter the table, within a transaction.
    void change(const QString& file, const std::function<void(CachedTable&)>& change);
    /// Creates the table, or replaces it whole.
    void putTable(const QString& file, const Dbf& content);

    /// Absent when there is no such file.
    std::optional<QByteArray> read(const QString& file);
    void write(const QString& file, const QByteArray& content);
    /// Of a table, removes the memo file too.
    void remove(const QString& file);

    /// Drops what has been read: to free the memory, or after files were changed behind the folder's back.
    void forget();

private:
    struct Entry {
        quint64 stamp = 0;
        /// In the case in which a new file is to be made.
        QString name;
        /// The transaction in which the stamp was last compared; nobody else can move it during one.
        quint64 checkedIn = 0;
        std::unique_ptr<CachedTable> table;
        /// The content of a file that is not held as a table; absent inside when there is no such file.
        std::optional<std::optional<QByteArray>> content;
    };

    Entry& entry(const QString& file);
    void put(const QString& file, const std::optional<QByteArray>& content);
    Guard readAccess();
    void retrying(const std::function<void()>& step);
    /// `work` tells whether it refused the action.
    void runTransaction(const std::function<bool()>& work);
    void commit();
    void checkLocks(const QString& file, const Entry& changed, std::vector<Guard>& held);

    QString path_;
    Locks locks_;
    std::function<bool(const Error&)> askRetry_;
    std::map<QString, Entry> entries_;
    std::set<QString> touched_;
    quint64 transactionNumber_ = 0;
    quint64 writeCount_ = 0;
    bool inTransaction_ = false;
    bool spoilt_ = false;
};

} // namespace tolvik::storage
