/*
 * Caches a folder's files and lets transactions change them as one. Reads use `entries_` while the
 * file's stamp stands still, and otherwise the disk under a shared files lock. Changes go into the
 * cached entries and are noted in `touched_`; `commit`, at the end of the outermost transaction,
 * checks the locks and hands them all to the journal. The writer lock is held for the whole
 * transaction, the exclusive files lock only while storing. A transaction that throws or is
 * refused erases its touched entries, so that the next use reads the disk again.
 */
#include "storage/folder.h"

#include <QDir>

namespace tolvik::storage {
namespace {

using Mode = Locks::Mode;

bool isTable(const QString& file)
{
    return file.endsWith(".dbf", Qt::CaseInsensitive);
}

} // namespace

Folder::Folder(const QString& path) : path_(resolve(".", path)), locks_(path_) {}

Folder::Entry& Folder::entry(const QString& file)
{
    Entry& known = entries_[file.toLower()];
    // Inside a transaction a file's stamp is checked once, so the entry, with any change made to
    // it, stays until the end. Zero marks a check made outside a transaction, which does not count
    // inside one.
    if (inTransaction_ && known.checkedIn == transactionNumber_)
        return known;
    // If the entry has stamp 7 and the file is now at 8, the cached table and content are dropped
    // and the next reader loads them anew.
    if (const quint64 stamp = locks_.stamp(file); stamp != known.stamp)
        known = {.stamp = stamp};
    known.checkedIn = inTransaction_ ? transactionNumber_ : 0;
    return known;
}

Guard Folder::readAccess()
{
    for (;;) {
        // With this lock nobody is storing, so a journal is one that a dead copy left.
        if (Guard reading = locks_.files(Mode::Shared); !journal::isUnfinished(path_))
            return reading;
        // The shared lock ended with the `if`, so this one is asked for without holding it. After
        // recovery the loop looks again under a new shared lock.
        const Guard writing = locks_.files(Mode::Exclusive);
        journal::recover(path_);
    }
}

bool Folder::exists(const QString& file)
{
    // `content` has two levels: unset means not known, while set but holding nothing means removed
    // in this transaction, though the disk still has the file.
    if (const Entry& known = entry(file); known.table || known.content)
        return known.table || known.content->has_value();
    const Guard reading = readAccess();
    return QFileInfo::exists(pathOf(file));
}

CachedTable& Folder::table(const QString& file)
{
    // The reference lasts only as long as the entry's table: a moved stamp, `forget`, `put` or a
    // failed transaction destroys it.
    if (const Entry& known = entry(file); known.table)
        return *known.table;
    const Guard opened = open(file);
    const Guard reading = readAccess();
    // Asked again, since the stamp may have moved during the wait for the locks, and the table
    // must be kept under the stamp of the bytes read now.
    Entry& known = entry(file);
    const auto current = [&](const QString& name) {
        // What this transaction has put is not on the disk yet, so it comes from the cache; a file
        // it removed counts as missing.
        if (!touched_.contains(name.toLower()))
            return readFile(pathOf(name));
        if (const auto content = read(name))
            return *content;
        throw Error(Fault::FileNotFound, "Faili ei ole: " + pathOf(name), pathOf(name));
    };
    Dbf dbf(
        current(file), [&] { return current(memoFileOf(file)); }, pathOf(file));
    known.table = std::make_unique<CachedTable>(std::move(dbf), touched_.contains(file.toLower()));
    known.content.reset();
    return *known.table;
}

std::optional<QByteArray> Folder::read(const QString& file)
{
    if (const Entry& known = entry(file); known.table || known.content)
        return known.table ? known.table->dbf().bytes() : *known.content;
    const Guard reading = readAccess();
    const QString path = pathOf(file);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QByteArray content = readFile(path);
    // Tables and memos read as files are large, and a memo changes under its table's stamp.
    if (!isTable(file) && !file.endsWith(".fpt", Qt::CaseInsensitive))
        entry(file).content.emplace(content);
    return content;
}

void Folder::change(const QString& file, const std::function<void(CachedTable&)>& change)
{
    transact([&] {
        // Loaded before it is marked, so a failed read leaves nothing touched, but marked before
        // `change` runs, so that a change broken off by an exception is dropped.
        CachedTable& changed = table(file);
        touched_.insert(file.toLower());
        ++writeCount_;
        change(changed);
    });
}

void Folder::putTable(const QString& file, const Dbf& content)
{
    transact([&] {
        // Copied before `remove`, because `content` may be the very table that the cache holds and
        // `remove` destroys.
        auto table = std::make_unique<CachedTable>(content, true);
        remove(file);
        entry(file).content.reset();
        entry(file).table = std::move(table);
    });
}

void Folder::put(const QString& file, const std::optional<QByteArray>& content)
{
    // Names may come out of an archive.
    if (file.contains(u'/') || file.contains(u'\\') || file.endsWith(".lck", Qt::CaseInsensitive) ||
        file.endsWith(".jnl", Qt::CaseInsensitive))
        throw Error(Fault::CannotCreate, "Lubamatu failinimi: " + file, file);
    transact([&] {
        Entry& known = entry(file);
        known.table.reset();
        known.content.emplace(content);
        touched_.insert(file.toLower());
        // The entry's key is in lower case; `commit` takes the caller's spelling from here.
        known.name = file;
        ++writeCount_;
    });
}

void Folder::write(const QString& file, const QByteArray& content)
{
    put(file, content);
}

void Folder::remove(const QString& file)
{
    transact([&] {
        put(file, std::nullopt);
        if (isTable(file) && exists(memoFileOf(file)))
            put(memoFileOf(file), std::nullopt);
    });
}

void Folder::forget()
{
    // Touched entries hold changes that exist nowhere else until the commit.
    std::erase_if(entries_, [this](const auto& named) { return !touched_.contains(named.first); });
}

Guard Folder::open(const QString& file, Mode mode)
{
    Guard opened;
    retrying([&] {
        opened = locks_.table(file, mode);
        if (!opened)
            throw Error(Fault::TableInUse, "Andmebaasi kasutab keegi teine.", pathOf(file));
    });
    return opened;
}

Guard Folder::tryLock(const QString& file, int recno)
{
    // A row that is not stored is nobody else's, and the lock of "record 0" is the whole table's.
    if (recno == 0)
        return open(file);
    // Both locks live as long as a copy of the returned guard, and the record's goes before the
    // table's. An empty guard means that the record is taken; a table that cannot be opened throws
    // instead.
    const auto held = std::make_shared<std::pair<Guard, Guard>>(open(file), locks_.record(file, recno));
    if (!held->second)
        return {};
    // A copy that found the record free a moment ago may still be storing it.
    const Guard stored = locks_.files(Mode::Shared);
    return Guard([held] {});
}

void Folder::retrying(const std::function<void()>& step)
{
    for (;;) {
        try {
            return step();
        } catch (const Error& error) {
            // Inside a transaction the error passes up to the `retrying` of `runTransaction`.
            // There the changes are dropped and `inTransaction_` is false again, so the user is
            // asked once and the whole work is repeated, not just this step.
            if (inTransaction_ || !error.canRetry() || !askRetry_)
                throw;
            if (!askRetry_(error))
                throw Abandoned();
        }
    }
}

void Folder::alone(const std::function<void()>& work)
{
    const Guard turn = locks_.writer();
    work();
}

void Folder::removeLeftovers()
{
    // Looked for first, so that a folder without any, also a read-only one, is not made to wait or fail.
    if (QDir(path_).entryList({"*.was", "*.new"}, QDir::Files).isEmpty())
        return;
    // A live copy's change may take long, and its drafts are its own: the next opening sweeps what is left.
    if (locks_.isWriting())
        return;
    try {
        const Guard turn = locks_.writer();
        {
            // An unfinished change still needs its former files.
            const Guard writing = locks_.files(Mode::Exclusive);
            journal::recover(path_);
        }
        // Listed anew, as recovery may have used some of them. A draft that a live `writeFile` is
        // still building keeps its lock and stays.
        for (const QFileInfo& entry : QDir(path_).entryInfoList({"*.was", "*.new"}, QDir::Files))
            removeAbandonedDraft(entry.filePath());
    } catch (const Error&) {
        // Tidying only: what cannot go now goes at a later opening.
    }
}

void Folder::runTransaction(const std::function<bool()>& work)
{
    if (inTransaction_) {
        const quint64 before = writeCount_;
        try {
            // `work` returns true when it refuses. An inner refusal cannot undo just its own
            // writes, so if the count went from 4 to 6 the whole transaction is spoilt and may no
            // longer be stored. A refusal before any write does no harm.
            if (work() && writeCount_ != before)
                spoilt_ = true;
            return;
        } catch (...) {
            spoilt_ |= writeCount_ != before;
            throw;
        }
    }
    retrying([&] {
        // Declared before `end`, so the changes are dropped while the writer lock is still held.
        const Guard turn = locks_.writer();
        // Forgetting what was touched drops the changes that were not stored, as at a fault or a refusal.
        const Guard end([this] {
            for (const QString& file : std::exchange(touched_, {}))
                entries_.erase(file);
            inTransaction_ = spoilt_ = false;
        });
        inTransaction_ = true;
        ++transactionNumber_;
        if (work())
            return;
        if (spoilt_)
            throw Error(Fault::Unexpected, "Pooleli jäänud muudatust ei saa salvestada.", path_);
        commit();
    });
}

void Folder::checkLocks(const QString& file, const Entry& changed, std::vector<Guard>& held)
{
    if (!isTable(file))
        return;
    // Patching rows needs the table only shared, with the changed records free; replacing or
    // removing the file needs it exclusively. The guard goes into `held`, because it must last
    // until the journal has been applied.
    const bool inPlace = changed.table && !changed.table->isRewritten();
    held.push_back(open(file, inPlace ? Mode::Shared : Mode::Exclusive));
    if (!inPlace)
        return;
    if (!locks_.canLock(file, changed.table->changedRecords()))
        throw Error(Fault::RecordLocked, "Kirje on teise kasutaja poolt lukustatud.", pathOf(file));
    // Other programs move no stamp, and patching what they changed would overwrite their rows. A retry reads anew.
    if (!changed.table->fitsFile(File(pathOf(file), File::Access::Read)))
        throw Error(Fault::FileInUse, "Andmebaasi on muutnud teine programm.", pathOf(file));
}

void Folder::commit()
{
    // A table that was touched but ends up without a change needs no storing and stays cached. If
    // nothing else is left, the files lock is not taken.
    std::erase_if(touched_, [this](const QString& file) {
        const Entry& known = entries_[file];
        return known.table && !known.table->isChanged();
    });
    if (touched_.empty())
        return;

    const Guard writing = locks_.files(Mode::Exclusive);
    // Comes before the checks, which compare the tables with the files on the disk.
    journal::recover(path_);
    std::vector<Guard> held;
    std::map<QString, journal::FileChange> changes;
    const auto changeOf = [&](const QString& file) -> journal::FileChange& {
        journal::FileChange& change = changes[file.toLower()];
        change.file = QFileInfo(pathOf(file)).fileName();
        return change;
    };
    for (const QString& file : touched_) {
        const Entry& changed = entries_[file];
        checkLocks(file, changed, held);
        if (!changed.table) {
            // `putTable` marks the old memo as removed, while the new table may bring a memo of
            // its own. The table's memo must win in either order: met later, it overwrites the
            // removal; met earlier, it is kept by this check.
            if (!changes.contains(file))
                changeOf(changed.name).content = *changed.content;
            continue;
        }
        const Dbf& dbf = changed.table->dbf();
        changeOf(file).patches = changed.table->patches();
        if (changed.table->isRewritten())
            changeOf(file).content = dbf.bytes();
        if (changed.table->isMemoChanged() && !dbf.memoBytes().isEmpty())
            changeOf(memoFileOf(file)).content = dbf.memoBytes();
    }

    std::vector<journal::FileChange> list;
    for (auto& [file, change] : changes) {
        // Moved before the files change: if this copy dies in between, others reload without need,
        // but do not go on using old content.
        locks_.advanceStamp(file);
        list.push_back(std::move(change));
    }
    journal::apply(path_, list);

    for (const QString& file : std::exchange(touched_, {})) {
        if (Entry& stored = entries_[file]; stored.table) {
            // Takes over the stamp that this commit moved, or the next `entry` would drop the
            // table as changed by another copy. Files put as bytes are erased and read again when
            // needed.
            stored.stamp = locks_.stamp(file);
            stored.table->markStored();
        } else {
            entries_.erase(file);
        }
    }
}

} // namespace tolvik::storage
