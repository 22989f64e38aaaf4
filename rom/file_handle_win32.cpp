// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The Windows side of FileHandle: wide-character paths, positional reads and
// writes through OVERLAPPED offsets, and the system's own reason texts.
#include "file_handle.h"

#include "rom/path_text.h"

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace rq::rom {
namespace {

// ReadFile and WriteFile take a DWORD count; stay well inside it.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

HANDLE native(void *handle) { return static_cast<HANDLE>(handle); }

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
    return FileError(operation, path, std::error_code(static_cast<int>(code), std::system_category()),
                     systemMessage(code));
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

void writeAll(HANDLE handle, const std::filesystem::path &path, std::uint64_t offset,
              std::span<const std::byte> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        OVERLAPPED where = at(offset + done);
        const auto count = static_cast<DWORD>(std::min(data.size() - done, kLargestTransfer));
        DWORD put = 0;
        if (!::WriteFile(handle, data.data() + done, count, &put, &where))
            throw systemError(FileError::Operation::Write, path, ::GetLastError());
        if (put == 0)
            throw FileError(FileError::Operation::Write, path, std::make_error_code(std::errc::io_error));
        done += put;
    }
}

void flush(HANDLE handle, const std::filesystem::path &path) {
    if (!::FlushFileBuffers(handle)) throw systemError(FileError::Operation::Flush, path, ::GetLastError());
}

void closeChecked(HANDLE handle, const std::filesystem::path &path) {
    if (!::CloseHandle(handle)) throw systemError(FileError::Operation::Close, path, ::GetLastError());
}

// Windows refuses to write a read-only file; say so in those words. (Wine
// run by root would let the write through: the check is ours.)
FileError readOnlyError(FileError::Operation operation, const std::filesystem::path &path) {
    return FileError(operation, path, std::error_code(ERROR_ACCESS_DENIED, std::system_category()),
                     "it is read-only");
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

} // namespace

FileHandle::FileHandle(const std::filesystem::path &path, Mode mode) : m_path(path) {
    DWORD access = 0;
    switch (mode) {
    case Mode::ReadOnly: access = GENERIC_READ; break;
    case Mode::WriteExisting: access = GENERIC_WRITE; break;
    case Mode::ReadWriteExisting: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    // OPEN_EXISTING: a missing file is an error and an existing one keeps
    // its length. Others may go on reading and writing it, as on POSIX.
    const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A folder cannot be opened as a file at all ("access denied"); say
        // what the path really is.
        if (isFolder(::GetFileAttributesW(path.c_str())))
            throw FileError(FileError::Operation::NotRegular, path, {}, "it is a folder");
        throw systemError(FileError::Operation::Open, path, code);
    }
    m_handle = handle;
    const DWORD type = ::GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(handle);
        m_handle = nullptr;
        if (type == FILE_TYPE_UNKNOWN && code != NO_ERROR)
            throw systemError(FileError::Operation::Open, path, code);
        throw FileError(FileError::Operation::NotRegular, path, {}, describeType(type));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(handle);
        m_handle = nullptr;
        throw systemError(FileError::Operation::Open, path, code);
    }
    if (mode != Mode::ReadOnly && isReadOnly(information.dwFileAttributes)) {
        ::CloseHandle(handle);
        m_handle = nullptr;
        throw readOnlyError(FileError::Operation::Open, path);
    }
    m_size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
}

FileHandle::~FileHandle() {
    if (m_handle != nullptr) ::CloseHandle(native(m_handle));
}

void FileHandle::readAt(std::uint64_t offset, std::span<std::byte> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        OVERLAPPED where = at(offset + done);
        const auto count = static_cast<DWORD>(std::min(buffer.size() - done, kLargestTransfer));
        DWORD got = 0;
        if (!::ReadFile(native(m_handle), buffer.data() + done, count, &got, &where)) {
            const DWORD code = ::GetLastError();
            if (code != ERROR_HANDLE_EOF) throw systemError(FileError::Operation::Read, m_path, code);
            got = 0;
        }
        if (got == 0)
            throw FileError(FileError::Operation::Read, m_path, {},
                            "the file ended at byte " + std::to_string(offset + done));
        done += got;
    }
}

void FileHandle::writeAt(std::uint64_t offset, std::span<const std::byte> data) {
    writeAll(native(m_handle), m_path, offset, data);
}

void FileHandle::sync() { flush(native(m_handle), m_path); }

void FileHandle::close() {
    void *const handle = m_handle;
    m_handle = nullptr;
    if (handle != nullptr) closeChecked(native(handle), m_path);
}

std::filesystem::path writeTemporaryBeside(const std::filesystem::path &target,
                                           std::span<const std::byte> bytes) {
    // A name no other writer uses at the same time: the process, the clock
    // and a counter; CREATE_NEW refuses one that exists all the same. The
    // temporary file is ours, not the user's: errors name the target.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = target.parent_path();
    const std::wstring stem = L"." + target.filename().native() + L".";
    for (int attempt = 0;; ++attempt) {
        const std::wstring unique = std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(counter++);
        const std::filesystem::path temporary = folder / (stem + unique + L".tmp");
        const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_FILE_EXISTS && attempt < 100) continue;
            throw systemError(FileError::Operation::Write, target, code);
        }
        try {
            writeAll(handle, target, 0, bytes);
            flush(handle, target);
        } catch (...) {
            ::CloseHandle(handle);
            ::DeleteFileW(temporary.c_str());
            throw;
        }
        try {
            closeChecked(handle, target);
        } catch (...) {
            ::DeleteFileW(temporary.c_str());
            throw;
        }
        return temporary;
    }
}

void replaceFileAtomically(const std::filesystem::path &temporary, const std::filesystem::path &target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (isFolder(attributes)) {
        ::DeleteFileW(temporary.c_str());
        throw FileError(FileError::Operation::NotRegular, target, {}, "it is a folder");
    }
    if (isReadOnly(attributes)) {
        ::DeleteFileW(temporary.c_str());
        throw readOnlyError(FileError::Operation::Write, target);
    }
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        throw systemError(FileError::Operation::Write, target, code);
    }
}

} // namespace rq::rom
