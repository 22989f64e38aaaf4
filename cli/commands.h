// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/arguments.h"
#include "cli/text_out.h"
#include "rom/image_file.h"
#include "rom/item_types.h"

#include <filesystem>
#include <string>

namespace rq::cli {

struct Output {
    TextOut &out;
    TextOut &err;
};

[[nodiscard]] inline rom::TableLayout layoutOf(const Invocation &invocation) {
    return {invocation.header ? rom::kCopierHeaderSize : 0};
}

[[nodiscard]] inline std::string quoted(const std::filesystem::path &path) {
    return "\"" + path.string() + "\"";
}

// One sentence, without its full stop, saying which item's word is bad and where.
[[nodiscard]] std::string describeBadWord(const std::filesystem::path &image, rom::TableLayout layout,
                                          const rom::BadPointerWord &bad);

// Each returns the exit status; file errors and refused data are thrown.
[[nodiscard]] int runDump(const Invocation &invocation, Output io);
[[nodiscard]] int runInsert(const Invocation &invocation, Output io);
[[nodiscard]] int runTable(const Invocation &invocation, Output io);
[[nodiscard]] int runCheck(const Invocation &invocation, Output io);
[[nodiscard]] int runDiff(const Invocation &invocation, Output io);
[[nodiscard]] int runPatch(const Invocation &invocation, Output io);
[[nodiscard]] int runChecksum(const Invocation &invocation, Output io);

} // namespace rq::cli
