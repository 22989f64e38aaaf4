// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/output_guard.h"

#include "cli/command_error.h"
#include "file/file_handle.h"
#include "file/path_text.h"
#include "file/whole_file.h"

#include <algorithm>
#include <array>
#include <cctype>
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

bool hasImageName(const std::filesystem::path &path) {
    std::string extension = file::utf8Of(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> kImages = {".smc", ".sfc", ".fig"};
    return std::find(kImages.begin(), kImages.end(), extension) != kImages.end();
}

// The name a link at `path` ends at; `path` where there is none.
std::filesystem::path finalName(const std::filesystem::path &path) {
    std::error_code error;
    auto target = std::filesystem::canonical(path, error);
    return error ? path : target;
}

// /dev/stdout and the like: written as standard output, so that the summary
// goes to standard error instead of into the file.
bool isStandardOutput(const std::filesystem::path &path) {
#ifdef _WIN32
    (void)path;
    return false;
#else
    std::error_code error;
    return std::filesystem::equivalent(path, "/dev/fd/1", error);
#endif
}

} // namespace

std::string OutputPlace::shown() const {
    return kind == Kind::StandardOutput && path.empty() ? "standard output" : file::quotedPath(path);
}

OutputPlace checkOutput(const std::string &operand, std::initializer_list<NamedInput> inputs,
                        std::string_view product, bool keepImages) {
    OutputPlace place;
    place.product = product;
    if (operand == "-") return place;
    place.path = file::pathFromUtf8(operand);
    const std::string shown = file::quotedPath(place.path);
    const auto refuse = [&](const std::string &why) {
        throw CommandError("the output " + shown + " " + why + "; nothing written.");
    };
    for (const auto &input : inputs)
        if (input.path != "-" && sameFile(place.path, input.path))
            refuse("is the " + std::string(input.role) + " " + file::quotedPath(input.path) +
                   " itself, which " + std::string(product) + " would replace");
    // Standard output by another name, whatever it is: the summary must not go into it.
    if (isStandardOutput(place.path)) {
        place.kind = OutputPlace::Kind::StandardOutput;
        return place;
    }
    switch (file::kindAt(place.path)) {
    case file::PathKind::Folder: refuse("is a folder"); break;
    case file::PathKind::Other: refuse("is neither a file nor a device or pipe that can be written"); break;
    case file::PathKind::Stream: place.kind = OutputPlace::Kind::Stream; break;
    case file::PathKind::RegularFile:
        if (keepImages && (hasImageName(place.path) || hasImageName(finalName(place.path))))
            refuse("is an image (.smc, .sfc or .fig), which " + std::string(product) + " would replace");
        place.kind = OutputPlace::Kind::File;
        break;
    case file::PathKind::Missing: place.kind = OutputPlace::Kind::File; break;
    }
    return place;
}

void writeOutput(const OutputPlace &place, std::span<const std::uint8_t> bytes, TextOut &out) {
    switch (place.kind) {
    case OutputPlace::Kind::File: file::writeNewFile(place.path, bytes); return;
    case OutputPlace::Kind::Stream: file::writeThroughStream(place.path, bytes); return;
    case OutputPlace::Kind::StandardOutput:
        out << std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        if (!out.flush() && !out.readerGone()) {
            const auto reason = out.failure();
            throw CommandError("could not write " + place.product + " to standard output" +
                               (reason.empty() ? "" : ": " + reason) + ".");
        }
        return;
    }
}

} // namespace rq::cli
