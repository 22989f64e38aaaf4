// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "cli/snes_checksum.h"
#include "cli/whole_file.h"
#include "rom/file_handle.h"
#include "rom/in_place_write.h"
#include "text/hex_digits.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rq::cli {

using text::hexNumber;
namespace {

std::string describe(const HeaderChecksum &words) {
    return "checksum " + hexNumber(words.checksum, 4) + ", complement " + hexNumber(words.complement, 4);
}

// A fix with the wrong --header choice would write four bytes into the
// game's data: the size must fit the choice, and the internal header must
// be where the choice puts it.
void requireHeaderChoiceFits(const std::filesystem::path &image, std::span<const std::uint8_t> bytes,
                             bool header) {
    const auto size = bytes.size();
    const auto remainder = size % 1024;
    const std::string other = header ? "try without --header" : "try --header";
    const std::string start = quoted(image) + " has " + std::to_string(size) + " bytes, ";
    if (remainder != 0 && remainder != rom::kCopierHeaderSize)
        throw CommandError(start +
                           "neither a multiple of 1024 nor 512 more than one, so it is neither a plain image "
                           "nor one with a copier header; nothing written.");
    if (header && remainder == 0)
        throw CommandError(start +
                           "a multiple of 1024, so it has no copier header, and --header would write "
                           "into the game's data; " +
                           other + ". Nothing written.");
    if (!header && remainder == rom::kCopierHeaderSize)
        throw CommandError(start +
                           "512 more than a multiple of 1024, so it has a copier header, and without "
                           "--header the fix would write into the game's data; " +
                           other + ". Nothing written.");
    const std::uint64_t shift = header ? rom::kCopierHeaderSize : 0;
    if (const auto mismatch = checkInternalHeader(bytes.subspan(shift)); !mismatch.empty())
        throw CommandError(quoted(image) + ": the internal header at " +
                           hexNumber(shift + kInternalHeaderOffset, 6) + " does not look like one (" +
                           mismatch + "); " + other + ". Nothing written.");
}

} // namespace

int runChecksum(const Invocation &invocation, Output io) {
    const std::filesystem::path image = rom::pathFromUtf8(invocation.operands[0]);
    // The copier header is not part of the cartridge and is not summed.
    const std::uint64_t shift = invocation.header ? rom::kCopierHeaderSize : 0;
    // A fix reads and writes through one open file, locked from the read to
    // the write, so that the sum is that of the bytes it writes into.
    std::optional<rom::FileHandle> file;
    if (invocation.fix) {
        file.emplace(image, rom::FileHandle::Mode::ReadWriteExisting);
        file->lockForWriting();
    }
    // A fix writes into the file, so it sums a copy; a check sums the file mapped.
    std::vector<std::uint8_t> copy;
    rom::FileBytes mapped;
    if (file)
        copy = readWholeFile(*file, kMaxImageSize);
    else
        mapped = readOnlyWholeFile(image, kMaxImageSize);
    const std::span<const std::uint8_t> bytes = file ? std::span<const std::uint8_t>(copy) : mapped.bytes();
    if (bytes.size() < shift + kInternalHeaderOffset + kInternalHeaderLength)
        throw CommandError(quoted(image) + " is too short to hold the internal header at " +
                           hexNumber(shift + kInternalHeaderOffset, 6) + ".");
    const auto cartridge = std::span(bytes).subspan(shift);
    const auto stored = storedChecksum(cartridge);
    const auto computed = computeChecksum(cartridge);
    const bool correct = stored == computed;
    io.out << quoted(image) << ": stored " << describe(stored) << "; computed " << describe(computed) << ": "
           << (correct ? "correct" : "wrong") << ".\n";
    if (correct || !invocation.fix) return correct ? kExitSuccess : kExitRefused;

    requireHeaderChoiceFits(image, bytes, invocation.header);
    const std::array<std::byte, 4> words = {
        std::byte(computed.complement & 0xFF), std::byte(computed.complement >> 8),
        std::byte(computed.checksum & 0xFF), std::byte(computed.checksum >> 8)};
    const auto offset = shift + kComplementOffset;
    const rom::Replacement run{offset, words, std::as_bytes(bytes.subspan(offset, words.size())),
                               "the checksum words"};
    rom::replaceInPlace(*file, {&run, 1});
    reportWritten(io, image, "the image", quoted(image) + ": fixed.\n");
    return kExitSuccess;
}

} // namespace rq::cli
