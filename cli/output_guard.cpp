// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/output_guard.h"

#include "cli/command_error.h"

#include <system_error>

namespace rq::cli {

void refuseOutputThatIsAnInput(const std::filesystem::path &output,
                               std::initializer_list<std::filesystem::path> inputs) {
    for (const auto &input : inputs) {
        if (input == "-") continue;
        // Two names of one file share device and inode; a missing output is no input.
        std::error_code missing;
        const bool same = input == output || std::filesystem::equivalent(output, input, missing);
        if (same)
            throw CommandError("\"" + output.string() + "\" is also the input \"" + input.string() +
                               "\"; write the output to another file (nothing written).");
    }
}

} // namespace rq::cli
