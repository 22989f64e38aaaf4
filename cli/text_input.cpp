// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/text_input.h"

#include "cli/command_error.h"
#include "cli/whole_file.h"
#include "rom/file_error.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rq::cli {
namespace {

using rom::FileError;

std::error_code lastError() { return {errno, std::generic_category()}; }

// A pipe has no size to ask for: read until its writer closes it.
std::vector<std::uint8_t> readStream(int fd, const std::string &name, std::uint64_t limit) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(FileError::Operation::Read, name, lastError());
        if (got == 0) return bytes;
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            throw CommandError("\"" + name + "\" has more than the " + std::to_string(limit) +
                               " bytes this command reads.");
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

} // namespace

InputFile readInput(const std::string &operand, std::uint64_t limit) {
    if (operand == "-") return {readStream(STDIN_FILENO, "<stdin>", limit), "<stdin>"};
    struct stat info {};
    const bool stream = ::stat(operand.c_str(), &info) == 0 &&
                        (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode));
    if (!stream) return {readWholeFile(operand, limit), operand};
    // Blocking on purpose: the writer at the other end may not have started yet.
    int fd = -1;
    do {
        fd = ::open(operand.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw FileError(FileError::Operation::Open, operand, lastError());
    try {
        auto bytes = readStream(fd, operand, limit);
        ::close(fd);
        return {std::move(bytes), operand};
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace rq::cli
