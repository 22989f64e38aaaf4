// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bps_patch.h"
#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/ips_patch.h"
#include "cli/output_guard.h"
#include "cli/whole_file.h"

#include <algorithm>
#include <string_view>

namespace rq::cli {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

} // namespace

int runApply(const Invocation &invocation, Output io) {
    const std::filesystem::path patchPath = rom::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path image = rom::pathFromUtf8(invocation.operands[1]);
    const std::filesystem::path output = rom::pathFromUtf8(*invocation.output);
    refuseOutputThatIsAnInput(output, {{patchPath, "patch"}, {image, "image"}}, "the patched image");
    const auto patchFile = readOnlyWholeFile(patchPath, kMaxImageSize);
    const auto patch = patchFile.bytes();
    const bool bps = startsWith(patch, "BPS1");
    if (!bps && !startsWith(patch, "PATCH"))
        throw CommandError(quoted(patchPath) + " is neither a BPS nor an IPS patch (it starts with neither " +
                           "\"BPS1\" nor \"PATCH\"); nothing written.");
    const auto source = readOnlyWholeFile(image, kMaxImageSize);
    auto outcome = bps ? applyBps(patch, source.bytes()) : applyIps(patch, source.bytes());
    if (const auto *error = std::get_if<PatchError>(&outcome))
        throw CommandError(quoted(patchPath) + " does not apply to " + quoted(image) + ": " + error->reason +
                           "; nothing written.");
    const auto &target = std::get<std::vector<std::uint8_t>>(outcome);
    writeNewFile(output, target);
    io.out << quoted(output) << ": " << target.size() << " bytes written: " << quoted(image) << " with the "
           << (bps ? "BPS" : "IPS") << " patch " << quoted(patchPath) << " applied"
           << (bps ? " (source, target and patch CRC-32s checked).\n" : ".\n");
    return kExitSuccess;
}

} // namespace rq::cli
