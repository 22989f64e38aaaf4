// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Where a command that makes a new file (patch, apply, po, proof) puts it,
// one rule for all, checked before anything is read: a regular file (or a
// symbolic link to one) is replaced as a whole; a stream (a device such as
// /dev/null or NUL, a named pipe, a socket) is written through and stays
// what it is; "-" is standard output; a folder, or one of the command's own
// inputs, is refused. The file layer refuses a read-only file itself. The
// file a replacement takes the place of is looked at again at that moment,
// since the inputs may have taken a while (a named pipe) and a link at OUT
// may lead elsewhere by then.

#include "cli/text_out.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rq::cli {

struct NamedInput {
    std::filesystem::path path;
    std::string_view role; // as the message names it: "original image"
};

struct OutputPlace {
    enum class Kind { StandardOutput, File, Stream };
    Kind kind = Kind::StandardOutput;
    std::filesystem::path path; // File and Stream
    std::string product;        // what goes there, as messages name it: "the patch"
    std::vector<NamedInput> inputs;
    bool keepImages = false;

    // "standard output", or the quoted path.
    [[nodiscard]] std::string shown() const;
};

// Throws CommandError naming OUT when it may not be written: a folder,
// something that is neither a file nor a stream, one of `inputs` (the same
// file through any link or hard link, or, while OUT does not exist yet,
// the same canonical path; "-" as an input is never a file on disk), or,
// with `keepImages`, an existing image (.smc, .sfc, .fig in any case,
// also as a link's target) that a PO file or a patch would replace.
[[nodiscard]] OutputPlace checkOutput(const std::string &operand, std::initializer_list<NamedInput> inputs,
                                      std::string_view product, bool keepImages);

// Writes `bytes` to `place`; standard output is flushed, so that a summary
// printed after this stands only after output that arrived. A file is
// replaced only once `check` (when given) has returned, and only if what
// it replaces is still allowed: no input, no image where checkOutput would
// refuse one (CommandError, nothing written). A file that has other names
// (hard links) gets a warning on `err`: the replacement takes OUT's name
// alone, so that OUT holds its old content or all of the new one. Throws
// file::FileError or, for standard output, CommandError.
void writeOutput(const OutputPlace &place, std::span<const std::uint8_t> bytes, TextOut &out, TextOut &err,
                 const std::function<void()> &check = {});

} // namespace rq::cli
