// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/whole_file.h"

#include "cli/command_error.h"
#include "rom/file_error.h"
#include "rom/file_handle.h"
#include "rom/path_text.h"

#include <string>

#ifndef _WIN32
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rq::cli {
namespace {

#ifndef _WIN32
using rom::FileError;

std::error_code lastError() { return {errno, std::generic_category()}; }

// Closes and removes the temporary file unless the rename took it over.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path &target) {
        std::string pattern =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        m_fd = ::mkstemp(pattern.data());
        if (m_fd < 0) throw FileError(FileError::Operation::Open, pattern, lastError());
        m_path = pattern;
        // mkstemp makes the file private; a patch is as readable as any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    ~TemporaryFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_kept) ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void write(std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0)
                throw FileError(FileError::Operation::Write, m_path,
                                put < 0 ? lastError() : std::make_error_code(std::errc::io_error));
            done += static_cast<std::size_t>(put);
        }
        if (::fsync(m_fd) != 0) throw FileError(FileError::Operation::Flush, m_path, lastError());
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw FileError(FileError::Operation::Close, m_path, lastError());
    }

    void renameTo(const std::filesystem::path &target) {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            throw FileError(FileError::Operation::Write, target, lastError());
        m_kept = true;
    }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_kept = false;
};

// The rename lives in the folder's entry; flushing the folder makes it last.
void syncFolder(const std::filesystem::path &target) {
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FileError(FileError::Operation::Open, folder, lastError());
    const bool synced = ::fsync(fd) == 0;
    const auto reason = lastError();
    ::close(fd);
    if (!synced) throw FileError(FileError::Operation::Flush, folder, reason);
}
#endif

} // namespace

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    rom::FileHandle file(path, rom::FileHandle::Mode::ReadOnly);
    if (file.size() > limit)
        throw CommandError(rom::quotedPath(path) + " has " + std::to_string(file.size()) +
                           " bytes, more than the " + std::to_string(limit) + " this command reads.");
    std::vector<std::uint8_t> bytes(file.size());
    file.readAt(0, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
#ifdef _WIN32
    rom::replaceFileAtomically(rom::writeTemporaryBeside(path, std::as_bytes(bytes)), path);
#else
    TemporaryFile temporary(path);
    temporary.write(bytes);
    temporary.renameTo(path);
    syncFolder(path);
#endif
}

} // namespace rq::cli
