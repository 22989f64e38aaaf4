// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Whether a file about to be written is one that is read: the same file
// through any symbolic or hard link, or, while `output` does not exist yet,
// the same path once links and "." or ".." are resolved.

#include <filesystem>

namespace rq::file {

// False where the system cannot say (a path it cannot resolve).
[[nodiscard]] bool sameFile(const std::filesystem::path &output, const std::filesystem::path &input);

} // namespace rq::file
