// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A translator's file as `insert` reads it: a regular file, or "-", a pipe
// or /dev/stdin for what another tool writes, always read whole before any
// of it is checked.

#include <cstdint>
#include <string>
#include <vector>

namespace rq::cli {

struct InputFile {
    std::vector<std::uint8_t> bytes;
    std::string name; // as messages name it: the path, or "<stdin>" for "-"
};

// Throws file::FileError naming the file (or "<stdin>"), also for more than
// `limit` bytes.
[[nodiscard]] InputFile readInput(const std::string &operand, std::uint64_t limit);

} // namespace rq::cli
