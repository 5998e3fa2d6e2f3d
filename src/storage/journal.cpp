/*
 * Carries out a set of file changes so that a failure midway can be reversed. `apply` writes
 * drafts, then the journal of old states, then touches the real files and deletes the journal.
 * `recover` reads that journal back field by field as `undoSteps` wrote it, so the two change
 * together. Meanwhile an old file waits under `.was` and its replacement under `.new`.
 */
#include "storage/journal.h"

#include "base/error.h"
#include "storage/file.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>

namespace tolvik::storage::journal {
namespace {

constexpr auto journalName = "tolvik.jnl";
constexpr int checksumSize = 16;

// Stored in the journal as numbers, so reordering them would make a journal left on disk undo the
// wrong way.
enum class Undo : qint8 { WriteBack, RenameBack, Remove };

QString draftOf(const QString& path)
{
    return path + ".new";
}

QString formerOf(const QString& path)
{
    return path + ".was";
}

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray undoSteps(const QDir& folder, const std::vector<FileChange>& changes)
{
    QByteArray steps;
    QDataStream out(&steps, QIODevice::WriteOnly);
    for (const FileChange& change : changes) {
        out << change.file;
        if (change.patches.empty()) {
            out << (folder.exists(change.file) ? Undo::RenameBack : Undo::Remove);
            continue;
        }
        const File file(folder.filePath(change.file), File::Access::Write);
        const qint64 size = file.size();
        out << Undo::WriteBack << size << static_cast<qint32>(change.patches.size());
        // Only bytes that exist can be saved. With a size of 100, a patch of 20 bytes at 90 saves
        // 10, and one at 120 saves none; `writeBack` then cuts the file back to 100.
        for (const auto& [offset, bytes] : change.patches)
            out << offset << file.read(offset, std::clamp<qint64>(size - offset, 0, bytes.size()));
    }
    return checksum(steps) + steps;
}

void writeBack(const QString& path, QDataStream& in)
{
    File file(path, File::Access::Write);
    qint64 size = 0;
    qint32 patches = 0;
    for (in >> size >> patches; patches > 0 && !in.atEnd(); --patches) {
        Patch patch{};
        in >> patch.offset >> patch.bytes;
        file.write(patch.offset, patch.bytes);
    }
    file.resize(size);
    file.flush();
}

void carryOut(const QString& path, const FileChange& change)
{
    if (change.patches.empty()) {
        // The old file is moved aside rather than deleted, so that undoing is a mere rename. For a
        // removal this is the whole step.
        if (QFile::exists(path))
            renameFile(path, formerOf(path));
        if (change.content)
            renameFile(draftOf(path), path);
        return;
    }
    File file(path, File::Access::Write);
    for (const auto& [offset, bytes] : change.patches)
        file.write(offset, bytes);
    file.flush();
}

/// For tidying that must not hide the real outcome.
template <class Step>
void attempt(Step step)
{
    try {
        step();
    } catch (const Error&) {
        // Whoever next uses the folder finds what is left.
    }
}

} // namespace

void apply(const QString& folder, const std::vector<FileChange>& changes)
{
    const QDir dir(folder);
    const auto removeLeftovers = [&] {
        for (const FileChange& change : changes) {
            removeFile(formerOf(dir.filePath(change.file)));
            removeFile(draftOf(dir.filePath(change.file)));
        }
    };
    try {
        // A `.was` file from an earlier change must go first, or `recover` would take it for the
        // present file's former content.
        removeLeftovers();
        for (const FileChange& change : changes)
            if (change.content)
                writeDraft(draftOf(dir.filePath(change.file)), *change.content);
        writeDraft(dir.filePath(journalName), undoSteps(dir, changes));
        flushFolder(folder);
        for (const FileChange& change : changes)
            carryOut(dir.filePath(change.file), change);
        // Only replacing and removing alter the folder's entries; patched files were flushed one
        // by one.
        if (std::ranges::any_of(changes, [](const FileChange& change) { return change.patches.empty(); }))
            flushFolder(folder);
        removeFile(dir.filePath(journalName));
    } catch (const Error&) {
        // If `recover` throws, the leftovers stay, since a later recovery still needs the `.was`
        // files.
        attempt([&] {
            recover(folder);
            removeLeftovers();
        });
        throw;
    }
    // The change has already succeeded, so a failure here is not reported. The flush comes before
    // the former files go: should the journal reappear after a crash, they are still needed.
    attempt([&] {
        flushFolder(folder);
        removeLeftovers();
    });
}

bool isUnfinished(const QString& folder)
{
    return QDir(folder).exists(journalName);
}

void recover(const QString& folder)
{
    if (!isUnfinished(folder))
        return;
    const QDir dir(folder);
    const QByteArray content = readFile(dir.filePath(journalName));
    const QByteArray steps = content.mid(checksumSize);
    // A journal that was not written to its end had not let any file be touched.
    QDataStream in(content.startsWith(checksum(steps)) ? steps : QByteArray());
    while (!in.atEnd()) {
        QString name;
        Undo undo{};
        in >> name >> undo;
        const QString path = dir.filePath(QFileInfo(name).fileName());
        if (undo == Undo::WriteBack)
            writeBack(path, in);
        else if (undo == Undo::Remove)
            removeFile(path);
        else if (QFile::exists(formerOf(path)))
            renameFile(formerOf(path), path);
        removeFile(draftOf(path));
    }
    // The journal goes last, so an interrupted recovery starts over from the same steps.
    flushFolder(folder);
    removeFile(dir.filePath(journalName));
}

} // namespace tolvik::storage::journal
