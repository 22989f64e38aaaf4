// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/file_handle.h"

#include "file/temporary_name.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rq::file {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Calls `call` again for as long as a signal interrupts it.
template <typename Call> auto retried(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

bool isStream(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISSOCK(mode); }

// Whether an opening takes a file of `kind`: regular files where `regular`,
// streams where `stream`.
bool opens(bool regular, bool stream, mode_t kind) {
    return (regular && S_ISREG(kind)) || (stream && isStream(kind));
}

// A socket with a name in the file system is not opened but connected to;
// -1 with errno set when that fails too.
int connectedSocket(const std::filesystem::path &path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string &name = path.native();
    if (name.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    name.copy(address.sun_path, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (retried([&] {
            return ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        }) != 0) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

// No write permission for anyone (which root would ignore), or none for this user.
bool isReadOnly(const std::filesystem::path &path, const struct stat &info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

// Closes a descriptor and removes a temporary name, quietly: the end of a
// file that was never committed, by the destructor or a constructor that throws.
void discard(int &fd, std::filesystem::path &temporary) {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

const char *describeKind(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    return "it is not a file";
}

// The file a chain of symbolic links ends at; the path itself if it is none.
std::filesystem::path followLinks(const std::filesystem::path &path) {
    std::filesystem::path target = path;
    // As many links as the kernel follows itself before it gives up (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        const auto next = std::filesystem::read_symlink(target, error);
        if (error) return target; // not a link, or nothing there yet
        target = next.is_absolute() ? next : folderOf(target) / next;
    }
    return target;
}

void syncFolder(const std::filesystem::path &file, const std::filesystem::path &shownAs) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FileError(FileError::Operation::Flush, shownAs, lastError());
    const bool synced = ::fsync(fd) == 0;
    const auto reason = lastError();
    ::close(fd);
    if (!synced) throw FileError(FileError::Operation::Flush, shownAs, reason);
}

} // namespace

OpenFile::OpenFile(const std::filesystem::path &path, Access access) : m_path(path) {
    // O_NONBLOCK: opening a named pipe or a device must not wait for a peer,
    // except for reading a stream, whose writer may not have started yet.
    // Without O_CREAT and O_TRUNC a missing file is an error and an existing
    // one keeps its length.
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (access) {
    case Access::Read: flags |= O_RDONLY | O_NONBLOCK; break;
    case Access::ReadWrite: flags |= O_RDWR | O_NONBLOCK; break;
    case Access::ReadStream: flags |= O_RDONLY; break;
    case Access::WriteStream: flags |= O_WRONLY; break;
    }
    // Regular files for every access but WriteStream; streams for the two stream accesses.
    const bool regular = access != Access::WriteStream;
    const bool stream = access == Access::ReadStream || access == Access::WriteStream;
    m_fd = retried([&] { return ::open(path.c_str(), flags); });
    if (m_fd < 0 && errno == ENXIO && access == Access::WriteStream) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) m_fd = connectedSocket(path);
    }
    if (m_fd < 0) {
        const auto reason = lastError();
        // A pipe without a reader (ENXIO) or a folder opened for writing
        // (EISDIR) fails here already; say what the path really is.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !opens(regular, stream, info.st_mode))
            throw FileError(FileError::Operation::NotRegular, path, {}, describeKind(info.st_mode));
        throw FileError(FileError::Operation::Open, path, reason);
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const auto reason = lastError();
        ::close(m_fd);
        throw FileError(FileError::Operation::Open, path, reason);
    }
    if (!opens(regular, stream, info.st_mode)) {
        ::close(m_fd);
        throw FileError(FileError::Operation::NotRegular, path, {}, describeKind(info.st_mode));
    }
    m_stream = !S_ISREG(info.st_mode);
    if (!m_stream) m_size = static_cast<std::uint64_t>(info.st_size);
}

OpenFile::~OpenFile() {
    if (m_fd >= 0) ::close(m_fd);
}

InputStream::InputStream(StandardInput) : OpenFile(std::filesystem::path("<stdin>")) {
    m_stream = true;
    m_fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    // Started with <&- or by a program that closed it: say so in those words.
    if (m_fd < 0 && errno == EBADF)
        throw FileError(FileError::Operation::Open, m_path, lastError(), "standard input is closed");
    if (m_fd < 0) throw FileError(FileError::Operation::Open, m_path, lastError());
}

ScratchFile::ScratchFile() : ReadableFile(std::filesystem::path()) {
#ifdef __EMSCRIPTEN__
    // In the browser every file is in memory already and there is no /proc:
    // a named one, removed when it is closed.
    std::string name = "/tmp/rq-items-XXXXXX";
    m_fd = ::mkstemp(name.data());
    if (m_fd < 0) throw FileError(FileError::Operation::Create, "a file in memory", lastError());
    m_path = name;
    return;
#endif
    // A file in memory, reached by others in the process through /proc.
    m_fd = ::memfd_create("rq-items", MFD_CLOEXEC);
    if (m_fd < 0) throw FileError(FileError::Operation::Create, "a file in memory", lastError());
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

// The memory file goes with its descriptor.
ScratchFile::~ScratchFile() {
#ifdef __EMSCRIPTEN__
    ::unlink(m_path.c_str());
#endif
}

std::string ScratchFile::libraryName() const { return m_path.string(); }

PathKind kindAt(const std::filesystem::path &path) {
    struct stat info {};
    // Where nothing can be found, creating the file there says why.
    if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISREG(info.st_mode)) return PathKind::RegularFile;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    return isStream(info.st_mode) ? PathKind::Stream : PathKind::Other;
}

ReplacementFile::ReplacementFile(const std::filesystem::path &path) : OpenFile(path) {
    m_target = followLinks(m_path);
    // Replacing a file that may not be written would write it all the same
    // (and, for another user's file, change its owner): Windows refuses, so
    // does this.
    if (struct stat old{};
        ::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && isReadOnly(m_target, old))
        throw FileError(FileError::Operation::Create, m_path,
                        std::make_error_code(std::errc::permission_denied), "it is read-only");
    const auto folder = folderOf(m_target);
    // O_TMPFILE: a file in the folder's file system with no name at all; if
    // the program dies before it is linked in, the kernel drops it. 0666
    // less the umask, as for any new file.
    m_fd = retried([&] { return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
    // File systems without unnamed files say EOPNOTSUPP; kernels older than
    // O_TMPFILE say EISDIR. Both get a short hidden name instead.
    for (int attempt = 0; m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EEXIST);
         ++attempt) {
        if (attempt == 100) break;
        m_temporary = shortHiddenName(folder);
        // O_EXCL: never into a file that is there already, not even through a link.
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (m_fd < 0) {
        const auto reason = lastError();
        m_temporary.clear();
        throw FileError(FileError::Operation::Create, m_path, reason);
    }
    // The file replaced keeps its permissions; a new one has those of any
    // new file. From here on a failure removes the new file itself: only
    // OpenFile's destructor runs after this constructor throws.
    struct stat old {};
    if (::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(m_fd, old.st_mode & 07777) != 0) {
        const auto reason = lastError();
        discard(m_fd, m_temporary);
        throw FileError(FileError::Operation::Create, m_path, reason);
    }
}

ReplacementFile::~ReplacementFile() { discard(m_fd, m_temporary); }

std::uint64_t OpenFile::currentSize() const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) throw FileError(FileError::Operation::Read, m_path, lastError());
    return static_cast<std::uint64_t>(info.st_size);
}

namespace {

// Calls `transfer(done)` (a pread or pwrite of what is left after `done`
// bytes) until all `length` bytes are through: short transfers continued,
// EINTR tried again. `done` counts what went through, also when it throws.
template <typename Transfer>
void transferAll(FileError::Operation operation, const std::filesystem::path &path, std::uint64_t offset,
                 std::size_t length, std::size_t &done, Transfer transfer) {
    done = 0;
    while (done < length) {
        const ssize_t moved = retried([&] { return transfer(done); });
        if (moved < 0) throw FileError(operation, path, lastError());
        if (moved == 0) {
            // A read meets the end of the file; a write of nothing is a device's fault.
            if (operation == FileError::Operation::Read)
                throw FileError(operation, path, {},
                                "the file ended at byte " + std::to_string(offset + done));
            throw FileError(operation, path, std::make_error_code(std::errc::io_error));
        }
        done += static_cast<std::size_t>(moved);
    }
}

} // namespace

void OpenFile::readAt(std::uint64_t offset, std::span<std::byte> buffer) const {
    std::size_t done = 0;
    transferAll(FileError::Operation::Read, m_path, offset, buffer.size(), done, [&](std::size_t at) {
        return ::pread(m_fd, buffer.data() + at, buffer.size() - at, static_cast<off_t>(offset + at));
    });
}

std::size_t InputStream::readSome(std::span<std::byte> buffer) {
    const ssize_t got = retried([&] { return ::read(m_fd, buffer.data(), buffer.size()); });
    if (got < 0) throw FileError(FileError::Operation::Read, m_path, lastError());
    return static_cast<std::size_t>(got);
}

FileBytes ReadOnlyFile::readAll() const {
    const auto size = static_cast<std::size_t>(m_size);
    // MAP_POPULATE: the pages are mapped in one go, not a fault at a time.
    void *mapped =
        size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, m_fd, 0);
    // An empty file, or a file system that cannot map, is read as any other.
    if (mapped == MAP_FAILED) return copyAll();
    std::shared_ptr<const void> mapping(mapped, [size](void *start) { ::munmap(start, size); });
    // Past the end of a file that shrank since it was opened there are no pages to read.
    if (const auto now = currentSize(); now < m_size)
        throw FileError(FileError::Operation::Read, m_path, {},
                        "the file ended at byte " + std::to_string(now));
    return {{static_cast<const std::uint8_t *>(mapped), size}, std::move(mapping)};
}

void OpenFile::writeAt(std::uint64_t offset, std::span<const std::byte> data, std::size_t *written) {
    std::size_t done = 0;
    std::size_t &count = written ? *written : done;
    transferAll(FileError::Operation::Write, m_path, offset, data.size(), count, [&](std::size_t at) {
        return ::pwrite(m_fd, data.data() + at, data.size() - at, static_cast<off_t>(offset + at));
    });
}

void OutputStream::write(std::span<const std::byte> data) {
    while (!data.empty()) {
        const ssize_t moved = retried([&] { return ::write(m_fd, data.data(), data.size()); });
        if (moved < 0) throw FileError(FileError::Operation::Write, m_path, lastError());
        if (moved == 0)
            throw FileError(FileError::Operation::Write, m_path, std::make_error_code(std::errc::io_error));
        data = data.subspan(static_cast<std::size_t>(moved));
    }
}

bool ReadWriteFile::lockForWriting() {
    // An open file description lock (F_OFD_SETLK) rather than a classic
    // POSIX one: it is tied to this descriptor, so closing some other
    // descriptor of the same file in this process never drops it. Length 0
    // covers the whole file, however long it grows.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (retried([&] { return ::fcntl(m_fd, F_OFD_SETLK, &lock); }) == 0) return true;
    if (errno == EAGAIN || errno == EACCES)
        throw FileError(FileError::Operation::Lock, m_path, lastError(),
                        "it is being written by another program");
    // Kernels without OFD locks say EINVAL; some network file systems have
    // no locks at all (ENOLCK). The write goes on unlocked there.
    if (errno == EINVAL || errno == ENOLCK) return false;
    throw FileError(FileError::Operation::Lock, m_path, lastError());
}

bool ReadWriteFile::stillNamedByPath() const {
    // A name belongs to an inode: another file renamed over the path leaves
    // this descriptor on the old inode, which has lost the name.
    struct stat open {};
    struct stat named {};
    if (::fstat(m_fd, &open) != 0) return true; // no answer: the write reports it
    if (::stat(m_path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool ReadWriteFile::reserve(std::uint64_t offset, std::uint64_t length) {
    // FALLOC_FL_KEEP_SIZE: blocks are allocated for the range (a no-op where
    // they are already), and the size never changes, even past the end.
    if (retried([&] {
            return ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                               static_cast<off_t>(length));
        }) == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS) return false;
    throw FileError(FileError::Operation::Reserve, m_path, lastError());
}

void OpenFile::sync() {
    // A failed fsync may already have dropped the dirty pages, so calling it
    // again could report a success that never reached the disk: never retry.
    if (::fsync(m_fd) != 0) throw FileError(FileError::Operation::Flush, m_path, lastError());
}

void OpenFile::close() {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw FileError(FileError::Operation::Close, m_path, lastError());
}

void ReplacementFile::commit(const std::function<void(const std::filesystem::path &replaced)> &lastLook) {
    sync();
    if (lastLook) lastLook(m_target);
    if (m_temporary.empty()) {
        // An unnamed file gets its name by linkat through /proc (AT_EMPTY_PATH
        // would need a privilege). A name that is taken cannot be linked
        // over, so an existing file is replaced by way of a short hidden
        // name and rename().
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        auto link = [&](const std::filesystem::path &name) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        bool linked = link(m_target);
        for (int attempt = 0; !linked && errno == EEXIST && attempt < 100; ++attempt) {
            m_temporary = shortHiddenName(folderOf(m_target));
            linked = link(m_temporary);
        }
        if (!linked) {
            const auto reason = lastError();
            m_temporary.clear();
            throw FileError(FileError::Operation::Rename, m_path, reason);
        }
    }
    // rename() swaps the folder entry in one step: a reader finds the old
    // file or the new one, never neither.
    if (!m_temporary.empty()) {
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
            throw FileError(FileError::Operation::Rename, m_path, lastError());
        m_temporary.clear();
    }
    // The new name lives in the folder's entry; flushing the folder makes it last.
    syncFolder(m_target, m_path);
    close();
}

} // namespace rq::file
