/*
 * Does file work through Linux system calls, on descriptors carried in a `Handle`. Reads and
 * writes name their own offset and leave the descriptor's position alone, so callers share no seek
 * state. Failures come back as -1 or false. To replace a file durably, a caller flushes the new
 * file, renames it with `replace` and then flushes the folder, since the rename alone syncs
 * nothing.
 */
#include "storage/system/system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik::storage::system {
namespace {

int descriptor(Handle file)
{
    return static_cast<int>(file);
}

// Classic POSIX locks would be dropped when any other handle of the process on that file is closed.
bool setLock(Handle file, std::int64_t offset, std::int64_t length, short type)
{
    // The zeros matter: the kernel refuses an F_OFD_SETLK request whose `l_pid` is not 0.
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = offset;
    range.l_len = length;
    return ::fcntl(descriptor(file), F_OFD_SETLK, &range) == 0;
}

} // namespace

Handle open(const std::filesystem::path& path, Access access)
{
    // Write access opens for reading too, which a shared lock needs. A failed open gives -1, the
    // value of `noHandle`.
    const int flags = access == Access::Read ? O_RDONLY : access == Access::Write ? O_RDWR : O_RDWR | O_CREAT;
    return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}

void close(Handle file)
{
    ::close(descriptor(file));
}

std::int64_t size(Handle file)
{
    struct stat status = {};
    // A folder or a device gives -1 as well, although fstat succeeds on it.
    return ::fstat(descriptor(file), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : -1;
}

std::int64_t read(Handle file, std::int64_t offset, std::span<char> buffer)
{
    std::int64_t total = 0;
    while (!buffer.empty()) {
        // pread may return less than asked for. After 300 of 1000 bytes from offset 50, the next
        // turn asks for 700 at 350.
        const ssize_t count = ::pread(descriptor(file), buffer.data(), buffer.size(), offset + total);
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        buffer = buffer.subspan(count);
        total += count;
    }
    return total;
}

bool write(Handle file, std::int64_t offset, std::span<const char> bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(descriptor(file), bytes.data(), bytes.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 must end the loop too, or it could spin forever. Bytes written before the
        // failure stay in the file.
        if (count <= 0)
            return false;
        bytes = bytes.subspan(count);
        offset += count;
    }
    return true;
}

bool resize(Handle file, std::int64_t size)
{
    return ::ftruncate(descriptor(file), size) == 0;
}

bool flush(Handle file)
{
    return ::fdatasync(descriptor(file)) == 0;
}

bool lock(Handle file, std::int64_t offset, bool exclusive, std::int64_t length)
{
    return setLock(file, offset, length, exclusive ? F_WRLCK : F_RDLCK);
}

void unlock(Handle file, std::int64_t offset, std::int64_t length)
{
    setLock(file, offset, length, F_UNLCK);
}

bool replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool flushFolder(const std::filesystem::path& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Some file systems cannot flush a folder and say so with EINVAL.
    const bool flushed = ::fsync(handle) == 0 || errno == EINVAL;
    ::close(handle);
    return flushed;
}

std::string processorName()
{
    // Intel and AMD say "model name"; some ARM and MIPS kernels say only one of the others.
    std::ifstream info("/proc/cpuinfo");
    std::string fallback;
    for (std::string line; std::getline(info, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Cuts the blanks between key and colon: in "model name\t: X" the colon is at 11 and the
        // last other character at 9, so the key is the first 10 characters.
        const std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        const size_t start = line.find_first_not_of(' ', colon + 1);
        std::string value = start == std::string::npos ? std::string() : line.substr(start);
        if (key == "model name" && !value.empty())
            return value;
        // The search goes on after a fallback is found, because a later "model name" still wins.
        if (fallback.empty() && (key == "Processor" || key == "cpu model" || key == "Hardware"))
            fallback = value;
    }
    return fallback;
}

} // namespace tolvik::storage::system
