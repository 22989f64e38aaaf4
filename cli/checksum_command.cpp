// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/hex.h"
#include "cli/snes_checksum.h"
#include "cli/whole_file.h"
#include "rom/file_handle.h"

#include <array>
#include <string>

namespace rq::cli {
namespace {
std::string describe(const HeaderChecksum &words) {
    return "checksum " + hexNumber(words.checksum, 4) + ", complement " + hexNumber(words.complement, 4);
}

} // namespace

int runChecksum(const Invocation &invocation, Output io) {
    const std::filesystem::path image = invocation.operands[0];
    // The copier header is not part of the cartridge and is not summed.
    const std::uint64_t shift = invocation.header ? rom::kCopierHeaderSize : 0;
    const auto bytes = readWholeFile(image, kMaxImageSize);
    if (bytes.size() < shift + kInternalHeaderOffset + 0x40)
        throw CommandError(quoted(image) + " is too short to hold the internal header at " +
                           hexNumber(shift + kInternalHeaderOffset, 6) + ".");
    const auto cartridge = std::span(bytes).subspan(shift);
    const auto stored = storedChecksum(cartridge);
    const auto computed = computeChecksum(cartridge);
    const bool correct = stored == computed;
    io.out << quoted(image) << ": stored " << describe(stored) << "; computed " << describe(computed) << ": "
           << (correct ? "correct" : "wrong") << ".\n";
    if (correct || !invocation.fix) return correct ? kExitSuccess : kExitRefused;

    const std::array<std::byte, 4> words = {
        std::byte(computed.complement & 0xFF), std::byte(computed.complement >> 8),
        std::byte(computed.checksum & 0xFF), std::byte(computed.checksum >> 8)};
    rom::FileHandle file(image, rom::FileHandle::Mode::WriteExisting);
    file.requireSize(bytes.size());
    file.writeAt(shift + kComplementOffset, words);
    file.flushAndClose();
    io.out << quoted(image) << ": fixed.\n";
    return kExitSuccess;
}

} // namespace rq::cli
