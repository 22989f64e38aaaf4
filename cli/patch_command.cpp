// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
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
    const auto format = rom::patchFormatOfName(*invocation.output).value_or(rom::PatchFormat::Bps);
    const bool isBps = format == rom::PatchFormat::Bps;
    // Two images with copier headers: a BPS patch of what follows them, which
    // applies to images with a header and without.
    const auto inputs = rom::patchInputs(sourceFile.bytes(), targetFile.bytes(), format, invocation.exact);
    auto made = rom::makePatch(inputs, format);
    if (auto *error = std::get_if<patch::PatchError>(&made))
        throw CommandError("cannot patch " + quoted(original) + " into " + quoted(edited) + ": " +
                           patch::describe(*error) + ".");
    const auto &patch = std::get<rom::MadePatch>(made).bytes;
    // The patch is only handed out once it is known to give the edited
    // file; a file is checked while it goes to the disk.
    auto check = [&] {
        if (const auto wrong = rom::checkPatch(std::get<rom::MadePatch>(made), inputs))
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
