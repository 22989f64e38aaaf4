// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bad_words.h"
#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "rom/copier_header.h"
#include "text/hex_digits.h"

#include <string>

namespace rq::cli {

using text::hexNumber;
namespace {

std::string headerBytes() { return std::to_string(rom::kCopierHeaderSize) + "-byte copier header"; }

// What a refused BPS patch's sizes say about copier headers, after its reason.
std::string sourceHint(const rom::RefusedBps &refused, const std::filesystem::path &image,
                       std::uint64_t size) {
    using rom::SourceHint;
    const std::string crc = " (CRC-32 " + hexNumber(refused.bodyCrc, 8) + ")";
    switch (refused.hint) {
    case SourceHint::None: return {};
    case SourceHint::BodyIsTheSource:
        return "; " + looksHeadered(image, size) + ", and past it the image is the patch's source" + crc +
               ": without --exact it is applied there and the header kept";
    case SourceHint::BodyIsNotEither:
        if (refused.triedBody)
            return "; " + looksHeadered(image, size) +
                   ", and the size and CRC-32 named for this one are of what follows it: the image is not "
                   "the "
                   "patch's source with its header or without";
        return "; " + looksHeadered(image, size) +
               ", and past it the image is not the patch's source either" + crc;
    case SourceHint::ImageHasHeader:
        return "; " + looksHeadered(image, size) +
               ", and past it the image is not the patch's source either (" +
               std::to_string(size - rom::kCopierHeaderSize) + " bytes)";
    case SourceHint::SourceHadHeader:
        return "; the patch's source is " + std::to_string(rom::kCopierHeaderSize) + " bytes longer than " +
               quoted(image) + ": it was evidently made for an image with a " + headerBytes() +
               " in front, which this one does not have";
    }
    return {};
}

std::string tablesAt(rom::TableLayout layout) {
    return "names at " + hexNumber(layout.namesOffset(), 6) + ", type words at " +
           hexNumber(layout.pointersOffset(), 6);
}

// An IPS patch keeps the offsets of the layout it was made for: a warning
// when the image's size says one layout and the patch evidently the other.
void warnOfIpsLayout(TextOut &err, const std::filesystem::path &patchPath, const std::filesystem::path &image,
                     std::uint64_t size, const rom::IpsLayoutEvidence &evidence) {
    if (!evidence.any()) return;
    const bool headered = evidence.layout.shift != 0;
    const std::string other = headered ? "an image without one" : "an image with one";
    std::vector<std::string> reasons;
    if (evidence.writesCopierHeader)
        reasons.push_back("it writes into the header (its first " + std::to_string(rom::kCopierHeaderSize) +
                          " bytes)");
    if (evidence.writesOtherTables)
        reasons.push_back("it writes where " + other + " keeps the item tables (" + tablesAt(evidence.other) +
                          ") and not where this image keeps them");
    if (evidence.unshowableAfter > evidence.unshowableBefore)
        reasons.push_back("the names table at " + hexNumber(evidence.layout.namesOffset(), 6) +
                          " now holds " + std::to_string(evidence.unshowableAfter) +
                          " bytes the game cannot show (" + std::to_string(evidence.unshowableBefore) +
                          " before)");
    std::string reason;
    for (std::size_t k = 0; k < reasons.size(); ++k)
        reason += (k ? "; " : "") + reasons[k];
    errorLine(err) << "warning: ";
    if (headered)
        err << looksHeadered(image, size) << ", but the IPS patch " << quoted(patchPath)
            << " was evidently made for " << other << ": " << reason
            << ". An IPS patch writes at the offsets it was made for: apply it to the image without its "
               "header, or use a BPS patch.\n";
    else
        err << "the IPS patch " << quoted(patchPath) << " was evidently made for an image with a "
            << headerBytes() << " in front, which " << quoted(image) << " does not have by its size (" << size
            << " bytes): " << reason
            << ". An IPS patch writes at the offsets it was made for: apply it to the image with its header, "
               "or use a BPS patch.\n";
}

} // namespace

int runApply(const Invocation &invocation, Output io) {
    const std::filesystem::path patchPath = file::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[1]);
    const auto output =
        checkOutput(*invocation.output, {{patchPath, "patch"}, {image, "image"}}, "the patched image", false);
    const auto patchFile = file::readOnlyWholeFile(patchPath, file::kMaxImageSize);
    const auto patch = patchFile.bytes();
    const bool isBps = patch::startsWithMagic(patch, patch::kBpsMagic);
    if (!isBps && !patch::startsWithMagic(patch, patch::kIpsMagic))
        throw CommandError(quoted(patchPath) +
                           " is neither a BPS nor an IPS patch (it starts with neither \"" +
                           std::string(patch::kBpsMagic) + "\" nor \"" + std::string(patch::kIpsMagic) +
                           "\"); nothing written.");
    const auto sourceFile = file::readOnlyWholeFile(image, file::kMaxImageSize);
    const auto source = sourceFile.bytes();
    auto refuse = [&](const std::string &reason) {
        return CommandError(quoted(patchPath) + " does not apply to " + quoted(image) + ": " + reason +
                            "; nothing written.");
    };
    // With the image on standard output, the summary goes with the errors.
    TextOut &summary = output.kind == OutputPlace::Kind::StandardOutput ? io.err : io.out;
    auto summarize = [&](std::size_t written, const char *format, const std::string &how) {
        if (&summary == &io.err) errorLine(summary);
        summary << output.shown() << ": " << written << " bytes written: " << quoted(image) << " with the "
                << format << " patch " << quoted(patchPath) << " applied" << how;
        if (written != source.size())
            summary << "; it changes the size from " << source.size() << " to " << written << " bytes";
        summary << ".\n";
    };
    if (isBps) {
        // What it makes is held whole, so it is held to the inputs' limit.
        auto outcome = rom::applyBpsToImage(patch, source, invocation.exact, file::kMaxImageSize);
        if (const auto *refused = std::get_if<rom::RefusedBps>(&outcome))
            throw refuse(patch::describe(refused->error) + sourceHint(*refused, image, source.size()));
        const auto &applied = std::get<rom::AppliedImage>(outcome);
        writeOutput(output, applied.bytes, io.out, io.err);
        std::string how;
        if (applied.pastCopierHeader)
            how = " to what follows its " + headerBytes() + ", which is kept as it was";
        summarize(applied.bytes.size(), "BPS", how + " (source, target and patch CRC-32s checked)");
        return kExitSuccess;
    }
    auto outcome = rom::applyIpsToImage(patch, source, file::kMaxImageSize);
    if (const auto *error = std::get_if<patch::PatchError>(&outcome)) throw refuse(patch::describe(*error));
    const auto &target = std::get<std::vector<std::uint8_t>>(outcome);
    warnOfIpsLayout(io.err, patchPath, image, source.size(), rom::judgeIpsLayout(patch, source, target));
    writeOutput(output, target, io.out, io.err);
    summarize(target.size(), "IPS", "");
    return kExitSuccess;
}

} // namespace rq::cli
