// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Whole-file reads for the commands that need more than the two tables, and
// the one way rq-items creates a file: complete or not at all
// (writeNewFile), or written through to a stream (writeThroughStream).

#include "file/file_handle.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace rq::file {

// Far beyond the largest SNES image; keeps a wrong argument from filling memory.
inline constexpr std::uint64_t kMaxImageSize = 64 * 1024 * 1024;

// The whole content of a regular file. Throws file::FileError when it cannot
// be opened or read, or holds more than `limit` bytes.
[[nodiscard]] std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit);
// The same through a file that is open already, as large as it is now.
[[nodiscard]] std::vector<std::uint8_t> readWholeFile(const ReadableFile &file, std::uint64_t limit);
// The same for a file the command only reads and never writes, without a
// copy (ReadOnlyFile::readAll): for the images a patch is made from or
// applied to.
[[nodiscard]] FileBytes readOnlyWholeFile(const std::filesystem::path &path, std::uint64_t limit);

// What a caller looks at last, as ReplacementFile::commit shows it: the
// file about to be replaced.
using LastLook = std::function<void(const std::filesystem::path &replaced)>;

// Puts `bytes` at `path` (at the target of a symbolic link there), so that
// it holds either its old content or all of `bytes`, never a part, and
// keeps the permissions of a file it replaces (a ReplacementFile). Gives
// how many other names (hard links) the replaced file had just before: they
// keep the old content. Throws file::FileError naming `path`, or what
// `lastLook` throws; no temporary file is left behind.
std::uint64_t writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                           const LastLook &lastLook = {});
// The same with `check` run on a thread of its own while the bytes are
// written and flushed: the file takes its place only once `check` has
// returned, and what `check` throws is thrown with nothing put in place
// (the unnamed file is dropped). For a check of the bytes that takes about
// as long as the flush.
std::uint64_t writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                           const std::function<void()> &check, const LastLook &lastLook = {});

// Writes `bytes` through the stream at `path` (an OutputStream: a device, a
// named pipe, a socket), which stays what it is. Throws
// file::FileError naming `path`.
void writeThroughStream(const std::filesystem::path &path, std::span<const std::uint8_t> bytes);

} // namespace rq::file
