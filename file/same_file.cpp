// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/same_file.h"

#include <system_error>

namespace rq::file {

bool sameFile(const std::filesystem::path &output, const std::filesystem::path &input) {
    std::error_code error;
    // An existing output is compared by file identity, so two hard links match although their
    // paths differ. If either lookup fails, the answer is false.
    if (std::filesystem::exists(output, error)) return std::filesystem::equivalent(output, input, error);
    // Resolves the part that exists and tidies the rest by text, so with a folder "roms",
    // "roms/../new.smc" and "new.smc" compare equal.
    const auto outputPath = std::filesystem::weakly_canonical(output, error);
    if (error) return false;
    const auto inputPath = std::filesystem::weakly_canonical(input, error);
    return !error && outputPath == inputPath;
}

bool isStandardOutput(const std::filesystem::path &path) {
#ifdef _WIN32
    (void)path;
    return false;
#else
    std::error_code error;
    return std::filesystem::equivalent(path, "/dev/fd/1", error);
#endif
}

std::filesystem::path finalName(const std::filesystem::path &path) {
    std::error_code error;
    auto target = std::filesystem::canonical(path, error);
    // Resolving fails for a dangling link too, which then comes back unchanged.
    return error ? path : target;
}

} // namespace rq::file
