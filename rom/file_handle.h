// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A file descriptor that reports every failure as a FileError naming the
// path, reads and writes whole runs at a given offset, and never blocks on
// something that is not a regular file.

#include "rom/file_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace rq::rom {

class FileHandle {
public:
    enum class Mode { ReadOnly, WriteExisting, ReadWriteExisting };

    // Opens without creating or truncating, and refuses anything but a
    // regular file before a byte is read or written.
    FileHandle(const std::filesystem::path &path, Mode mode);
    ~FileHandle();
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    [[nodiscard]] std::uint64_t size() const { return m_size; }
    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

    // Throws unless the file holds at least `needed` bytes.
    void requireSize(std::uint64_t needed) const {
        if (m_size < needed)
            throw FileError(FileError::Operation::Size, m_path, {},
                            "it has " + std::to_string(m_size) + " bytes, and at least " +
                                std::to_string(needed) + " are needed");
    }

    // Reads exactly buffer.size() bytes at `offset` (short reads continued).
    void readAt(std::uint64_t offset, std::span<std::byte> buffer) const;
    // Writes exactly data.size() bytes at `offset` (short writes continued).
    void writeAt(std::uint64_t offset, std::span<const std::byte> data);
    // Flushes what was written to the disk.
    void sync();
    // Closes and reports a failed close; the destructor closes quietly.
    void close();

private:
    std::filesystem::path m_path;
#ifdef _WIN32
    void *m_handle = nullptr; // the file's HANDLE, null once closed
#else
    int m_fd = -1;
#endif
    std::uint64_t m_size = 0;
};

#ifdef _WIN32
// The Windows way to make a file complete or not at all, in two steps.
// Writes `bytes` into a new file of its own name in `target`'s folder,
// flushes and closes it, and returns its path; removes it on failure. Its
// errors name `target`, the file the user asked for.
[[nodiscard]] std::filesystem::path writeTemporaryBeside(const std::filesystem::path &target,
                                                         std::span<const std::byte> bytes);
// Moves the finished `temporary` over `target` in one step, written through
// to the disk before it returns, so `target` holds either its old content or
// all of the new. On failure the temporary file is removed.
void replaceFileAtomically(const std::filesystem::path &temporary, const std::filesystem::path &target);
#endif

} // namespace rq::rom
