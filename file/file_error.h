// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The error of the file layer: the operation, the path and the system's
// reason, worded for the user; every program shows what() as it is.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace rq::file {

// A file operation that failed: which one, on which path, and why. what()
// is fit to show to the user as it is: one sentence, and where a write
// failed, a second one saying what became of the file.
class FileError : public std::runtime_error {
public:
    enum class Operation {
        Open,
        Create,
        Read,
        Write,
        Flush,
        Close,
        Rename,
        Lock,
        Reserve,
        Size,
        SizeChanged,
        NotRegular,
        Replaced
    };

    FileError(Operation operation, std::filesystem::path path, std::error_code reason,
              std::string detail = {});
    // The same failure, with a sentence on what became of the file added.
    FileError(const FileError &cause, const std::string &consequence);
    // A file shorter than what is read or written in it (Size): "it has
    // `size` bytes, and at least `needed` are needed".
    [[nodiscard]] static FileError tooSmall(std::filesystem::path path, std::uint64_t size,
                                            std::uint64_t needed);

    [[nodiscard]] Operation operation() const noexcept { return m_operation; }
    [[nodiscard]] const std::filesystem::path &path() const noexcept { return m_path; }
    [[nodiscard]] std::error_code reason() const noexcept { return m_reason; }

private:
    Operation m_operation;
    std::filesystem::path m_path;
    std::error_code m_reason;
};

} // namespace rq::file
