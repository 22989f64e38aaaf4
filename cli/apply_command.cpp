// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"

#include <string>

namespace rq::cli {

int runApply(const Invocation &invocation, Output io) {
    const std::filesystem::path patchPath = file::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[1]);
    const std::filesystem::path output = file::pathFromUtf8(*invocation.output);
    refuseOutputThatIsAnInput(output, {{patchPath, "patch"}, {image, "image"}}, "the patched image");
    const auto patchFile = file::readOnlyWholeFile(patchPath, file::kMaxImageSize);
    const auto patch = patchFile.bytes();
    const bool isBps = patch::startsWithMagic(patch, patch::kBpsMagic);
    if (!isBps && !patch::startsWithMagic(patch, patch::kIpsMagic))
        throw CommandError(quoted(patchPath) +
                           " is neither a BPS nor an IPS patch (it starts with neither \"" +
                           std::string(patch::kBpsMagic) + "\" nor \"" + std::string(patch::kIpsMagic) +
                           "\"); nothing written.");
    const auto source = file::readOnlyWholeFile(image, file::kMaxImageSize);
    auto outcome = isBps ? patch::applyBps(patch, source.bytes()) : patch::applyIps(patch, source.bytes());
    if (const auto *error = std::get_if<patch::PatchError>(&outcome))
        throw CommandError(quoted(patchPath) + " does not apply to " + quoted(image) + ": " + error->reason +
                           "; nothing written.");
    const auto &target = std::get<std::vector<std::uint8_t>>(outcome);
    file::writeNewFile(output, target);
    io.out << quoted(output) << ": " << target.size() << " bytes written: " << quoted(image) << " with the "
           << (isBps ? "BPS" : "IPS") << " patch " << quoted(patchPath) << " applied"
           << (isBps ? " (source, target and patch CRC-32s checked).\n" : ".\n");
    return kExitSuccess;
}

} // namespace rq::cli
