// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// What a path names, for a command that must not write over what it reads:
// whether an output is an input (the same file through any symbolic or
// hard link, or, while it does not exist yet, the same path once links and
// "." or ".." are resolved), or standard output by another name.

#include <filesystem>

namespace rq::file {

// False where the system cannot say (a path it cannot resolve).
[[nodiscard]] bool sameFile(const std::filesystem::path &output, const std::filesystem::path &input);

// Whether `path` is the process's standard output by another name
// (/dev/stdout, /dev/fd/1); never on Windows, which has no such names.
[[nodiscard]] bool isStandardOutput(const std::filesystem::path &path);

// The name a link at `path` ends at; `path` where there is none.
[[nodiscard]] std::filesystem::path finalName(const std::filesystem::path &path);

} // namespace rq::file
