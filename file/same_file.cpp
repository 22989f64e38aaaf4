// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/same_file.h"

#include "file/file_handle.h"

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
    return error ? path : target;
}

OutputCheck checkReplacedFile(const std::filesystem::path &replaced,
                              std::span<const std::filesystem::path> inputs, KeptFile kept) {
    for (std::size_t k = 0; k < inputs.size(); ++k)
        if (inputs[k] != "-" && sameFile(replaced, inputs[k])) return {OutputVerdict::Input, k};
    if (kept && kindAt(replaced) == PathKind::RegularFile && kept(replaced)) return {OutputVerdict::Kept};
    return {OutputVerdict::File};
}

OutputCheck checkOutputPath(const std::filesystem::path &output,
                            std::span<const std::filesystem::path> inputs, KeptFile kept) {
    if (const auto replaced = checkReplacedFile(output, inputs, nullptr);
        replaced.verdict == OutputVerdict::Input)
        return replaced;
    if (isStandardOutput(output)) return {OutputVerdict::StandardOutput};
    switch (kindAt(output)) {
    case PathKind::Folder: return {OutputVerdict::Folder};
    case PathKind::Other: return {OutputVerdict::Unwritable};
    case PathKind::Stream: return {OutputVerdict::Stream};
    case PathKind::RegularFile:
        return kept && kept(output) ? OutputCheck{OutputVerdict::Kept} : OutputCheck{};
    case PathKind::Missing: break;
    }
    return {OutputVerdict::File};
}

} // namespace rq::file
