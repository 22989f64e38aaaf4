// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "rom/copier_header.h"
#include "rom/snes_header.h"

#include <string>

namespace rq::cli {

int runPatch(const Invocation &invocation, Output io) {
    const std::filesystem::path original = file::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path edited = file::pathFromUtf8(invocation.operands[1]);
    const auto output = checkOutput(
        *invocation.output, {{original, "original image"}, {edited, "edited image"}}, "the patch", true);
    const auto sourceFile = file::readOnlyWholeFile(original, file::kMaxImageSize);
    const auto targetFile = file::readOnlyWholeFile(edited, file::kMaxImageSize);
    // Standard output has no name to tell the format: BPS, which checks itself.
    const bool isBps = !isIpsName(*invocation.output);
    // Two images with copier headers: a BPS patch of what follows them, which
    // applies to images with a header and without.
    const auto inputs =
        rom::patchInputs(sourceFile.bytes(), targetFile.bytes(),
                         isBps ? rom::PatchFormat::Bps : rom::PatchFormat::Ips, invocation.exact);
    const auto source = inputs.source;
    const auto target = inputs.target;
    std::vector<std::uint8_t> patch;
    patch::BpsChecksums checksums;
    if (isBps) {
        patch = patch::makeBps(source, target, &checksums);
    } else {
        auto made = patch::makeIps(source, target);
        if (auto *error = std::get_if<patch::PatchError>(&made))
            throw CommandError("cannot patch " + quoted(original) + " into " + quoted(edited) + ": " +
                               patch::describe(*error) + ".");
        patch = std::get<std::vector<std::uint8_t>>(std::move(made));
    }
    // The patch is only handed out once it is known to give the edited
    // file; a file is checked while it goes to the disk.
    auto check = [&] {
        const auto wrong = isBps ? patch::checkBps(patch, source, target, checksums)
                                 : patch::checkIps(patch, source, target);
        if (wrong)
            throw CommandError("the patch made for " + output.shown() + " does not reproduce " +
                               quoted(edited) + " (" + patch::describe(*wrong) + "); nothing written.");
    };
    writeOutput(output, patch, io.out, io.err, check);
    const std::string header = std::to_string(rom::kCopierHeaderSize) + "-byte copier headers";
    // A BPS patch of the bodies applies to images with a header too (apply
    // finds its source past it).
    std::string after = " (checked).\n";
    if (inputs.pastCopierHeaders)
        after = " past their " + header +
                " (checked), so it applies to images with such a header and without; --exact patches the "
                "whole files.\n";
    if (rom::hasWrongChecksum(targetFile.bytes()))
        errorLine(io.err) << "warning: the internal checksum of " << quoted(edited)
                          << " is wrong; run \"rq-items checksum " << edited.string()
                          << " --fix\" on it, then make the patch again.\n";
    if (inputs.headersDiffer)
        errorLine(io.err) << "note: the copier headers of " << quoted(original) << " and " << quoted(edited)
                          << " differ; the patch does not carry that.\n";
    const std::string summary = output.shown() + ": " + (isBps ? "BPS" : "IPS") + " patch of " +
                                std::to_string(patch.size()) + " bytes written; it turns " +
                                quoted(original) + " into " + quoted(edited) + after;
    if (output.kind == OutputPlace::Kind::StandardOutput)
        errorLine(io.err) << summary;
    else
        reportWritten(io, output.path, "the patch", summary);
    return kExitSuccess;
}

} // namespace rq::cli
