#pragma once

#include "base/guard.h"
#include "storage/system/system.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// The one way to the disk. Failures throw `Error`.
namespace tolvik::storage {

class File {
public:
    using Access = system::Access;

    File(const QString& path, Access access);
    static std::optional<File> tryOpen(const QString& path, Access access);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    qint64 size() const;
    /// Fewer bytes than asked for at the end of the file.
    QByteArray read(qint64 offset, qint64 count) const;
    void write(qint64 offset, QByteArrayView bytes);
    void resize(qint64 size);
    void flush();

    // A lock changes what the file lets others do, so these are not const, though the handle stays.
    bool tryLock(qint64 offset, bool exclusive, qint64 length = 1) // NOLINT(readability-make-member-function-const)
    {
        return system::lock(handle_, offset, exclusive, length);
    }
    void unlock(qint64 offset, qint64 length = 1) // NOLINT(readability-make-member-function-const)
    {
        system::unlock(handle_, offset, length);
    }

private:
    File(QString path, system::Handle handle) : path_(std::move(path)), handle_(handle) {}

    QString path_;
    system::Handle handle_;
};

/// The path that `name` means from `folder`. The name may be absolute and may have backslashes; where a file or
/// folder exists under the same name in another case, that one is meant.
QString resolve(const QString& folder, const QString& name);

QByteArray readFile(const QString& path);

/// A file built beside its place under a name of its own (`NAME.PID-N.new`), that takes its place only when `place` is
/// called: until then nobody, neither a bank's program nor this one, takes it for the file. One that is not placed is
/// removed when it ends; one that a killed copy left goes at the next opening of its folder, or when the next draft
/// of the same file is built.
class Draft {
public:
    /// Throws an error that names the file, not the draft.
    Draft(QString path, QByteArrayView bytes);
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    ~Draft();

    const QString& path() const { return path_; }
    const QString& draftPath() const { return draft_; }
    /// Gives the draft its name, replacing what was there.
    void place();

private:
    QString path_;
    QString draft_;
    std::optional<File> building_;
    bool placed_ = false;
};

/// Builds the file beside its place and renames it into it, so that it appears whole or not at all.
/// `verify` sees it first, and keeps it out by throwing.
void writeFile(const QString& path, QByteArrayView bytes, const std::function<void(const QString& draft)>& verify = {});
/// Removes a draft that a dead copy left, of `writeFile` or of a folder's journal; false when a live `writeFile` is
/// still building it. The journal's drafts are the caller's to keep out of the way.
bool removeAbandonedDraft(const QString& path);
/// Writes in place and flushes; for files that nobody takes for complete yet.
void writeDraft(const QString& path, QByteArrayView bytes);
void renameFile(const QString& from, const QString& to);
/// A file that is already gone is no failure.
void removeFile(const QString& path);
void flushFolder(const QString& path);

/// For tests: `hook` runs before every step that changes the disk, and fails that step by throwing.
Guard interceptWrites(std::function<void()> hook);

} // namespace tolvik::storage
