// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The Windows side of the open-file types: wide-character paths, positional reads and
// writes through OVERLAPPED offsets, LockFileEx for the write lock, a hidden
// file moved into place for a replacement, and the system's own reason texts.
#include "file/file_handle.h"

#include "file/path_text.h"
#include "file/temporary_name.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace rq::file {
namespace {

// ReadFile and WriteFile take a DWORD count; stay well inside it.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

HANDLE native(void *handle) { return static_cast<HANDLE>(handle); }

std::error_code systemCode(DWORD code) { return {static_cast<int>(code), std::system_category()}; }

// The system's sentence for an error code, in UTF-8 and without the line
// break and full stop FormatMessage ends it with (FileError adds its own).
std::string systemMessage(DWORD code) {
    wchar_t *buffer = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    if (buffer != nullptr) ::LocalFree(buffer);
    while (!text.empty() && (std::iswspace(text.back()) || text.back() == L'.'))
        text.pop_back();
    if (text.empty()) return "system error " + std::to_string(code);
    return utf8Of(std::filesystem::path(text));
}

FileError systemError(FileError::Operation operation, const std::filesystem::path &path, DWORD code) {
    return FileError(operation, path, systemCode(code), systemMessage(code));
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

// Calls `transfer(done, count, moved)` (a ReadFile or WriteFile of `count`
// bytes after the first `done`) until all `length` bytes are through, short
// transfers continued. `done` counts what went through, also when it throws.
template <typename Transfer>
void transferAll(FileError::Operation operation, const std::filesystem::path &path, std::uint64_t offset,
                 std::size_t length, std::size_t &done, Transfer transfer) {
    done = 0;
    while (done < length) {
        const auto count = static_cast<DWORD>(std::min(length - done, kLargestTransfer));
        DWORD moved = 0;
        if (!transfer(done, count, moved)) {
            const DWORD code = ::GetLastError();
            // A synchronous read at or past the end says so with an error.
            if (operation != FileError::Operation::Read || code != ERROR_HANDLE_EOF)
                throw systemError(operation, path, code);
            moved = 0;
        }
        if (moved == 0) {
            if (operation == FileError::Operation::Read)
                throw FileError(operation, path, {},
                                "the file ended at byte " + std::to_string(offset + done));
            throw FileError(operation, path, std::make_error_code(std::errc::io_error));
        }
        done += moved;
    }
}

// WriteFile of all of `data` at `offset`; failures are `operation`'s.
void writeAll(HANDLE handle, FileError::Operation operation, const std::filesystem::path &path,
              std::uint64_t offset, std::span<const std::byte> data, std::size_t &done) {
    transferAll(operation, path, offset, data.size(), done, [&](std::size_t from, DWORD count, DWORD &moved) {
        OVERLAPPED where = at(offset + from);
        return ::WriteFile(handle, data.data() + from, count, &moved, &where);
    });
}

// Windows refuses to write or replace a read-only file; say so in those
// words. (Wine run by root would let it through: the check is ours.)
FileError readOnlyError(FileError::Operation operation, const std::filesystem::path &path) {
    return FileError(operation, path, systemCode(ERROR_ACCESS_DENIED), "it is read-only");
}

bool isReadOnly(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
bool isFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

const char *describeType(DWORD type) {
    switch (type) {
    case FILE_TYPE_CHAR: return "it is a device or a console";
    case FILE_TYPE_PIPE: return "it is a pipe";
    default: return "it is not a file";
    }
}

// The whole file, however long it grows: offset 0, length 2^64 - 1.
constexpr DWORD kWholeLow = MAXDWORD;
constexpr DWORD kWholeHigh = MAXDWORD;

// Gives back the lock before the handle is closed, as Windows asks: closing
// drops it too, but only when the system gets round to it. A failure here
// changes nothing, since the close right after drops it in any case.
void unlockWhole(HANDLE handle) {
    OVERLAPPED whole{};
    ::UnlockFileEx(handle, 0, kWholeLow, kWholeHigh, &whole);
}

// The file a symbolic link at `path` ends at, so that the link stays and its
// target is replaced; `path` itself when it is no link or nothing is there.
std::filesystem::path followLinks(const std::filesystem::path &path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    // No access asked: only the name is wanted. A link to nothing fails here.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw systemError(FileError::Operation::Create, path, ::GetLastError());
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < name.size()) break;
        name.resize(length); // too small: `length` is what it needs
    }
    const DWORD code = ::GetLastError();
    ::CloseHandle(handle);
    if (length == 0 || length >= name.size()) throw systemError(FileError::Operation::Create, path, code);
    name.resize(length);
    return name;
}

// The attributes a replacement takes over from the file it replaces; the
// rest (read-only refuses the replacement; compression and encryption
// follow the folder) are those of any new file. Archive is always set: the
// content changed.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool setDeleteOnClose(HANDLE handle, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

// A new hidden file in `folder` under a short name nobody uses (`name`
// then holds it), CREATE_NEW: never into a file that is there already.
// Failures name `shownAs`.
HANDLE createHidden(const std::filesystem::path &folder, DWORD access, DWORD share, DWORD attributes,
                    std::filesystem::path &name, const std::filesystem::path &shownAs) {
    DWORD code = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS);
         ++attempt) {
        name = shortHiddenName(folder);
        const HANDLE handle = ::CreateFileW(name.c_str(), access, share, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_HIDDEN | attributes, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        code = ::GetLastError();
    }
    name.clear();
    throw systemError(FileError::Operation::Create, shownAs, code);
}

} // namespace

OpenFile::OpenFile(const std::filesystem::path &path, Access access) : m_path(path) {
    DWORD rights = GENERIC_READ;
    switch (access) {
    case Access::Read:
    case Access::ReadStream: break;
    case Access::ReadWrite: rights |= GENERIC_WRITE; break;
    case Access::WriteStream: rights = GENERIC_WRITE; break; // CON opens for one direction only
    }
    // OPEN_EXISTING: a missing file is an error and an existing one keeps
    // its length. Others may go on reading and writing it, as on POSIX: a
    // second writer then meets lockForWriting's lock and its clear message,
    // not a sharing violation. No FILE_SHARE_DELETE: while it is open, the
    // file at the path cannot be renamed, deleted or replaced.
    const auto open = [&] {
        return ::CreateFileW(path.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE handle = open();
    // A named pipe whose every instance is taken: a stream waits for one,
    // as a blocking open of a FIFO waits for its writer.
    while (handle == INVALID_HANDLE_VALUE && access == Access::ReadStream &&
           ::GetLastError() == ERROR_PIPE_BUSY && ::WaitNamedPipeW(path.c_str(), NMPWAIT_WAIT_FOREVER))
        handle = open();
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A folder cannot be opened as a file at all ("access denied"), nor
        // a read-only file for writing; say what the path really is.
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (isFolder(attributes))
            throw FileError(FileError::Operation::NotRegular, path, {}, "it is a folder");
        if (access == Access::ReadWrite && code == ERROR_ACCESS_DENIED && isReadOnly(attributes))
            throw readOnlyError(FileError::Operation::Open, path);
        throw systemError(FileError::Operation::Open, path, code);
    }
    // The destructor does not run when the constructor throws.
    auto discard = [&] { ::CloseHandle(handle); };
    const DWORD type = ::GetFileType(handle);
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) {
        const DWORD code = ::GetLastError();
        discard();
        throw systemError(FileError::Operation::Open, path, code);
    }
    const bool streamMode = access == Access::ReadStream || access == Access::WriteStream;
    if (streamMode && (type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR)) {
        m_handle = handle;
        m_stream = true;
        return;
    }
    if (access == Access::WriteStream) {
        discard();
        throw FileError(FileError::Operation::NotRegular, path, {}, "it is neither a device nor a pipe");
    }
    if (type != FILE_TYPE_DISK) {
        discard();
        throw FileError(FileError::Operation::NotRegular, path, {}, describeType(type));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        const DWORD code = ::GetLastError();
        discard();
        throw systemError(FileError::Operation::Open, path, code);
    }
    if (access == Access::ReadWrite && isReadOnly(information.dwFileAttributes)) {
        discard();
        throw readOnlyError(FileError::Operation::Open, path);
    }
    m_handle = handle;
    m_size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
}

// NUL, CON, AUX, PRN, COM1 to COM9, LPT1 to LPT9: Windows' own device names,
// devices in every folder whether or not they open now (CON without a
// console does not), and never a file.
bool isDeviceName(const std::filesystem::path &path) {
    std::wstring name = path.filename().wstring();
    for (auto &c : name)
        c = static_cast<wchar_t>(std::towupper(c));
    if (name == L"NUL" || name == L"CON" || name == L"AUX" || name == L"PRN") return true;
    return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) && name[3] >= L'1' &&
           name[3] <= L'9';
}

PathKind kindAt(const std::filesystem::path &path) {
    if (isDeviceName(path)) return PathKind::Stream;
    // No access asked: NUL and a file alike open so, and nothing is changed.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (isFolder(attributes)) return PathKind::Folder;
        if (attributes != INVALID_FILE_ATTRIBUTES) return PathKind::RegularFile;
        // CON opens for one direction only; where nothing can be found,
        // creating the file there says why.
        const HANDLE device = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        if (device == INVALID_HANDLE_VALUE) return PathKind::Missing;
        const DWORD type = ::GetFileType(device);
        ::CloseHandle(device);
        return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE ? PathKind::Stream : PathKind::Other;
    }
    const DWORD type = ::GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &information);
    ::CloseHandle(handle);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) return PathKind::Stream;
    if (!known) return PathKind::Other;
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder
                                                                          : PathKind::RegularFile;
}

InputStream::InputStream(StandardInput) : OpenFile(std::filesystem::path("<stdin>")) {
    m_stream = true;
    // A program started without standard input (a GUI program's child, or
    // one whose parent closed it) has none, or a handle that leads nowhere.
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const auto closed = [this] {
        return FileError(FileError::Operation::Open, m_path, systemCode(ERROR_INVALID_HANDLE),
                         "standard input is closed");
    };
    if (input == nullptr || input == INVALID_HANDLE_VALUE) throw closed();
    if (::GetFileType(input) == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) throw closed();
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), input, ::GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        if (::GetLastError() == ERROR_INVALID_HANDLE) throw closed();
        throw systemError(FileError::Operation::Open, m_path, ::GetLastError());
    }
    m_handle = copy;
    m_standardInput = true;
}

ScratchFile::ScratchFile() : ReadableFile(std::filesystem::path()) {
    // Shared for reading and writing, so that the library's fopen() opens
    // it beside this handle; no delete-on-close, which fopen() would not
    // share. The destructor removes it.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    m_handle = createHidden(folder, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            FILE_ATTRIBUTE_TEMPORARY, m_path, folder);
}

// Closed first: the name cannot be removed while this handle, which does not
// share deleting, is open.
ScratchFile::~ScratchFile() {
    if (m_handle != nullptr) ::CloseHandle(native(m_handle));
    m_handle = nullptr;
    ::DeleteFileW(m_path.c_str());
}

std::string ScratchFile::libraryName() const {
    // fopen() takes names in the ANSI code page; the short form of the
    // name, where the volume has one, avoids a user name outside it.
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        length = ::GetShortPathNameW(m_path.c_str(), name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) break;
        name.resize(length); // too small: `length` is what it needs
    }
    if (length == 0 || length >= name.size())
        throw systemError(FileError::Operation::Create, m_path, ::GetLastError());
    name.resize(length);
    BOOL lossy = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(),
                                           static_cast<int>(length), nullptr, 0, nullptr, &lossy);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(length),
                              narrow.data(), size, nullptr, &lossy);
    if (size == 0 || lossy)
        throw FileError(FileError::Operation::Create, m_path, {},
                        "its name cannot be written in this system's code page");
    return narrow;
}

ReplacementFile::ReplacementFile(const std::filesystem::path &path) : OpenFile(path) {
    m_target = followLinks(m_path);
    const auto folder = folderOf(m_target);
    const HANDLE handle = createHidden(folder, GENERIC_WRITE | DELETE, 0, 0, m_temporary, m_path);
    // Marked for deletion at once, so that Windows removes it when the
    // handle closes, even when the program is killed before commit(); the
    // destructor removes it by name as well.
    if (!setDeleteOnClose(handle, true)) {
        const DWORD failure = ::GetLastError();
        ::CloseHandle(handle); // not this object's yet: OpenFile's destructor would not close it
        ::DeleteFileW(m_temporary.c_str());
        m_temporary.clear();
        throw systemError(FileError::Operation::Create, m_path, failure);
    }
    m_handle = handle;
}

OpenFile::~OpenFile() {
    if (m_handle != nullptr) {
        if (m_locked) unlockWhole(native(m_handle));
        ::CloseHandle(native(m_handle));
    }
}

// Closed first, which drops a file still marked for deletion; a file whose
// mark commit() took away before its move failed is removed by name.
ReplacementFile::~ReplacementFile() {
    if (m_handle != nullptr) ::CloseHandle(native(m_handle));
    m_handle = nullptr;
    if (!m_temporary.empty()) ::DeleteFileW(m_temporary.c_str());
}

std::uint64_t OpenFile::currentSize() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(native(m_handle), &size))
        throw systemError(FileError::Operation::Read, m_path, ::GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
}

void OpenFile::readAt(std::uint64_t offset, std::span<std::byte> buffer) const {
    std::size_t done = 0;
    transferAll(FileError::Operation::Read, m_path, offset, buffer.size(), done,
                [&](std::size_t from, DWORD count, DWORD &moved) {
                    OVERLAPPED where = at(offset + from);
                    return ::ReadFile(native(m_handle), buffer.data() + from, count, &moved, &where);
                });
}

std::size_t InputStream::readSome(std::span<std::byte> buffer) {
    DWORD got = 0;
    if (::ReadFile(native(m_handle), buffer.data(),
                   static_cast<DWORD>(std::min(buffer.size(), kLargestTransfer)), &got, nullptr))
        return got;
    const DWORD code = ::GetLastError();
    // The writer closed its end of the pipe: the end of the stream.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
    if (m_standardInput && (code == ERROR_INVALID_FUNCTION || code == ERROR_INVALID_HANDLE))
        throw FileError(FileError::Operation::Read, m_path, systemCode(code), "standard input is closed");
    // A message-mode pipe's message longer than the buffer: the rest comes next.
    if (code == ERROR_MORE_DATA) return got;
    throw systemError(FileError::Operation::Read, m_path, code);
}

FileBytes ReadOnlyFile::readAll() const { return copyAll(); }

void OpenFile::writeAt(std::uint64_t offset, std::span<const std::byte> data, std::size_t *written) {
    std::size_t done = 0;
    writeAll(native(m_handle), FileError::Operation::Write, m_path, offset, data, written ? *written : done);
}

void OutputStream::write(std::span<const std::byte> data) {
    while (!data.empty()) {
        DWORD moved = 0;
        const auto count = static_cast<DWORD>(std::min(data.size(), kLargestTransfer));
        if (!::WriteFile(native(m_handle), data.data(), count, &moved, nullptr))
            throw systemError(FileError::Operation::Write, m_path, ::GetLastError());
        if (moved == 0)
            throw FileError(FileError::Operation::Write, m_path, std::make_error_code(std::errc::io_error));
        data = data.subspan(moved);
    }
}

bool ReadWriteFile::lockForWriting() {
    // LockFileEx's lock belongs to this handle, not to the process: any
    // other handle of the file that asks for one, in this process too, is
    // refused while it is held. Windows' locks are mandatory besides: other
    // handles can neither read nor write the file meanwhile.
    OVERLAPPED whole{};
    if (::LockFileEx(native(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kWholeLow,
                     kWholeHigh, &whole)) {
        m_locked = true;
        return true;
    }
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION)
        throw FileError(FileError::Operation::Lock, m_path, systemCode(code),
                        "it is being written by another program");
    // Some network file systems have no locks; the write goes on unlocked there.
    if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION) return false;
    throw systemError(FileError::Operation::Lock, m_path, code);
}

bool ReadWriteFile::stillNamedByPath() const {
    // Opened without FILE_SHARE_DELETE: while this handle is open, no
    // program can rename another file over the path or remove it.
    return true;
}

bool ReadWriteFile::reserve(std::uint64_t offset, std::uint64_t length) {
    // Windows has no call that allocates a range inside a file. An ordinary
    // file needs none: NTFS holds a block for every byte up to the end, and
    // rewriting one needs no new block. A sparse file may have holes there;
    // writing the bytes that are there now back in place (zeros in a hole)
    // allocates them without changing a byte, so a full disk or quota
    // refuses here, before anything changed. Under the lock no other handle
    // writes in between. A compressed file may need more blocks for other
    // bytes than for these, and a range past the end cannot be allocated
    // without growing the file: both cannot be reserved.
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(native(m_handle), &information))
        throw systemError(FileError::Operation::Reserve, m_path, ::GetLastError());
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_COMPRESSED) != 0) return false;
    if (offset + length > currentSize()) return false;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_SPARSE_FILE) == 0) return true;
    std::vector<std::byte> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(length, 64 * 1024)));
    for (std::uint64_t done = 0; done < length;) {
        const auto part = std::span(chunk).first(
            static_cast<std::size_t>(std::min<std::uint64_t>(length - done, chunk.size())));
        readAt(offset + done, part);
        std::size_t rewritten = 0;
        writeAll(native(m_handle), FileError::Operation::Reserve, m_path, offset + done, part, rewritten);
        done += part.size();
    }
    return true;
}

void OpenFile::sync() {
    if (!::FlushFileBuffers(native(m_handle)))
        throw systemError(FileError::Operation::Flush, m_path, ::GetLastError());
}

void OpenFile::close() {
    void *const handle = m_handle;
    m_handle = nullptr;
    if (handle == nullptr) return;
    if (m_locked) unlockWhole(native(handle));
    m_locked = false;
    if (!::CloseHandle(native(handle)))
        throw systemError(FileError::Operation::Close, m_path, ::GetLastError());
}

void ReplacementFile::commit(const std::function<void(const std::filesystem::path &replaced)> &lastLook) {
    sync();
    if (lastLook) lastLook(m_target);
    // MoveFileExW refuses these itself on Windows, in less clear words
    // (Wine run by root would replace a read-only file).
    const DWORD old = ::GetFileAttributesW(m_target.c_str());
    if (isFolder(old)) throw FileError(FileError::Operation::Rename, m_path, {}, "it is a folder");
    if (isReadOnly(old)) throw readOnlyError(FileError::Operation::Rename, m_path);
    const HANDLE handle = native(m_handle);
    FILE_BASIC_INFO basic{}; // times of 0 stay as they are
    basic.FileAttributes =
        FILE_ATTRIBUTE_ARCHIVE | (old == INVALID_FILE_ATTRIBUTES ? 0 : old & kKeptAttributes);
    if (!setDeleteOnClose(handle, false) ||
        !::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic))
        throw systemError(FileError::Operation::Rename, m_path, ::GetLastError());
    close();
    // One step that replaces the folder entry, on the disk before it
    // returns: a reader finds the old file or the new one, never neither.
    // On failure the destructor removes the new file.
    if (!::MoveFileExW(m_temporary.c_str(), m_target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw systemError(FileError::Operation::Rename, m_path, ::GetLastError());
    m_temporary.clear();
}

} // namespace rq::file
