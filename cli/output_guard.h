// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A command that reads some files and writes a new one never writes over
// what it reads: the output would replace an input it still stands on.

#include <filesystem>
#include <initializer_list>

namespace rq::cli {

// Throws CommandError when `output` names, links to or is a hard link of one
// of `inputs`; "-" (standard input) is never a file on disk.
void refuseOutputThatIsAnInput(const std::filesystem::path &output,
                               std::initializer_list<std::filesystem::path> inputs);

} // namespace rq::cli
