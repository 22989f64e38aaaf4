// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/whole_file.h"

#include "rom/file_handle.h"

#include <future>

namespace rq::cli {

// Reads whole files under a size limit, and writes a new file that takes over its path only at the
// final commit. Both ways of reading test the limit before they ask for the contents, so an
// oversized file costs no buffer.
std::vector<std::uint8_t> readWholeFile(const rom::FileHandle &file, std::uint64_t limit) {
    file.requireAtMost(limit);
    std::vector<std::uint8_t> bytes(file.size());
    file.readAt(0, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    return readWholeFile(rom::FileHandle(path, rom::FileHandle::Mode::ReadOnly), limit);
}

rom::FileBytes readOnlyWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    const rom::FileHandle file(path, rom::FileHandle::Mode::ReadOnly);
    file.requireAtMost(limit);
    return file.readAll();
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    writeNewFile(path, bytes, {});
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                  const std::function<void()> &check) {
    rom::FileHandle file(path, rom::FileHandle::Mode::CreateReplacement);
    // A failed write or flush throws here; the future's destructor waits for the check first.
    auto checked = check ? std::async(std::launch::async, check) : std::future<void>();
    file.writeAt(0, std::as_bytes(bytes));
    // An empty `check` leaves the future invalid, and the commit follows at once.
    if (checked.valid()) {
        // Flushing before get() lets the disk work overlap with the check. get() then waits and
        // rethrows what the check threw, so the commit is never reached.
        file.sync();
        checked.get();
    }
    file.commitReplacement();
}

} // namespace rq::cli
