// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/whole_file.h"

#include "file/file_handle.h"

#if RQ_CORE_THREADS
#include <future>
#include <system_error>
#endif

namespace rq::file {

std::vector<std::uint8_t> readWholeFile(const ReadableFile &file, std::uint64_t limit) {
    // Measured now: the file may have been written since it was opened.
    const auto size = file.currentSize();
    file.requireAtMost(limit, size);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.readAt(0, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    return readWholeFile(ReadOnlyFile(path), limit);
}

FileBytes readOnlyWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    const ReadOnlyFile file(path);
    file.requireAtMost(limit);
    return file.readAll();
}

std::uint64_t writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                           const LastLook &lastLook) {
    return writeNewFile(path, bytes, std::function<void()>(), lastLook);
}

std::uint64_t writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                           const std::function<void()> &check, const LastLook &lastLook) {
    ReplacementFile file(path);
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
    std::uint64_t otherNames = 0;
    file.commit([&](const std::filesystem::path &replaced) {
        if (lastLook) lastLook(replaced);
        std::error_code error;
        const auto names = std::filesystem::hard_link_count(replaced, error);
        if (!error && names > 1) otherNames = names - 1;
    });
    return otherNames;
}

void writeThroughStream(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    OutputStream stream(path);
    stream.write(std::as_bytes(bytes));
    stream.close();
}

} // namespace rq::file
