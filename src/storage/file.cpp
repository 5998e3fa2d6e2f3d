/*
 * Opens, reads and changes files through the `system` calls and turns their failures into `Error`
 * with a message for the user. The steps of `File`, the renames and `removeFile` pass through
 * `change`, where a test's hook can stop them. `Draft` builds on these: it clears dead drafts,
 * locks its own at `draftMark`, writes and flushes it, and `place` renames it over the file.
 * `writeFile` is that sequence in one call.
 */
#include "storage/file.h"

#include "base/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <atomic>

namespace tolvik::storage {
namespace {

std::function<void()> writeHook;

std::filesystem::path native(const QString& path)
{
    return path.toStdU16String();
}

/// The byte that a draft's builder locks, beyond any content, so that writing is never in its way.
constexpr qint64 draftMark = qint64{1} << 40;

template <class Step>
void change(const QString& path, Step step)
{
    // The hook runs first, so that when it throws, the step has not touched the disk.
    if (writeHook)
        writeHook();
    if (!step())
        throw Error(Fault::CannotWrite, "Faili ei saa kirjutada: " + path, path);
}

QString childInAnyCase(const QString& folder, const QString& name)
{
    QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    for (QDirIterator entry(folder, QDir::AllEntries | QDir::Hidden); entry.hasNext();)
        if (QString path = entry.next(); entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return path;
    // With no match the name stays as it was asked for, which is how a new file gets its letters.
    return exact;
}

/// The process's id, and a number of its own for each draft, since a draft of a transaction that is tried again is
/// built before the former try's goes.
QString draftName(const QString& path)
{
    static std::atomic<int> built = 0;
    // The first draft of process 4120 for "tasud.dbf" is "tasud.dbf.4120-1.new". The pattern in
    // `Draft` must keep matching this form.
    return QString("%1.%2-%3.new").arg(path).arg(QCoreApplication::applicationPid()).arg(++built);
}

} // namespace

File::File(const QString& path, Access access) : File(path, system::open(native(path), access))
{
    // The delegated constructor has finished by now, so a throw below runs the destructor, which
    // skips `noHandle`.
    if (handle_ != system::noHandle)
        return;
    // Looked at before `QFileInfo::exists`, which may set errno itself.
    if (errno == EMFILE)
        throw Error(Fault::TooManyOpenFiles, "Liiga palju avatud faile.", path);
    const bool exists = QFileInfo::exists(path);
    if (!exists && access == Access::WriteOrCreate)
        throw Error(Fault::CannotCreate, "Faili ei saa luua: " + path, path);
    if (!exists)
        throw Error(Fault::FileNotFound, "Faili ei ole: " + path, path);
    throw Error(access == Access::Read ? Fault::CannotOpen : Fault::CannotWrite, "Faili ei saa avada: " + path, path);
}

std::optional<File> File::tryOpen(const QString& path, Access access)
{
    const system::Handle handle = system::open(native(path), access);
    return handle == system::noHandle ? std::nullopt : std::optional(File(path, handle));
}

// The source keeps its path but gives up its handle, so only one of the two closes it.
File::File(File&& other) noexcept : File(other.path_, std::exchange(other.handle_, system::noHandle)) {}

File& File::operator=(File&& other) noexcept
{
    // The handle held until now passes to `other` and is closed when that one ends.
    std::swap(path_, other.path_);
    std::swap(handle_, other.handle_);
    return *this;
}

File::~File()
{
    if (handle_ != system::noHandle)
        system::close(handle_);
}

qint64 File::size() const
{
    const qint64 bytes = system::size(handle_);
    if (bytes < 0)
        throw Error(Fault::CannotRead, "Faili ei saa lugeda: " + path_, path_);
    return bytes;
}

QByteArray File::read(qint64 offset, qint64 count) const
{
    QByteArray bytes;
    // Spare room, so that the first row appended to a large table does not copy it.
    bytes.reserve(count + count / 4);
    bytes.resize(count);
    const qint64 got = system::read(handle_, offset, {bytes.data(), static_cast<size_t>(count)});
    if (got < 0)
        throw Error(Fault::CannotRead, "Faili ei saa lugeda: " + path_, path_);
    bytes.truncate(got);
    return bytes;
}

void File::write(qint64 offset, QByteArrayView bytes)
{
    change(path_, [&] { return system::write(handle_, offset, {bytes.data(), static_cast<size_t>(bytes.size())}); });
}

void File::resize(qint64 size)
{
    change(path_, [&] { return system::resize(handle_, size); });
}

void File::flush()
{
    change(path_, [&] { return system::flush(handle_); });
}

QString resolve(const QString& folder, const QString& name)
{
    QString wanted = QDir::cleanPath(QDir(folder).absoluteFilePath(name.trimmed().replace(u'\\', u'/')));
    const QFileInfo entry(wanted);
    if (entry.exists() || entry.fileName().isEmpty())
        return wanted;
    // Works upwards until a folder exists, then matches the names on the way back. From "/data",
    // "ARVED\Tasud.dbf" first finds "/data/arved" and then "tasud.dbf" in it. The parent is
    // absolute already, so `folder` no longer matters in the inner calls.
    return childInAnyCase(resolve(folder, entry.path()), entry.fileName());
}

QByteArray readFile(const QString& path)
{
    const File file(path, File::Access::Read);
    return file.read(0, file.size());
}

// `draftName` reads `path_`, which is set by then because it is declared before `draft_`.
Draft::Draft(QString path, QByteArrayView bytes) : path_(std::move(path)), draft_(draftName(path_))
{
    try {
        // What killed copies left beside it would stay until its folder is opened, which may be never.
        const QFileInfo place(path_);
        // For "tasud.dbf" this takes "tasud.dbf.4120-3.new" and "tasud.dbf.4120.new", but not
        // "tasud.dbf.new" or another table's draft.
        const QRegularExpression ofThisFile(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(place.fileName()) + R"(\.\d+(-\d+)?\.new)"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QFileInfo& left : QDir(place.path()).entryInfoList(QDir::Files | QDir::Hidden))
            if (ofThisFile.match(left.fileName()).hasMatch() && left.filePath() != draft_)
                removeAbandonedDraft(left.filePath());
        // Marked as being built, so that nobody takes it for a dead copy's while this one lives.
        building_.emplace(draft_, File::Access::WriteOrCreate);
        building_->tryLock(draftMark, true);
        writeDraft(draft_, bytes);
    } catch (const Error& error) {
        // A constructor that throws runs no destructor, so the draft is closed and removed here.
        // `QFile::remove` does not throw, so the first error is the one reported.
        building_.reset();
        QFile::remove(draft_);
        // The message names the draft; the user knows only the file.
        throw Error(error.fault(), error.message().replace(draft_, path_), path_);
    }
}

Draft::~Draft()
{
    building_.reset();
    if (!placed_)
        QFile::remove(draft_);
}

void Draft::place()
{
    // `placed_` is set only after the rename succeeded; otherwise the destructor still removes the
    // draft.
    renameFile(draft_, path_);
    placed_ = true;
}

void writeFile(const QString& path, QByteArrayView bytes, const std::function<void(const QString&)>& verify)
{
    // When `verify` throws, the draft's destructor removes it and the file in place stays as it
    // was.
    Draft draft(path, bytes);
    if (verify)
        verify(draft.draftPath());
    draft.place();
}

bool removeAbandonedDraft(const QString& path)
{
    // The system drops a process's locks when it dies, so getting this one means that no builder
    // holds it. It is kept until the file is removed. A draft that cannot be opened also gives
    // false.
    auto draft = File::tryOpen(path, File::Access::Write);
    if (!draft || !draft->tryLock(draftMark, true))
        return false;
    removeFile(path);
    return true;
}

void writeDraft(const QString& path, QByteArrayView bytes)
{
    File file(path, File::Access::WriteOrCreate);
    // Without this, 100 bytes written over a former 150 would keep the last 50 of the old ones.
    if (file.size() > 0)
        file.resize(0);
    file.write(0, bytes);
    file.flush();
}

void renameFile(const QString& from, const QString& to)
{
    change(to, [&] { return system::replace(native(from), native(to)); });
}

void removeFile(const QString& path)
{
    // Another copy may remove the file between the check and the removal, so a failed removal
    // counts only while the file still exists.
    if (QFileInfo::exists(path))
        change(path, [&] { return QFile::remove(path) || !QFileInfo::exists(path); });
}

void flushFolder(const QString& path)
{
    change(path, [&] { return system::flushFolder(native(path)); });
}

Guard interceptWrites(std::function<void()> hook)
{
    // The guard keeps the hook that was there before, so nested hooks return in turn as their
    // guards end.
    return Guard([former = std::exchange(writeHook, std::move(hook))] { writeHook = former; });
}

} // namespace tolvik::storage
