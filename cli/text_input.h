// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A translator's file as `insert` reads it: a regular file, or "-", a pipe
// or /dev/stdin for what another tool writes, always read whole before any
// of it is checked.

#include "cli/text_out.h"
#include "translation/dump_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rq::cli {

// A dump of every item is some 10 KB; anything far beyond is not a dump.
inline constexpr std::uint64_t kMaxTextFileSize = 16 * 1024 * 1024;

struct InputFile {
    std::vector<std::uint8_t> bytes;
    std::string name; // as messages name it: the path, or "<stdin>" for "-"
};

// Throws file::FileError naming the file (or "<stdin>"), also for more than
// `limit` bytes, and CommandError for a file saved as UTF-16.
[[nodiscard]] InputFile readInput(const std::string &operand, std::uint64_t limit);

// One line per problem, "FILE:LINE:COLUMN: KIND reason"; `kind` is "" or "warning: ".
void reportProblems(TextOut &err, const InputFile &input,
                    const std::vector<translation::DumpProblem> &problems, std::string_view kind);
// "FILE: and N more problems, not listed", when there are any: the problems
// found past translation::kMaxListedProblems.
void reportUnlisted(TextOut &err, const InputFile &input, std::size_t unlisted);

} // namespace rq::cli
