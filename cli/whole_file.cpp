// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/whole_file.h"

#include "cli/command_error.h"
#include "rom/file_error.h"
#include "rom/file_handle.h"
#include "rom/path_text.h"

#include <string>

namespace rq::cli {

namespace {

void requireAtMost(const rom::FileHandle &file, std::uint64_t limit) {
    if (file.size() > limit)
        throw CommandError(rom::quotedPath(file.path()) + " has " + std::to_string(file.size()) +
                           " bytes, more than the " + std::to_string(limit) + " this command reads.");
}

} // namespace

std::vector<std::uint8_t> readWholeFile(const rom::FileHandle &file, std::uint64_t limit) {
    requireAtMost(file, limit);
    std::vector<std::uint8_t> bytes(file.size());
    file.readAt(0, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    return readWholeFile(rom::FileHandle(path, rom::FileHandle::Mode::ReadOnly), limit);
}

rom::FileBytes readOnlyWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    const rom::FileHandle file(path, rom::FileHandle::Mode::ReadOnly);
    requireAtMost(file, limit);
    return file.readAll();
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    rom::FileHandle file(path, rom::FileHandle::Mode::CreateReplacement);
    file.writeAt(0, std::as_bytes(bytes));
    file.commitReplacement();
}

} // namespace rq::cli
