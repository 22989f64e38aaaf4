// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "rom/copier_header_text.h"

#include <string>

namespace rq::cli {

// Applies a BPS or IPS patch to an image and writes the result where -o says. The output place is
// checked against both inputs before either is read, and then the patch's first bytes choose
// between two paths that end in the same write and summary. The patched image is built in memory,
// and a refusal is thrown as a CommandError ahead of writeOutput(), so a refused patch leaves no
// output behind. The operands and the output are used unchecked because the parser has already
// required them.
int runApply(const Invocation &invocation, Output io) {
    const std::filesystem::path patchPath = file::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[1]);
    const auto output =
        checkOutput(*invocation.output, {{patchPath, "patch"}, {image, "image"}}, "the patched image", false);
    const auto patchFile = file::readOnlyWholeFile(patchPath, file::kMaxImageSize);
    const auto patch = patchFile.bytes();
    // The content decides, not the file name: an IPS patch called names.bps is still applied as
    // IPS.
    const bool isBps = patch::startsWithMagic(patch, patch::kBpsMagic);
    if (!isBps && !patch::startsWithMagic(patch, patch::kIpsMagic))
        throw CommandError(quoted(patchPath) +
                           " is neither a BPS nor an IPS patch (it starts with neither \"" +
                           std::string(patch::kBpsMagic) + "\" nor \"" + std::string(patch::kIpsMagic) +
                           "\"); nothing written.");
    const auto sourceFile = file::readOnlyWholeFile(image, file::kMaxImageSize);
    const auto source = sourceFile.bytes();
    // Builds the exception without throwing it, so that the throw stays visible at each call.
    auto refuse = [&](const std::string &reason) {
        return CommandError(rom::notApplied(patchPath, image, reason));
    };
    // With the image on standard output, the summary goes with the errors.
    TextOut &summary = output.kind == OutputPlace::Kind::StandardOutput ? io.err : io.out;
    // Called after writeOutput() returns, so the byte count is reported only for an image that was
    // written.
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
        // The hint needs the refusal itself as well as the image's size, which is why it is added
        // here and not in refuse().
        if (const auto *refused = std::get_if<rom::RefusedBps>(&outcome))
            throw refuse(patch::describe(refused->error) +
                         rom::describeSourceHint(*refused, image, source.size()));
        const auto &applied = std::get<rom::AppliedImage>(outcome);
        writeOutput(output, applied.bytes, io.out, io.err);
        const std::string how = applied.pastCopierHeader ? rom::pastCopierHeaderText() : "";
        summarize(applied.bytes.size(), "BPS", how + " (source, target and patch CRC-32s checked)");
        return kExitSuccess;
    }
    auto outcome = rom::applyIpsToImage(patch, source, file::kMaxImageSize);
    if (const auto *error = std::get_if<patch::PatchError>(&outcome)) throw refuse(patch::describe(*error));
    const auto &target = std::get<std::vector<std::uint8_t>>(outcome);
    // An IPS patch carries no checksum of its source, so a doubtful layout gives a warning and not
    // a refusal: the image is still written and the status is 0.
    const auto evidence = rom::judgeIpsLayout(patch, source, target);
    if (evidence.any())
        errorLine(io.err) << "warning: " << rom::describeIpsLayout(patchPath, image, source.size(), evidence)
                          << '\n';
    writeOutput(output, target, io.out, io.err);
    summarize(target.size(), "IPS", "");
    return kExitSuccess;
}

} // namespace rq::cli
