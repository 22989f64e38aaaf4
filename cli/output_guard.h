// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A command that reads some files and writes a new one never writes over
// what it reads: the output would replace an input it still stands on.

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace rq::cli {

struct NamedInput {
    std::filesystem::path path;
    std::string_view role; // as the message names it: "original image"
};

// Throws CommandError, before anything is read or written, when `output` is
// one of `inputs`: the same file (device and inode, through any link or hard
// link), or, while `output` does not exist yet, the same canonical path.
// "-" (standard input) is never a file on disk. `product` names what would
// have been written: "the patch".
void refuseOutputThatIsAnInput(const std::filesystem::path &output, std::initializer_list<NamedInput> inputs,
                               std::string_view product);

} // namespace rq::cli
