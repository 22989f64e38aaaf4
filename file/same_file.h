// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// What a path names, for a command that must not write over what it reads:
// whether an output is an input (the same file through any symbolic or
// hard link, or, while it does not exist yet, the same path once links and
// "." or ".." are resolved), or standard output by another name; and, from
// those, whether a command may write its new file at a path.

#include <cstddef>
#include <filesystem>
#include <span>

namespace rq::file {

// False where the system cannot say (a path it cannot resolve).
[[nodiscard]] bool sameFile(const std::filesystem::path &output, const std::filesystem::path &input);

// Whether `path` is the process's standard output by another name
// (/dev/stdout, /dev/fd/1); never on Windows, which has no such names.
[[nodiscard]] bool isStandardOutput(const std::filesystem::path &path);

// The name a link at `path` ends at; `path` where there is none.
[[nodiscard]] std::filesystem::path finalName(const std::filesystem::path &path);

// What is at the path a command writes a new file to, and whether it may.
enum class OutputVerdict {
    StandardOutput, // standard output by another name: written as standard output
    File,           // a regular file, or a link to one, replaced as a whole; or nothing yet
    Stream,         // a device, named pipe or socket: written through
    Folder,         // refused
    Unwritable,     // neither a file nor a stream: refused
    Input,          // one of the inputs itself: refused
    Kept,           // a regular file the caller keeps: refused
};
struct OutputCheck {
    OutputVerdict verdict = OutputVerdict::File;
    std::size_t input = 0; // for Input: which of the inputs
};

// Whether the caller keeps the regular file at a path from being replaced
// (rom::isImageFile, where a patch must not take an image's place).
using KeptFile = bool (*)(const std::filesystem::path &path);

// Looks, in this order: whether `output` is one of `inputs` (sameFile; "-"
// among them is standard input, never a file on disk), standard output by
// another name, and what is there, links followed; a regular file is then
// asked of `kept` (when given).
[[nodiscard]] OutputCheck checkOutputPath(const std::filesystem::path &output,
                                          std::span<const std::filesystem::path> inputs, KeptFile kept);
// The last look at the file a replacement takes the place of (OUT, or the
// file a link at OUT leads to by then): Input, Kept or File.
[[nodiscard]] OutputCheck checkReplacedFile(const std::filesystem::path &replaced,
                                            std::span<const std::filesystem::path> inputs, KeptFile kept);

} // namespace rq::file
