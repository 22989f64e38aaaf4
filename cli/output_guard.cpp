// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/output_guard.h"

#include "cli/command_error.h"
#include "file/file_handle.h"
#include "file/path_text.h"
#include "file/same_file.h"
#include "file/whole_file.h"
#include "rom/image_suffix.h"
#include "text/utf8.h"

#include <optional>
#include <system_error>

namespace rq::cli {
std::string OutputPlace::shown() const {
    return kind == Kind::StandardOutput && path.empty() ? "standard output" : file::quotedPath(path);
}

namespace {

// Why the file at `path` (OUT, or the file a link at OUT leads to) may not
// be replaced, if it may not: it is an input, or an image where the place
// keeps images.
std::optional<std::string> inputRefusal(const OutputPlace &place, const std::filesystem::path &path) {
    for (const auto &input : place.inputs)
        if (input.path != "-" && file::sameFile(path, input.path))
            return "the " + std::string(input.role) + " " + file::quotedPath(input.path) + " itself, which " +
                   place.product + " would replace";
    return std::nullopt;
}
std::optional<std::string> imageRefusal(const OutputPlace &place, const std::filesystem::path &path) {
    if (place.keepImages && (rom::hasImageSuffix(path) || rom::hasImageSuffix(file::finalName(path))))
        return "an image (" + rom::imageSuffixList() + "), which " + place.product + " would replace";
    return std::nullopt;
}

// The last look at the file a replacement takes the place of: throws when
// it may not be replaced.
void lookAtReplaced(const OutputPlace &place, const std::filesystem::path &replaced) {
    auto refusal = inputRefusal(place, replaced);
    if (!refusal && file::kindAt(replaced) == file::PathKind::RegularFile)
        refusal = imageRefusal(place, replaced);
    if (refusal) {
        const bool elsewhere = replaced != place.path; // through a link
        throw CommandError("the output " + place.shown() +
                           (elsewhere ? " now leads to " + file::quotedPath(replaced) + "," : " is") + " " +
                           *refusal + "; nothing written.");
    }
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
    // Standard output by another name, whatever it is: the summary must not go
    // into it, so it is written as standard output.
    if (file::isStandardOutput(place.path)) {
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
        std::filesystem::path replaced;
        const auto otherNames = file::writeNewFile(
            place.path, bytes, check, [&](const auto &target) { lookAtReplaced(place, replaced = target); });
        // Written through, a file of several names would be half old, half
        // new for all of them if the write failed half-way.
        if (otherNames > 0)
            err << "rq-items: warning: " << file::quotedPath(replaced)
                << " has another name (a hard link): the new file takes this name alone; the other keeps the "
                   "old content.\n";
        return;
    }
    if (check) check();
    switch (place.kind) {
    case OutputPlace::Kind::File: return;
    case OutputPlace::Kind::Stream: file::writeThroughStream(place.path, bytes); return;
    case OutputPlace::Kind::StandardOutput:
        out << text::asText(bytes);
        if (!out.flush() && !out.readerGone()) {
            const auto reason = out.failure();
            throw CommandError("could not write " + place.product + " to standard output" +
                               (reason.empty() ? "" : ": " + reason) + ".");
        }
        return;
    }
}

} // namespace rq::cli
