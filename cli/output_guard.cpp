// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/output_guard.h"

#include "cli/command_error.h"
#include "file/path_text.h"
#include "file/same_file.h"
#include "file/whole_file.h"
#include "rom/image_suffix.h"
#include "text/utf8.h"

#include <vector>

namespace rq::cli {
std::string OutputPlace::shown() const {
    return kind == Kind::StandardOutput && path.empty() ? "standard output" : file::quotedPath(path);
}

namespace {

// What file::checkOutputPath (or, with `replaced`, checkReplacedFile) says
// of `path` for this place.
file::OutputCheck lookAt(const OutputPlace &place, const std::filesystem::path &path, bool replaced) {
    std::vector<std::filesystem::path> inputs;
    for (const auto &input : place.inputs)
        inputs.push_back(input.path);
    const file::KeptFile kept = place.keepImages ? rom::isImageFile : nullptr;
    return replaced ? file::checkReplacedFile(path, inputs, kept) : file::checkOutputPath(path, inputs, kept);
}

// Why the file at `path` (OUT, or the file a link at OUT leads to) may not
// be written, as the sentence says it after "is"; empty where it may.
std::string refusal(const OutputPlace &place, const file::OutputCheck &check) {
    switch (check.verdict) {
    case file::OutputVerdict::Input: {
        const auto &input = place.inputs[check.input];
        return "the " + std::string(input.role) + " " + file::quotedPath(input.path) + " itself, which " +
               place.product + " would replace";
    }
    case file::OutputVerdict::Kept:
        return "an image (" + rom::imageSuffixList() + "), which " + place.product + " would replace";
    case file::OutputVerdict::Folder: return "a folder";
    case file::OutputVerdict::Unwritable: return "neither a file nor a device or pipe that can be written";
    default: return {};
    }
}

// Throws when the file at `path` may not be written.
void refuseIfRefused(const OutputPlace &place, const std::filesystem::path &path,
                     const file::OutputCheck &check) {
    const auto refused = refusal(place, check);
    if (refused.empty()) return;
    const bool elsewhere = path != place.path; // through a link
    throw CommandError("the output " + place.shown() +
                       (elsewhere ? " now leads to " + file::quotedPath(path) + "," : " is") + " " + refused +
                       "; nothing written.");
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
    const auto check = lookAt(place, place.path, false);
    refuseIfRefused(place, place.path, check);
    // Standard output by another name, whatever it is: the summary must not go
    // into it, so it is written as standard output.
    place.kind = check.verdict == file::OutputVerdict::StandardOutput ? OutputPlace::Kind::StandardOutput
                 : check.verdict == file::OutputVerdict::Stream       ? OutputPlace::Kind::Stream
                                                                      : OutputPlace::Kind::File;
    return place;
}

void writeOutput(const OutputPlace &place, std::span<const std::uint8_t> bytes, TextOut &out, TextOut &err,
                 const std::function<void()> &check) {
    if (place.kind == OutputPlace::Kind::File) {
        std::filesystem::path replaced;
        const auto otherNames = file::writeNewFile(place.path, bytes, check, [&](const auto &target) {
            replaced = target;
            refuseIfRefused(place, replaced, lookAt(place, replaced, true));
        });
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
