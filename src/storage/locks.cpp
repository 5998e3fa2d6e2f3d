#include "storage/locks.h"

#include "base/error.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace tolvik::storage {
namespace {

// The stamps lie at the start of the file. The locked bytes lie beyond them, since Windows will not read a byte that
// another process has locked.
constexpr int stampSlots = 1021;
constexpr qint64 writerByte = 1 << 20;
constexpr qint64 filesByte = writerByte + 1;
constexpr qint64 presenceByte = writerByte + 2;

constexpr int lockRetries = 3;
constexpr int lockPauseMs = 30;
constexpr int turnWaitMs = 20'000;

/// FNV-1a: unlike `qHash` it is the same in every copy and version.
quint32 hashOf(const QString& file)
{
    quint32 hash = 2166136261U;
    for (const QChar letter : file)
        hash = (hash ^ letter.toLower().unicode()) * 16777619U;
    return hash;
}

qint64 stampOffset(const QString& file)
{
    return hashOf(file) % stampSlots * qint64(sizeof(quint64));
}

qint64 tableByte(const QString& file)
{
    return (qint64(hashOf(file) >> 2) + 1) << 32;
}

} // namespace

Locks::Locks(const QString& folder) : path_(folder + '/' + fileName)
{
    file_ = File::tryOpen(path_, File::Access::WriteOrCreate);
    writable_ = file_.has_value();
    if (!writable_)
        file_ = File::tryOpen(path_, File::Access::Read);
}

Guard Locks::writer()
{
    return await(writerByte, Mode::Exclusive);
}

bool Locks::isWriting()
{
    if (!file_ || !writable_)
        return false;
    if (!tryAcquire(writerByte, Mode::Exclusive))
        return true;
    letGo(writerByte, Mode::Exclusive);
    return false;
}

Guard Locks::presence()
{
    return acquire(presenceByte, Mode::Shared, lockRetries, lockPauseMs);
}

bool Locks::isAttended()
{
    if (!file_ || !writable_)
        return false;
    // An exclusive lock is granted over this copy's own shared one, and refused over another copy's.
    if (!tryAcquire(presenceByte, Mode::Exclusive))
        return true;
    letGo(presenceByte, Mode::Exclusive);
    return false;
}

Guard Locks::files(Mode mode)
{
    return await(filesByte, mode);
}

Guard Locks::table(const QString& file, Mode mode)
{
    return acquire(tableByte(file), mode, lockRetries, lockPauseMs);
}

Guard Locks::record(const QString& file, int recno)
{
    return acquire(tableByte(file) + recno, Mode::Exclusive, lockRetries, lockPauseMs);
}

bool Locks::canLock(const QString& file, const std::set<int>& recnos)
{
    const qint64 base = tableByte(file);
    // Each lock costs more the more locks this copy holds, so the records between two that it holds are tried with
    // one lock over all of them. Only when that is refused does each record take its turn, as does a held one.
    for (auto next = recnos.begin(); next != recnos.end();) {
        const auto first = next;
        const auto held = held_.lower_bound(base + *first);
        const qint64 end = held == held_.end() ? std::numeric_limits<qint64>::max() : held->first;
        qint64 length = 0;
        for (; next != recnos.end() && base + *next < end; ++next)
            length = *next - *first + 1;
        if (length > 1 && writable_ && file_->tryLock(base + *first, true, length)) {
            file_->unlock(base + *first, length);
            continue;
        }
        if (next == first)
            ++next;
        if (!std::all_of(first, next, [&](int recno) { return bool(record(file, recno)); }))
            return false;
    }
    return true;
}

quint64 Locks::stamp(const QString& file) const
{
    const QByteArray bytes = file_ ? file_->read(stampOffset(file), sizeof(quint64)) : QByteArray();
    return bytes.size() == sizeof(quint64) ? qFromLittleEndian<quint64>(bytes.constData()) : 0;
}

void Locks::advanceStamp(const QString& file)
{
    QByteArray bytes(sizeof(quint64), 0);
    qToLittleEndian(stamp(file) + 1, bytes.data());
    file_.value().write(stampOffset(file), bytes);
}

Guard Locks::await(qint64 byte, Mode mode)
{
    Guard turn = acquire(byte, mode, turnWaitMs, 1);
    if (!turn)
        throw Error(Fault::FileInUse, "Andmeid kasutab keegi teine.", path_);
    return turn;
}

Guard Locks::acquire(qint64 byte, Mode mode, int retries, int pauseMs)
{
    if (mode == Mode::Exclusive && !writable_) {
        auto reopened = File::tryOpen(path_, File::Access::WriteOrCreate);
        if (!reopened)
            throw Error(Fault::CannotWrite, "Kataloogi ei saa kirjutada.", path_);
        file_ = std::move(reopened);
        writable_ = true;
    }
    if (!file_)
        return Guard([] {});
    while (!tryAcquire(byte, mode)) {
        if (retries-- == 0)
            return {};
        QThread::msleep(pauseMs);
    }
    return Guard([this, byte, mode] { letGo(byte, mode); });
}

bool Locks::tryAcquire(qint64 byte, Mode mode)
{
    const auto known = held_.find(byte);
    const Holders before = known == held_.end() ? Holders() : known->second;
    const bool exclusive = mode == Mode::Exclusive;
    if (before.exclusive == 0 && (exclusive || before.shared == 0)) {
        // Windows cannot turn a shared lock into an exclusive one.
        if (before.shared > 0)
            file_->unlock(byte);
        if (!file_->tryLock(byte, exclusive)) {
            if (before.shared > 0)
                file_->tryLock(byte, false);
            return false;
        }
    }
    ++(exclusive ? held_[byte].exclusive : held_[byte].shared);
    return true;
}

void Locks::letGo(qint64 byte, Mode mode)
{
    Holders& holders = held_[byte];
    const bool exclusive = mode == Mode::Exclusive;
    if (--(exclusive ? holders.exclusive : holders.shared) > 0 || holders.exclusive > 0)
        return;
    file_->unlock(byte);
    if (holders.shared > 0)
        file_->tryLock(byte, false);
    else
        held_.erase(byte);
}

} // namespace tolvik::storage
