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

namespace rq::cli {
namespace {

// "(.smc, .sfc or .fig)".
std::string imageSuffixes() {
    std::string list;
    for (std::size_t k = 0; k < rom::kImageSuffixes.size(); ++k)
        list += (k == 0                                ? ""
                 : k + 1 == rom::kImageSuffixes.size() ? " or "
                                                       : ", ") +
                std::string(rom::kImageSuffixes[k].suffix);
    return "(" + list + ")";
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
        if (input.path != "-" && file::sameFile(place.path, input.path))
            refuse("is the " + std::string(input.role) + " " + file::quotedPath(input.path) +
                   " itself, which " + std::string(product) + " would replace");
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
        if (keepImages &&
            (rom::hasImageSuffix(place.path) || rom::hasImageSuffix(file::finalName(place.path))))
            refuse("is an image " + imageSuffixes() + ", which " + std::string(product) + " would replace");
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
