// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file_handle.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rq::rom {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

const char *describeKind(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    return "it is not a file";
}

} // namespace

FileHandle::FileHandle(const std::filesystem::path &path, Mode mode) : m_path(path) {
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (mode) {
    case Mode::ReadOnly: flags |= O_RDONLY; break;
    case Mode::WriteExisting: flags |= O_WRONLY; break;
    case Mode::ReadWriteExisting: flags |= O_RDWR; break;
    // O_EXCL: a file that exists already, even a dangling symbolic link, is
    // an error and never written into. 0666 less the umask, as for any file.
    case Mode::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    }
    // O_NONBLOCK: opening a named pipe or a device must not wait for a peer.
    // Without O_CREAT and O_TRUNC a missing file is an error and an existing
    // one keeps its length.
    do {
        m_fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        const auto reason = lastError();
        // A pipe without a reader (ENXIO) or a folder opened for writing
        // (EISDIR) fails here already; say what the path really is.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            throw FileError(FileError::Operation::NotRegular, path, {}, describeKind(info.st_mode));
        throw FileError(FileError::Operation::Open, path, reason);
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const auto reason = lastError();
        ::close(m_fd);
        throw FileError(FileError::Operation::Open, path, reason);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(m_fd);
        throw FileError(FileError::Operation::NotRegular, path, {}, describeKind(info.st_mode));
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
}

FileHandle::~FileHandle() {
    if (m_fd >= 0) ::close(m_fd);
}

void FileHandle::requireSize(std::uint64_t needed) const {
    if (m_size < needed)
        throw FileError(FileError::Operation::Size, m_path, {},
                        "it has " + std::to_string(m_size) + " bytes, and at least " +
                            std::to_string(needed) + " are needed");
}

void FileHandle::readAt(std::uint64_t offset, std::span<std::byte> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got =
            ::pread(m_fd, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError(FileError::Operation::Read, m_path, lastError());
        }
        if (got == 0)
            throw FileError(FileError::Operation::Read, m_path, {},
                            "the file ended at byte " + std::to_string(offset + done));
        done += static_cast<std::size_t>(got);
    }
}

void FileHandle::writeAt(std::uint64_t offset, std::span<const std::byte> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put =
            ::pwrite(m_fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR) continue;
            throw FileError(FileError::Operation::Write, m_path, lastError());
        }
        if (put == 0)
            throw FileError(FileError::Operation::Write, m_path, std::make_error_code(std::errc::io_error));
        done += static_cast<std::size_t>(put);
    }
}

void FileHandle::sync() {
    // A failed fsync may already have dropped the dirty pages, so calling it
    // again could report a success that never reached the disk: never retry.
    if (::fsync(m_fd) != 0) throw FileError(FileError::Operation::Flush, m_path, lastError());
}

void FileHandle::close() {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw FileError(FileError::Operation::Close, m_path, lastError());
}

void FileHandle::flushAndClose() {
    sync();
    close();
}

void replaceFile(const std::filesystem::path &from, const std::filesystem::path &to) {
    // rename() swaps the folder entry in one step: a reader finds the old
    // file or the new one, never neither.
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw FileError(FileError::Operation::Rename, to, lastError());
    // The rename lives in the folder's entry; flushing the folder makes it last.
    const auto folder = to.parent_path().empty() ? std::filesystem::path(".") : to.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FileError(FileError::Operation::Open, folder, lastError());
    const bool synced = ::fsync(fd) == 0;
    const auto reason = lastError();
    ::close(fd);
    if (!synced) throw FileError(FileError::Operation::Flush, folder, reason);
}

} // namespace rq::rom
