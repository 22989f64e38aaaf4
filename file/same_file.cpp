// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/same_file.h"

#include <system_error>

namespace rq::file {

bool sameFile(const std::filesystem::path &output, const std::filesystem::path &input) {
    std::error_code error;
    if (std::filesystem::exists(output, error)) return std::filesystem::equivalent(output, input, error);
    const auto outputPath = std::filesystem::weakly_canonical(output, error);
    if (error) return false;
    const auto inputPath = std::filesystem::weakly_canonical(input, error);
    return !error && outputPath == inputPath;
}

} // namespace rq::file
