// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bps_patch.h"
#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/ips_patch.h"
#include "cli/output_guard.h"
#include "cli/whole_file.h"

#include <string>

namespace rq::cli {

int runPatch(const Invocation &invocation, Output io) {
    const std::filesystem::path original = rom::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path edited = rom::pathFromUtf8(invocation.operands[1]);
    const std::filesystem::path output = rom::pathFromUtf8(*invocation.output);
    refuseOutputThatIsAnInput(output, {{original, "original image"}, {edited, "edited image"}}, "the patch");
    const auto sourceFile = readOnlyWholeFile(original, kMaxImageSize);
    const auto targetFile = readOnlyWholeFile(edited, kMaxImageSize);
    const auto source = sourceFile.bytes();
    const auto target = targetFile.bytes();
    const bool bps = isBpsName(*invocation.output);
    std::vector<std::uint8_t> patch;
    BpsChecksums checksums;
    if (bps) {
        patch = makeBps(source, target, &checksums);
    } else {
        auto made = makeIps(source, target);
        if (auto *error = std::get_if<PatchError>(&made))
            throw CommandError("cannot patch " + quoted(original) + " into " + quoted(edited) + ": " +
                               error->reason + ".");
        patch = std::get<std::vector<std::uint8_t>>(std::move(made));
    }
    // The patch is only handed out once it is known to give the edited
    // file; it is checked while it goes to the disk.
    writeNewFile(output, patch, [&] {
        const auto wrong = bps ? checkBps(patch, source, target, checksums) : checkIps(patch, source, target);
        if (wrong)
            throw CommandError("the patch made for " + quoted(output) + " does not reproduce " +
                               quoted(edited) + " (" + wrong->reason + "); nothing written.");
    });
    reportWritten(io, output, "the patch",
                  quoted(output) + ": " + (bps ? "BPS" : "IPS") + " patch of " +
                      std::to_string(patch.size()) + " bytes written; it turns " + quoted(original) +
                      " into " + quoted(edited) + " (checked).\n");
    return kExitSuccess;
}

} // namespace rq::cli
