// SPDX-FileCopyrightText: 2026 The RQ Item Name translation::Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"

#include <algorithm>
#include <string_view>

namespace rq::cli {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

} // namespace

int runApply(const Invocation &invocation, Output io) {
    const std::filesystem::path patchPath = file::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[1]);
    const auto output =
        checkOutput(*invocation.output, {{patchPath, "patch"}, {image, "image"}}, "the patched image", false);
    const auto patchFile = file::readOnlyWholeFile(patchPath, file::kMaxImageSize);
    const auto patch = patchFile.bytes();
    const bool isBps = startsWith(patch, "BPS1");
    if (!isBps && !startsWith(patch, "PATCH"))
        throw CommandError(quoted(patchPath) + " is neither a BPS nor an IPS patch (it starts with neither " +
                           "\"BPS1\" nor \"PATCH\"); nothing written.");
    const auto source = file::readOnlyWholeFile(image, file::kMaxImageSize);
    // What it makes is held whole, so it is held to the inputs' limit.
    auto outcome = isBps ? patch::applyBps(patch, source.bytes(), file::kMaxImageSize)
                         : patch::applyIps(patch, source.bytes(), file::kMaxImageSize);
    if (const auto *error = std::get_if<patch::PatchError>(&outcome))
        throw CommandError(quoted(patchPath) + " does not apply to " + quoted(image) + ": " + error->reason +
                           "; nothing written.");
    const auto &target = std::get<std::vector<std::uint8_t>>(outcome);
    writeOutput(output, target, io.out);
    // With the image on standard output, the summary goes with the errors.
    TextOut &summary = output.kind == OutputPlace::Kind::StandardOutput ? io.err : io.out;
    if (&summary == &io.err) summary << "rq-items: ";
    summary << output.shown() << ": " << target.size() << " bytes written: " << quoted(image) << " with the "
            << (isBps ? "BPS" : "IPS") << " patch " << quoted(patchPath) << " applied"
            << (isBps ? " (source, target and patch CRC-32s checked)" : "");
    if (target.size() != source.size())
        summary << "; it changes the size from " << source.size() << " to " << target.size() << " bytes";
    summary << ".\n";
    return kExitSuccess;
}

} // namespace rq::cli
