#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

/// Changes several files of a folder all or not at all, by an undo journal: what the change will overwrite is made
/// durable first, then the files are changed, and removing the journal is the moment of success. Undoing needs no
/// free space. The caller keeps other processes out.
namespace tolvik::storage::journal {

struct Patch {
    qint64 offset;
    QByteArray bytes;
};

struct FileChange {
    /// The name in the folder, in the case that it has on disk.
    QString file;
    /// When there are any, the file is changed in place.
    std::vector<Patch> patches;
    /// Otherwise it is replaced by this, or removed when this is absent.
    std::optional<QByteArray> content;
};

/// When this throws, the change has been undone, or will be by `recover`.
void apply(const QString& folder, const std::vector<FileChange>& changes);
bool isUnfinished(const QString& folder);
/// Undoes an unfinished change. May itself be interrupted and run again.
void recover(const QString& folder);

} // namespace tolvik::storage::journal
