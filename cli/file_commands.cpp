// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bps_patch.h"
#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/hex.h"
#include "cli/ips_patch.h"
#include "cli/snes_checksum.h"
#include "cli/whole_file.h"
#include "rom/file_handle.h"

#include <string>

namespace rq::cli {
namespace {

// Runs the commands that make a patch and that check or correct the internal checksum. Both read
// their input files whole, up to kMaxImageSize, work on the bytes in memory and write last, so a
// refusal while checking leaves the files as they were. The patch functions return their problems
// as values, and unwrap turns those into the CommandError that ends a command.
std::vector<std::uint8_t> unwrap(PatchOutcome outcome, const std::string &context) {
    if (auto *error = std::get_if<PatchError>(&outcome))
        throw CommandError(context + ": " + error->reason + ".");
    return std::get<std::vector<std::uint8_t>>(std::move(outcome));
}

std::string describe(const HeaderChecksum &words) {
    return "checksum " + hexNumber(words.checksum, 4) + ", complement " + hexNumber(words.complement, 4);
}

} // namespace

int runPatch(const Invocation &invocation, Output io) {
    const std::filesystem::path original = invocation.operands[0];
    const std::filesystem::path edited = invocation.operands[1];
    const std::filesystem::path output = *invocation.output;
    const auto source = readWholeFile(original, kMaxImageSize);
    const auto target = readWholeFile(edited, kMaxImageSize);
    const bool bps = isBpsName(output);
    const std::string context = "cannot patch " + quoted(original) + " into " + quoted(edited);
    // Only the IPS side can be refused here, for example when the two files differ in size, so
    // only it goes through unwrap.
    const auto patch = bps ? makeBps(source, target) : unwrap(makeIps(source, target), context);

    // The patch is only handed out once it is known to give the edited file.
    const auto check = unwrap(bps ? applyBps(patch, source) : applyIps(patch, source),
                              "the patch made for " + quoted(output) + " does not apply");
    if (check != target)
        throw CommandError("the patch made for " + quoted(output) + " does not reproduce " + quoted(edited) +
                           "; nothing written.");
    writeNewFile(output, patch);
    io.out << quoted(output) << ": " << (bps ? "BPS" : "IPS") << " patch of " << patch.size()
           << " bytes written; it turns " << quoted(original) << " into " << quoted(edited)
           << " (checked).\n";
    return kExitSuccess;
}

int runChecksum(const Invocation &invocation, Output io) {
    const std::filesystem::path image = invocation.operands[0];
    // The copier header is not part of the cartridge and is not summed.
    const std::uint64_t shift = invocation.header ? rom::kCopierHeaderSize : 0;
    const auto bytes = readWholeFile(image, kMaxImageSize);
    // Must come before subspan, which needs shift to lie within the file. The offset in the
    // message includes the copier header, so it is a position in the file as stored.
    if (bytes.size() < shift + kHeaderOffset + 0x40)
        throw CommandError(quoted(image) + " is too short to hold the internal header at " +
                           hexNumber(shift + kHeaderOffset, 6) + ".");
    const auto cartridge = std::span(bytes).subspan(shift);
    const auto stored = storedChecksum(cartridge);
    const auto computed = computeChecksum(cartridge);
    const bool correct = stored == computed;
    io.out << quoted(image) << ": stored " << describe(stored) << "; computed " << describe(computed) << ": "
           << (correct ? "correct" : "wrong") << ".\n";
    // A correct checksum ends here even with --fix, so the image is not opened for writing; a
    // wrong one without --fix gives status 1.
    if (correct || !invocation.fix) return correct ? kExitSuccess : kExitRefused;

    // Low byte first, and the complement before the checksum, as one write covers both: checksum
    // 0x1234 with complement 0xEDCB is stored as CB ED 34 12.
    const std::array<std::byte, 4> words = {
        std::byte(computed.complement & 0xFF), std::byte(computed.complement >> 8),
        std::byte(computed.checksum & 0xFF), std::byte(computed.checksum >> 8)};
    rom::FileHandle file(image, rom::FileHandle::Mode::WriteExisting);
    file.requireSize(bytes.size());
    // kComplementOffset counts from the start of the cartridge, so shift is added back to find the
    // place in the file.
    file.writeAt(shift + kComplementOffset, words);
    file.sync();
    file.close();
    io.out << quoted(image) << ": fixed.\n";
    return kExitSuccess;
}

} // namespace rq::cli
