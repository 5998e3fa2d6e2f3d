/*
 * Does file work through the Win32 API, with the HANDLE carried in a `Handle`. Files are opened
 * for synchronous use, yet reads, writes and locks take their position from an OVERLAPPED, so they
 * finish before returning and do not depend on the file pointer. Failures come back as -1 or
 * false.
 */
#include "storage/system/system.h"

#include <algorithm>
#include <cstdlib>
#include <windows.h>

namespace tolvik::storage::system {
namespace {

HANDLE native(Handle file)
{
    return reinterpret_cast<HANDLE>(file);
}

OVERLAPPED at(std::int64_t offset)
{
    OVERLAPPED place = {};
    // The offset travels in two 32-bit halves: 5 GiB, 0x140000000, becomes Offset 0x40000000 and
    // OffsetHigh 1.
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

DWORD chunk(size_t size)
{
    // The API counts bytes in 32 bits, so a bare cast would turn 4 GiB into 0. The callers loop
    // over the rest: 40 MiB goes as 16, 16 and 8.
    return static_cast<DWORD>(std::min<size_t>(size, 1U << 24));
}

} // namespace

Handle open(const std::filesystem::path& path, Access access)
{
    const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // Sharing is wide open, so keeping others out is left to `lock`. Without FILE_SHARE_DELETE, a
    // file open here could not be renamed.
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD creation = access == Access::WriteOrCreate ? OPEN_ALWAYS : OPEN_EXISTING;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is -1 and so equals `noHandle`.
    return reinterpret_cast<Handle>(
        CreateFileW(path.c_str(), rights, sharing, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void close(Handle file)
{
    CloseHandle(native(file));
}

std::int64_t size(Handle file)
{
    LARGE_INTEGER bytes;
    return GetFileSizeEx(native(file), &bytes) ? bytes.QuadPart : -1;
}

std::int64_t read(Handle file, std::int64_t offset, std::span<char> buffer)
{
    std::int64_t total = 0;
    while (!buffer.empty()) {
        OVERLAPPED place = at(offset + total);
        DWORD count = 0;
        // A positioned read that starts at the end fails with ERROR_HANDLE_EOF. That is the normal
        // finish for a buffer longer than the file, so the bytes gathered so far are returned.
        if (!ReadFile(native(file), buffer.data(), chunk(buffer.size()), &count, &place))
            return GetLastError() == ERROR_HANDLE_EOF ? total : -1;
        if (count == 0)
            break;
        buffer = buffer.subspan(count);
        total += count;
    }
    return total;
}

bool write(Handle file, std::int64_t offset, std::span<const char> bytes)
{
    while (!bytes.empty()) {
        OVERLAPPED place = at(offset);
        DWORD count = 0;
        if (!WriteFile(native(file), bytes.data(), chunk(bytes.size()), &count, &place) || count == 0)
            return false;
        bytes = bytes.subspan(count);
        offset += count;
    }
    return true;
}

bool resize(Handle file, std::int64_t size)
{
    LARGE_INTEGER end;
    // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move first.
    end.QuadPart = size;
    return SetFilePointerEx(native(file), end, nullptr, FILE_BEGIN) && SetEndOfFile(native(file));
}

bool flush(Handle file)
{
    return FlushFileBuffers(native(file));
}

bool lock(Handle file, std::int64_t offset, bool exclusive, std::int64_t length)
{
    OVERLAPPED place = at(offset);
    // Without LOCKFILE_FAIL_IMMEDIATELY the call would wait for the other holder.
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(native(file), flags, 0, DWORD(length), DWORD(length >> 32), &place);
}

void unlock(Handle file, std::int64_t offset, std::int64_t length)
{
    OVERLAPPED place = at(offset);
    UnlockFileEx(native(file), 0, DWORD(length), DWORD(length >> 32), &place);
}

bool replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // MOVEFILE_COPY_ALLOWED is left out, so a move to another volume fails instead of becoming a
    // copy and a delete.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool flushFolder(const std::filesystem::path&)
{
    // Windows has no such call; the file system journals its folders itself.
    return true;
}

std::string processorName()
{
    wchar_t name[256] = {};
    // Registry strings may lack their terminator. One character is held back, 510 of 512 bytes
    // being offered, so that the zeroed last one ends the text.
    DWORD size = sizeof(name) - sizeof(wchar_t);
    HKEY key = nullptr;
    const bool found = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                                     KEY_READ, &key) == ERROR_SUCCESS &&
                       RegQueryValueExW(key, L"ProcessorNameString", nullptr, nullptr, reinterpret_cast<BYTE*>(name),
                                        &size) == ERROR_SUCCESS;
    if (key)
        RegCloseKey(key);
    if (!found) {
        const char* identifier = std::getenv("PROCESSOR_IDENTIFIER");
        return identifier ? identifier : "";
    }
    // The length includes the terminator: a 20-byte name gives 21, and the string is made 20 long.
    // The second call writes its terminator onto the string's own.
    const int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, -1, utf8.data(), length, nullptr, nullptr);
    // The registry pads some names with blanks in front.
    const size_t start = utf8.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : utf8.substr(start);
}

} // namespace tolvik::storage::system
