// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The part of the open-file types that is the same on every platform, on
// top of each platform's own primitives.
#include "file/file_handle.h"

namespace rq::file {

FileBytes ReadOnlyFile::copyAll() const {
    const auto size = static_cast<std::size_t>(m_size);
    const std::shared_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    readAt(0, std::as_writable_bytes(std::span(buffer.get(), size)));
    return {{buffer.get(), size}, buffer};
}

void ReadWriteFile::flushAndClose() {
    sync();
    close();
}

InputStream InputStream::standardInput() { return InputStream(StandardInput{}); }

std::vector<std::uint8_t> InputStream::readToEnd(std::uint64_t limit) {
    if (!m_stream) {
        requireAtMost(limit);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(m_size));
        readAt(0, std::as_writable_bytes(std::span(bytes)));
        return bytes;
    }
    // A stream tells its length only by ending: read on until it does, or
    // until one byte past `limit` shows that it is too long.
    constexpr std::uint64_t kChunk = 64 * 1024;
    std::vector<std::uint8_t> bytes;
    while (true) {
        const std::size_t before = bytes.size();
        const std::uint64_t left = limit - before; // before <= limit here
        bytes.resize(before + static_cast<std::size_t>(left >= kChunk ? kChunk : left + 1));
        const std::size_t got = readSome(std::as_writable_bytes(std::span(bytes).subspan(before)));
        bytes.resize(before + got);
        if (got == 0) return bytes;
        if (bytes.size() > limit)
            throw FileError(FileError::Operation::Read, m_path, {},
                            "it holds more than the " + std::to_string(limit) + " bytes this command reads");
    }
}

} // namespace rq::file
