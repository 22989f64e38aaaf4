// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/whole_file.h"

#include "file/file_handle.h"

namespace rq::file {

std::vector<std::uint8_t> readWholeFile(const FileHandle &file, std::uint64_t limit) {
    // Measured now: the file may have been written since it was opened.
    const auto size = file.currentSize();
    file.requireAtMost(limit, size);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.readAt(0, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    return readWholeFile(FileHandle(path, FileHandle::Mode::ReadOnly), limit);
}

FileBytes readOnlyWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    const FileHandle file(path, FileHandle::Mode::ReadOnly);
    file.requireAtMost(limit);
    return file.readAll();
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    FileHandle file(path, FileHandle::Mode::CreateReplacement);
    file.writeAt(0, std::as_bytes(bytes));
    file.commitReplacement();
}

void writeThroughStream(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    FileHandle stream(path, FileHandle::Mode::WriteStream);
    stream.writeOn(std::as_bytes(bytes));
    stream.close();
}

} // namespace rq::file
