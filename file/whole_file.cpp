// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/whole_file.h"

#include "file/file_handle.h"

#if RQ_CORE_THREADS
#include <future>
#endif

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
    writeNewFile(path, bytes, {});
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                  const std::function<void()> &check) {
    FileHandle file(path, FileHandle::Mode::CreateReplacement);
#if RQ_CORE_THREADS
    // A failed write or flush throws here; the future's destructor waits for the check first.
    auto checked = check ? std::async(std::launch::async, check) : std::future<void>();
    file.writeAt(0, std::as_bytes(bytes));
    if (checked.valid()) {
        file.sync();
        checked.get();
    }
#else
    // One thread: the check after the write and flush it would have run beside.
    file.writeAt(0, std::as_bytes(bytes));
    if (check) {
        file.sync();
        check();
    }
#endif
    file.commitReplacement();
}

void writeThroughStream(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    FileHandle stream(path, FileHandle::Mode::WriteStream);
    stream.writeOn(std::as_bytes(bytes));
    stream.close();
}

} // namespace rq::file
