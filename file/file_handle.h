// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Open files by what the program does with them, one type for each:
//
//   ReadOnlyFile     an existing regular file that is only read
//   ReadWriteFile    an existing regular file rewritten in place, under a lock
//   ScratchFile      a file of this process that a library opens by name
//   ReplacementFile  a new file that takes the place of a path at commit()
//   InputStream      what a command reads whole: a file, a pipe, standard input
//   OutputStream     a device, a pipe or a socket that an output is written through
//
// Each type has only the methods that apply to it; a reading type has none
// that writes. An object is open from its constructor on (one that cannot
// open throws FileError naming the path) until its close() or commit(), if
// it has one; after that a read or write through it throws FileError and
// reaches no other file. Every failure is a FileError naming the path, and
// nothing blocks on something that is not a regular file, except where a
// stream is asked for.
//
// They share one implementation, OpenFile, whose methods the types make
// public as they apply; what a method promises is written there once. This
// header is the interface for every platform; each platform has its own
// source behind it (file_handle_posix.cpp, file_handle_win32.cpp), and what
// a method promises here, each of them keeps. The part they share is
// file_handle.cpp; the POSIX source locks with OFD locks and reserves with
// fallocate, the Win32 one uses LockFileEx and MoveFileExW.

#include "file/file_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rq::file {

// A whole file's bytes, read-only, for as long as this (or a copy of it)
// lives; ReadOnlyFile::readAll() makes it.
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

// What is at a path, links followed, for a caller that chooses how to write
// there (a ReplacementFile or an OutputStream).
enum class PathKind { Missing, RegularFile, Stream, Folder, Other };
[[nodiscard]] PathKind kindAt(const std::filesystem::path &path);

class OpenFile {
public:
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

protected:
    // How the types that open an existing path open it: a regular file for
    // reading, or for reading and writing; for ReadStream a regular file or
    // a stream that has no size (a pipe, a named pipe, a socket, a
    // character device such as /dev/stdin or CON), opened in the blocking
    // way since its writer may not have started yet; for WriteStream a
    // character device (/dev/null, NUL, CON), a named pipe or a socket,
    // opened in the blocking way too (a pipe waits for its reader). A
    // folder, a block device, and for WriteStream a regular file as well,
    // are refused (NotRegular) before a byte is read or written. Nothing
    // is created or truncated.
    enum class Access { Read, ReadWrite, ReadStream, WriteStream };
    OpenFile(const std::filesystem::path &path, Access access);
    // For a type that opens its file itself (named `path` in messages).
    explicit OpenFile(std::filesystem::path path) : m_path(std::move(path)) {}
    // Closes quietly.
    ~OpenFile();

    // The size when the file was opened (0 for a stream).
    [[nodiscard]] std::uint64_t size() const { return m_size; }
    // The size now, measured again.
    [[nodiscard]] std::uint64_t currentSize() const;

    // Throws unless the file held at least `needed` bytes when opened.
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

    // Reads exactly buffer.size() bytes at `offset` (short reads continued).
    void readAt(std::uint64_t offset, std::span<std::byte> buffer) const;
    // Writes exactly data.size() bytes at `offset` (short writes continued).
    // `written`, when given, counts the bytes that reached the file, also
    // when it throws.
    void writeAt(std::uint64_t offset, std::span<const std::byte> data, std::size_t *written = nullptr);

    // Flushes what was written to the disk. Never tried twice after a
    // failure: the failed flush may have dropped what it did not write.
    void sync();
    // Closes and reports a failed close; the destructor closes quietly.
    void close();

#ifdef _WIN32
    void *m_handle = nullptr; // the file's HANDLE, null once closed
    bool m_locked = false;    // ReadWriteFile::lockForWriting() took the lock; close() gives it back
#else
    int m_fd = -1;
#endif
    std::filesystem::path m_path;
    std::uint64_t m_size = 0;
    bool m_stream = false; // opened for ReadStream on something that has no size
};

// An open regular file whose bytes are read at any offset.
class ReadableFile : public OpenFile {
public:
    using OpenFile::currentSize;
    using OpenFile::readAt;
    using OpenFile::requireAtMost;
    using OpenFile::requireSize;
    using OpenFile::size;

protected:
    using OpenFile::OpenFile;
};

// An existing regular file, only read.
class ReadOnlyFile final : public ReadableFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path &path) : ReadableFile(path, Access::Read) {}

    // The first size() bytes. Where the platform can, the file is mapped
    // into memory: nothing is copied and no fresh memory is cleared for it,
    // which for an image of some megabytes is most of the time a read
    // takes. The bytes are then the file's own, so a write through another
    // opening shows in them, and a program that cuts the file short
    // meanwhile ends this one (SIGBUS): not for a file that this program
    // writes while it reads it. Throws FileError (Read) as readAt() does.
    [[nodiscard]] FileBytes readAll() const;

private:
    // readAll() where nothing is mapped: read into memory nobody clears first.
    [[nodiscard]] FileBytes copyAll() const;
};

// An existing regular file, read and rewritten in place (never created,
// truncated or extended here): see in_place_write.h.
class ReadWriteFile final : public ReadableFile {
public:
    explicit ReadWriteFile(const std::filesystem::path &path) : ReadableFile(path, Access::ReadWrite) {}

    using OpenFile::close;
    using OpenFile::sync;
    using OpenFile::writeAt;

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

    // False once the path names another file than this open one: another
    // program renamed a file over it, or removed it. A write then goes into
    // a file that no longer has the name it was opened by.
    [[nodiscard]] bool stillNamedByPath() const;

    // sync() then close(): the end of every write.
    void flushAndClose();
};

// A new file of this process alone, for a library that opens files only by
// name (libraryName()): it is empty, read and written here like any other,
// and gone once destroyed (on Linux it lives in memory and goes with the
// process too; on Windows it is a hidden file in the temporary folder,
// which a killed program leaves there). Throws FileError (Create).
class ScratchFile final : public ReadableFile {
public:
    ScratchFile();
    ~ScratchFile();

    using OpenFile::writeAt;

    // The name by which the C library's fopen() in this process opens the
    // same file. Throws FileError (Create) where it has none.
    [[nodiscard]] std::string libraryName() const;
};

// A new file that takes the place of `path` only at commit(): until then it
// has no name of its own (or, where the file system cannot do that, a short
// hidden one in the same folder, removed again if the file is never
// committed), so neither a failure nor a kill leaves `path` half-written or
// a temporary file behind. A symbolic link at `path` is followed and its
// target replaced, keeping the link; an existing file's permissions are
// kept, and a read-only one (no write permission for anyone, or none for
// this user; on Windows its attribute) is refused as "it is read-only".
// Every message names `path`. Destroyed uncommitted, the new file is
// dropped and `path` is as it was.
class ReplacementFile final : public OpenFile {
public:
    explicit ReplacementFile(const std::filesystem::path &path);
    ~ReplacementFile();

    using OpenFile::sync;
    using OpenFile::writeAt;

    // Flushes the new file, puts it in the place of `path` in one step (a
    // reader finds the old file or the new one, never neither), makes that
    // last across a crash, and closes it. Throws FileError (Flush, Rename);
    // `path` is then as it was. `lastLook`, when given, is shown the path
    // of the file about to be replaced (a link's target) once the new one
    // is flushed, just before it takes the place; what it throws is thrown
    // with nothing replaced.
    void commit(const std::function<void(const std::filesystem::path &replaced)> &lastLook = {});

private:
    // The file the new one replaces (a link's target), and the short hidden
    // name where the file system has no unnamed files.
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
};

// What a command reads whole with readToEnd(): a regular file, or a stream
// that has no size (OpenFile's ReadStream).
class InputStream final : public OpenFile {
public:
    explicit InputStream(const std::filesystem::path &path) : OpenFile(path, Access::ReadStream) {}
    // The process's standard input, always a stream (read on from where it
    // stands, even when it is a file), named "<stdin>" in messages. It holds
    // a copy of the handle: closing it leaves standard input open.
    [[nodiscard]] static InputStream standardInput();

    using OpenFile::close;

    // The whole file, or the stream up to the end its writer makes by
    // closing it. Throws FileError (Read) naming the path when a read
    // fails, and when there is more than `limit` bytes, having read no
    // more than one byte past `limit`.
    [[nodiscard]] std::vector<std::uint8_t> readToEnd(std::uint64_t limit);

private:
    struct StandardInput {};
    explicit InputStream(StandardInput);
    // The stream's next bytes, as many as are there (at least one, waiting
    // for them); 0 at its end.
    std::size_t readSome(std::span<std::byte> buffer);

#ifdef _WIN32
    bool m_standardInput = false; // a handle Wine gives a closed descriptor 0 reads nothing: closed
#endif
};

// An existing stream that a command writes its output through
// (OpenFile's WriteStream); a regular file is refused: that one is
// replaced (ReplacementFile), never written over.
class OutputStream final : public OpenFile {
public:
    explicit OutputStream(const std::filesystem::path &path) : OpenFile(path, Access::WriteStream) {}

    using OpenFile::close;

    // Writes all of `data` in order (short writes continued).
    void write(std::span<const std::byte> data);
};

} // namespace rq::file
