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
#include <system_error>

namespace rq::cli {
namespace {

std::vector<std::uint8_t> unwrap(PatchOutcome outcome, const std::string &context) {
    if (auto *error = std::get_if<PatchError>(&outcome))
        throw CommandError(context + ": " + error->reason + ".");
    return std::get<std::vector<std::uint8_t>>(std::move(outcome));
}

} // namespace

int runPatch(const Invocation &invocation, Output io) {
    const std::filesystem::path original = rom::pathFromUtf8(invocation.operands[0]);
    const std::filesystem::path edited = rom::pathFromUtf8(invocation.operands[1]);
    const std::filesystem::path output = rom::pathFromUtf8(*invocation.output);
    refuseOutputThatIsAnInput(output, {{original, "original image"}, {edited, "edited image"}}, "the patch");
    const auto source = readWholeFile(original, kMaxImageSize);
    const auto target = readWholeFile(edited, kMaxImageSize);
    const bool bps = isBpsName(*invocation.output);
    const std::string context = "cannot patch " + quoted(original) + " into " + quoted(edited);
    const auto patch = bps ? makeBps(source, target) : unwrap(makeIps(source, target), context);

    // The patch is only handed out once it is known to give the edited file.
    const auto check = unwrap(bps ? applyBps(patch, source) : applyIps(patch, source),
                              "the patch made for " + quoted(output) + " does not apply");
    if (check != target)
        throw CommandError("the patch made for " + quoted(output) + " does not reproduce " + quoted(edited) +
                           "; nothing written.");
    writeNewFile(output, patch);
    reportWritten(io, output, "the patch",
                  quoted(output) + ": " + (bps ? "BPS" : "IPS") + " patch of " +
                      std::to_string(patch.size()) + " bytes written; it turns " + quoted(original) +
                      " into " + quoted(edited) + " (checked).\n");
    return kExitSuccess;
}

} // namespace rq::cli
