#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

/// What Qt does not hide about files (byte-range locks, flushing, replacing) and about the machine. One source file
/// for each system.
namespace tolvik::storage::system {

using Handle = std::intptr_t;
inline constexpr Handle noHandle = -1;

enum class Access { Read, Write, WriteOrCreate };

Handle open(const std::filesystem::path& path, Access access);
void close(Handle file);
/// -1 on failure.
std::int64_t size(Handle file);
/// The number of bytes read, short only at the end of the file; -1 on failure.
std::int64_t read(Handle file, std::int64_t offset, std::span<char> buffer);
bool write(Handle file, std::int64_t offset, std::span<const char> bytes);
bool resize(Handle file, std::int64_t size);
bool flush(Handle file);

/// Locks `length` bytes without waiting. The lock belongs to the handle and dies with it.
bool lock(Handle file, std::int64_t offset, bool exclusive, std::int64_t length = 1);
/// Unlocks bytes as they were locked.
void unlock(Handle file, std::int64_t offset, std::int64_t length = 1);

/// Renames in one step, over the target when there is one.
bool replace(const std::filesystem::path& from, const std::filesystem::path& to);
/// Makes the folder's renames, new files and removals durable.
bool flushFolder(const std::filesystem::path& folder);

/// The processor's name as the system reports it, in UTF-8; empty when it reports none.
std::string processorName();

} // namespace tolvik::storage::system
