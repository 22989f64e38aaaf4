// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/file_error.h"

#include "file/path_text.h"

namespace rq::file {
namespace {

// Builds the one sentence that what() returns: the failed operation with the quoted path, then a
// colon and the cause if there is one, then a full stop.
std::string describe(FileError::Operation operation, const std::filesystem::path &path,
                     std::error_code reason, const std::string &detail) {
    const std::string name = quotedPath(path);
    std::string text;
    // There is no default case: a new Operation needs its own line here, or the message would
    // begin with the colon and lack the path.
    switch (operation) {
    case FileError::Operation::Open: text = "Could not open " + name; break;
    case FileError::Operation::Create: text = "Could not create " + name; break;
    case FileError::Operation::Read: text = "Could not read " + name; break;
    case FileError::Operation::Write: text = "Could not write " + name; break;
    case FileError::Operation::Flush: text = "Could not flush " + name + " to the disk"; break;
    case FileError::Operation::Close: text = "Could not close " + name; break;
    case FileError::Operation::Rename: text = "Could not move the new file into place as " + name; break;
    case FileError::Operation::Lock: text = "Could not lock " + name + " for writing"; break;
    case FileError::Operation::Reserve: text = "Could not reserve space in " + name + " for the write"; break;
    case FileError::Operation::Size: text = name + " is too short to hold the item tables"; break;
    case FileError::Operation::SizeChanged: text = name + " changed its size while it was written"; break;
    case FileError::Operation::NotRegular: text = name + " is not a regular file"; break;
    case FileError::Operation::Replaced: text = name + " was replaced by another file"; break;
    }
    // A detail takes precedence over the system's reason, and the two are never both shown. With
    // neither, the sentence ends after the operation.
    if (!detail.empty())
        text += ": " + detail;
    else if (reason)
        text += ": " + reason.message();
    return text + ".";
}

} // namespace

// The base class is initialised before the members, so describe still sees the whole path before
// it is moved into m_path.
FileError::FileError(Operation operation, std::filesystem::path path, std::error_code reason,
                     std::string detail)
    : std::runtime_error(describe(operation, path, reason, detail)), m_operation(operation),
      m_path(std::move(path)), m_reason(reason) {}

// The text of the cause already ends with a full stop, so the consequence has to be a sentence of
// its own. Operation, path and reason are carried over for callers that examine them.
FileError::FileError(const FileError &cause, const std::string &consequence)
    : std::runtime_error(std::string(cause.what()) + " " + consequence), m_operation(cause.m_operation),
      m_path(cause.m_path), m_reason(cause.m_reason) {}

// No system call failed, so the reason stays empty and the detail explains. Sizes 512 and 1024
// give "it has 512 bytes, and at least 1024 are needed"; describe adds the full stop.
FileError FileError::tooSmall(std::filesystem::path path, std::uint64_t size, std::uint64_t needed) {
    return {Operation::Size,
            std::move(path),
            {},
            "it has " + std::to_string(size) + " bytes, and at least " + std::to_string(needed) +
                " are needed"};
}

} // namespace rq::file
