// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// An open file that reports every failure as a FileError naming the path,
// reads and writes whole runs at a given offset, and never blocks on
// something that is not a regular file. This header is the interface for
// every platform; each platform has its own source behind it
// (file_handle_posix.cpp, file_handle_win32.cpp).

#include "rom/file_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace rq::rom {

class FileHandle {
public:
    // CreateNew makes a file that must not exist yet, for writing, with the
    // permissions any new file gets; the others open an existing file.
    enum class Mode { ReadOnly, WriteExisting, ReadWriteExisting, CreateNew };

    // Opens an existing file without truncating it, or creates a new one
    // exclusively, and refuses anything but a regular file before a byte is
    // read or written.
    FileHandle(const std::filesystem::path &path, Mode mode);
    ~FileHandle();
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    [[nodiscard]] std::uint64_t size() const { return m_size; }
    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

    // Throws unless the file holds at least `needed` bytes.
    void requireSize(std::uint64_t needed) const;

    // Reads exactly buffer.size() bytes at `offset` (short reads continued).
    void readAt(std::uint64_t offset, std::span<std::byte> buffer) const;
    // Writes exactly data.size() bytes at `offset` (short writes continued).
    void writeAt(std::uint64_t offset, std::span<const std::byte> data);
    // Flushes what was written to the disk.
    void sync();
    // Closes and reports a failed close; the destructor closes quietly.
    void close();
    // sync() then close(): the end of every write.
    void flushAndClose();

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// Renames `from` to `to`, replacing a file there in one step, and makes the
// rename itself last across a crash. Throws FileError (Rename, or Flush for
// the folder).
void replaceFile(const std::filesystem::path &from, const std::filesystem::path &to);

} // namespace rq::rom
