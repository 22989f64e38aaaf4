// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// An open file that reports every failure as a FileError naming the path,
// reads and writes whole runs at a given offset, and never blocks on
// something that is not a regular file, unless asked to read a stream. This header is the interface for
// every platform; each platform has its own source behind it
// (file_handle_posix.cpp, file_handle_win32.cpp), and what a method
// promises here, each of them keeps.
// The part they share is file_handle.cpp; the POSIX source locks with OFD
// locks and reserves with fallocate, the Win32 one uses LockFileEx and
// MoveFileExW.

#include "file/file_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rq::file {

// A whole file's bytes, read-only, for as long as this (or a copy of it)
// lives; FileHandle::readAll() makes it.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> keeper)
        : m_bytes(bytes), m_keeper(std::move(keeper)) {}

    [[nodiscard]] std::span<const std::uint8_t> bytes() const { return m_bytes; }
    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::shared_ptr<const void> m_keeper; // the buffer or the mapping that holds them
};

class FileHandle {
public:
    enum class Mode {
        ReadOnly,
        ReadWriteExisting,
        // A new file that takes the place of `path` only at
        // commitReplacement(): until then it has no name of its own (or,
        // where the file system cannot do that, a short hidden one in the
        // same folder, removed again if the file is never committed), so
        // neither a failure nor a kill leaves `path` half-written or a
        // temporary file behind. A symbolic link at `path` is followed and
        // its target replaced, keeping the link; an existing file's
        // permissions are kept, and a read-only one (no write permission
        // for anyone, or none for this user; on Windows its attribute) is
        // refused as "it is read-only". Every message names `path`.
        CreateReplacement,
        // What a command reads whole with readToEnd(): a regular file, or a
        // stream that has no size (a pipe, a named pipe, a socket, a
        // character device such as /dev/stdin or CON). Opened in the
        // blocking way, since the writer at the other end may not have
        // started yet; a folder or a block device is refused. size() is 0
        // for a stream.
        ReadStream,
        // An existing stream that a command writes its output through with
        // writeOn(): a character device (/dev/null, NUL, CON), a named pipe,
        // a socket. Opened in the blocking way (a pipe waits for its
        // reader); anything else is refused, a regular file too: that one
        // is replaced (CreateReplacement), never written over.
        WriteStream,
    };

    // What is at a path, links followed, for a caller that chooses how to
    // write there.
    enum class Kind { Missing, RegularFile, Stream, Folder, Other };
    [[nodiscard]] static Kind kindAt(const std::filesystem::path &path);

    // Opens an existing file without truncating it (or, with
    // CreateReplacement, a new one beside it) and refuses anything but a
    // regular file before a byte is read or written.
    FileHandle(const std::filesystem::path &path, Mode mode);
    // The process's standard input as a ReadStream, always a stream (read
    // on from where it stands, even when it is a file), named "<stdin>" in
    // messages. It holds a copy of the handle: closing it leaves standard
    // input open.
    [[nodiscard]] static FileHandle standardInput();
    // A new file of this process alone, for a library that opens files only
    // by name (libraryName()): it is empty, read and written here like any
    // other, and gone once closed (on Linux it lives in memory and goes with
    // the process too; on Windows it is a hidden file in the temporary
    // folder, which a killed program leaves there).
    [[nodiscard]] static FileHandle scratch();
    ~FileHandle();
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    // The size when the file was opened.
    [[nodiscard]] std::uint64_t size() const { return m_size; }
    // The size now, measured again.
    [[nodiscard]] std::uint64_t currentSize() const;
    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

    // Throws unless the file holds at least `needed` bytes.
    void requireSize(std::uint64_t needed) const {
        if (m_size < needed) throw FileError::tooSmall(m_path, m_size, needed);
    }
    // Throws FileError (Read) when the file held more than `limit` bytes
    // when opened (or holds `size` bytes): more than a command reads.
    void requireAtMost(std::uint64_t limit) const { requireAtMost(limit, m_size); }
    void requireAtMost(std::uint64_t limit, std::uint64_t size) const {
        if (size > limit)
            throw FileError(FileError::Operation::Read, m_path, {},
                            "it has " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(limit) + " this command reads");
    }

    // scratch(): the name by which the C library's fopen() in this process
    // opens the same file. Throws FileError (Create) where it has none.
    [[nodiscard]] std::string libraryName() const;

    // Reads exactly buffer.size() bytes at `offset` (short reads continued).
    void readAt(std::uint64_t offset, std::span<std::byte> buffer) const;
    // ReadStream: the whole file, or the stream up to the end its writer
    // makes by closing it. Throws FileError (Read) naming the path when a
    // read fails, and when there is more than `limit` bytes, having read no
    // more than one byte past `limit`.
    [[nodiscard]] std::vector<std::uint8_t> readToEnd(std::uint64_t limit);

    // The first size() bytes, for a caller that only reads them. Where the
    // platform can, the file is mapped into memory: nothing is copied and no
    // fresh memory is cleared for it, which for an image of some megabytes
    // is most of the time a read takes. The bytes are then the file's own,
    // so a write through this or another opening shows in them, and a
    // program that cuts the file short meanwhile ends this one (SIGBUS):
    // not for a file that this program writes while it reads it. Throws
    // FileError (Read) as readAt() does.
    [[nodiscard]] FileBytes readAll() const;
    // Writes exactly data.size() bytes at `offset` (short writes continued).
    // `written`, when given, counts the bytes that reached the file, also
    // when it throws.
    void writeAt(std::uint64_t offset, std::span<const std::byte> data, std::size_t *written = nullptr);
    // WriteStream: writes all of `data` in order (short writes continued).
    void writeOn(std::span<const std::byte> data);

    // Takes an advisory lock for writing on the whole file, held until it is
    // closed. It belongs to this open file, not to the process, so any other
    // opening that asks for a lock, in this process too, is refused while it
    // is held. Throws FileError (Lock, "it is being written by another
    // program") when someone else holds a lock on the file; returns false,
    // locking nothing, where the file system has no such locks.
    bool lockForWriting();

    // Allocates the blocks of `length` bytes at `offset` without changing
    // the size, so that a write there cannot run out of space half-way.
    // Throws FileError (Reserve) when the space is not there (a full disk or
    // quota); returns false, reserving nothing, where the file system
    // cannot reserve.
    bool reserve(std::uint64_t offset, std::uint64_t length);

    // Flushes what was written to the disk. Never tried twice after a
    // failure: the failed flush may have dropped what it did not write.
    void sync();
    // Closes and reports a failed close; the destructor closes quietly.
    void close();
    // sync() then close(): the end of every write.
    void flushAndClose();

    // CreateReplacement only: flushes the new file, puts it in the place of
    // `path` in one step (a reader finds the old file or the new one, never
    // neither), makes that last across a crash, and closes it. Throws
    // FileError (Flush, Rename); `path` is then as it was.
    void commitReplacement();

private:
    struct StandardInput {};
    struct Scratch {};
    explicit FileHandle(StandardInput);
    explicit FileHandle(Scratch);
    void openReplacement();
    // A stream's next bytes, as many as are there (at least one, waiting for
    // them); 0 at its end.
    std::size_t readSome(std::span<std::byte> buffer);
    // readAll() where nothing is mapped: read into memory nobody clears first.
    [[nodiscard]] FileBytes copyAll() const {
        const auto size = static_cast<std::size_t>(m_size);
        const std::shared_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
        readAt(0, std::as_writable_bytes(std::span(buffer.get(), size)));
        return {{buffer.get(), size}, buffer};
    }

    std::filesystem::path m_path;
    // CreateReplacement: the file the new one replaces (a link's target),
    // and the short hidden name where the file system has no unnamed files.
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
#ifdef _WIN32
    void *m_handle = nullptr;     // the file's HANDLE, null once closed
    bool m_locked = false;        // lockForWriting() took the lock; close() gives it back
    bool m_standardInput = false; // a handle Wine gives a closed descriptor 0 reads nothing: closed
#else
    int m_fd = -1;
#endif
    std::uint64_t m_size = 0;
    bool m_stream = false; // ReadStream on something that has no size
};

} // namespace rq::file
