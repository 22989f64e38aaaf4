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
#include <optional>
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

namespace {

// Why the file at `path` (OUT, or the file a link at OUT leads to) may not
// be replaced, if it may not: it is an input, or an image where the place
// keeps images.
std::optional<std::string> inputRefusal(const OutputPlace &place, const std::filesystem::path &path) {
    for (const auto &input : place.inputs)
        if (input.path != "-" && sameFile(path, input.path))
            return "the " + std::string(input.role) + " " + file::quotedPath(input.path) + " itself, which " +
                   place.product + " would replace";
    return std::nullopt;
}
std::optional<std::string> imageRefusal(const OutputPlace &place, const std::filesystem::path &path) {
    if (place.keepImages && (hasImageName(path) || hasImageName(finalName(path))))
        return "an image (.smc, .sfc or .fig), which " + place.product + " would replace";
    return std::nullopt;
}

// The last look at the file a replacement takes the place of: throws when
// it may not be replaced; true when it has other names (hard links).
bool lookAtReplaced(const OutputPlace &place, const std::filesystem::path &replaced) {
    auto refusal = inputRefusal(place, replaced);
    if (!refusal && file::kindAt(replaced) == file::PathKind::RegularFile)
        refusal = imageRefusal(place, replaced);
    if (refusal) {
        const bool elsewhere = replaced != place.path; // through a link
        throw CommandError("the output " + place.shown() +
                           (elsewhere ? " now leads to " + file::quotedPath(replaced) + "," : " is") + " " +
                           *refusal + "; nothing written.");
    }
    std::error_code error;
    return std::filesystem::hard_link_count(replaced, error) > 1 && !error;
}

} // namespace

OutputPlace checkOutput(const std::string &operand, std::initializer_list<NamedInput> inputs,
                        std::string_view product, bool keepImages) {
    OutputPlace place;
    place.product = product;
    place.inputs.assign(inputs.begin(), inputs.end());
    place.keepImages = keepImages;
    if (operand == "-") return place;
    place.path = file::pathFromUtf8(operand);
    const std::string shown = file::quotedPath(place.path);
    const auto refuse = [&](const std::string &why) {
        throw CommandError("the output " + shown + " " + why + "; nothing written.");
    };
    if (const auto refusal = inputRefusal(place, place.path)) refuse("is " + *refusal);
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
        if (const auto refusal = imageRefusal(place, place.path)) refuse("is " + *refusal);
        place.kind = OutputPlace::Kind::File;
        break;
    case file::PathKind::Missing: place.kind = OutputPlace::Kind::File; break;
    }
    return place;
}

void writeOutput(const OutputPlace &place, std::span<const std::uint8_t> bytes, TextOut &out, TextOut &err,
                 const std::function<void()> &check) {
    if (place.kind == OutputPlace::Kind::File) {
        std::optional<std::filesystem::path> linked;
        const auto lastLook = [&](const std::filesystem::path &replaced) {
            if (lookAtReplaced(place, replaced)) linked = replaced;
        };
        if (check)
            file::writeNewFile(place.path, bytes, check, lastLook);
        else
            file::writeNewFile(place.path, bytes, lastLook);
        // Written through, a file of several names would be half old, half
        // new for all of them if the write failed half-way.
        if (linked)
            err << "rq-items: warning: " << file::quotedPath(*linked)
                << " has another name (a hard link): the new file takes this name alone; the other keeps the "
                   "old content.\n";
        return;
    }
    if (check) check();
    switch (place.kind) {
    case OutputPlace::Kind::File: return;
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
