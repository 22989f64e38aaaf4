// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/output_guard.h"

#include "cli/command_error.h"
#include "file/path_text.h"

#include <string>
#include <system_error>

namespace rq::cli {
namespace {

bool sameFile(const std::filesystem::path &output, const std::filesystem::path &input) {
    std::error_code error;
    if (std::filesystem::exists(output, error)) return std::filesystem::equivalent(output, input, error);
    const auto outputPath = std::filesystem::weakly_canonical(output, error);
    if (error) return false;
    const auto inputPath = std::filesystem::weakly_canonical(input, error);
    return !error && outputPath == inputPath;
}

} // namespace

void refuseOutputThatIsAnInput(const std::filesystem::path &output, std::initializer_list<NamedInput> inputs,
                               std::string_view product) {
    for (const auto &input : inputs) {
        if (input.path == "-" || !sameFile(output, input.path)) continue;
        throw CommandError("the output " + file::quotedPath(output) + " is the " + std::string(input.role) +
                           " " + file::quotedPath(input.path) + " itself, which " + std::string(product) +
                           " would replace; nothing written.");
    }
}

} // namespace rq::cli
