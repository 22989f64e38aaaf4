// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "file/file_handle.h"
#include "file/in_place_write.h"
#include "file/whole_file.h"
#include "rom/snes_header.h"
#include "text/hex_digits.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rq::cli {

using text::hexNumber;
namespace {

std::string describe(const rom::HeaderChecksum &words) {
    return "checksum " + hexNumber(words.checksum, 4) + ", complement " + hexNumber(words.complement, 4);
}

// A fix with the wrong --header choice would write four bytes into the
// game's data: the size must fit the choice, and the internal header must
// be where the choice puts it.
void requireHeaderChoiceFits(const std::filesystem::path &image, std::span<const std::uint8_t> bytes,
                             bool header) {
    const auto size = bytes.size();
    const auto says = rom::headerBySize(size);
    const std::string other = header ? "try without --header" : "try --header";
    const std::string start = quoted(image) + " has " + std::to_string(size) + " bytes, ";
    const std::string unit = std::to_string(rom::kCopierSizeUnit);
    const std::string headerMore = std::to_string(rom::kCopierHeaderSize) + " more than ";
    if (says == rom::SizeSays::Neither)
        throw CommandError(
            start + "neither a multiple of " + unit + " nor " + headerMore +
            "one, so it is neither a plain image nor one with a copier header; nothing written.");
    if (header && says == rom::SizeSays::NoHeader)
        throw CommandError(start + "a multiple of " + unit +
                           ", so it has no copier header, and --header would write into the game's data; " +
                           other + ". Nothing written.");
    if (!header && says == rom::SizeSays::CopierHeader)
        throw CommandError(start + headerMore + "a multiple of " + unit +
                           ", so it has a copier header, and without --header the fix would write into the "
                           "game's data; " +
                           other + ". Nothing written.");
    // The size has ruled the other choice out already: no --header to suggest.
    const std::uint64_t shift = rom::TableLayout::withHeader(header).shift;
    if (const auto mismatch = rom::checkInternalHeader(bytes.subspan(shift)); !mismatch.empty())
        throw CommandError(quoted(image) + ": the internal header at " +
                           hexNumber(shift + rom::kInternalHeaderOffset, 6) + " does not look like one (" +
                           mismatch + "), and the size leaves it no other place. Nothing written.");
}

} // namespace

int runChecksum(const Invocation &invocation, Output io) {
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[0]);
    // The copier header is not part of the cartridge and is not summed.
    const std::uint64_t shift = layoutOf(invocation).shift;
    // A fix reads and writes through one open file, locked from the read to
    // the write, so that the sum is that of the bytes it writes into.
    std::optional<file::ReadWriteFile> file;
    if (invocation.fix) {
        file.emplace(image);
        file->lockForWriting();
    }
    // A fix writes into the file, so it sums a copy; a check sums the file mapped.
    std::vector<std::uint8_t> copy;
    file::FileBytes mapped;
    if (file)
        copy = file::readWholeFile(*file, file::kMaxImageSize);
    else
        mapped = file::readOnlyWholeFile(image, file::kMaxImageSize);
    const std::span<const std::uint8_t> bytes = file ? std::span<const std::uint8_t>(copy) : mapped.bytes();
    if (bytes.size() < shift + rom::kInternalHeaderOffset + rom::kInternalHeaderLength)
        throw CommandError(quoted(image) + " is too short to hold the internal header at " +
                           hexNumber(shift + rom::kInternalHeaderOffset, 6) + ".");
    const auto cartridge = std::span(bytes).subspan(shift);
    const auto stored = rom::storedChecksum(cartridge);
    const auto computed = rom::computeChecksum(cartridge);
    const bool correct = stored == computed;
    io.out << quoted(image) << ": stored " << describe(stored) << "; computed " << describe(computed) << ": "
           << (correct ? "correct" : "wrong") << ".\n";
    if (correct || !invocation.fix) return correct ? kExitSuccess : kExitRefused;

    requireHeaderChoiceFits(image, bytes, invocation.header);
    const auto words = rom::checksumBytes(computed);
    const auto offset = shift + rom::kComplementOffset;
    const file::Replacement run{offset, std::as_bytes(std::span(words)),
                                std::as_bytes(bytes.subspan(offset, words.size())), "the checksum words"};
    file::replaceInPlace(*file, {&run, 1});
    reportWritten(io, image, "the image", quoted(image) + ": fixed.\n");
    return kExitSuccess;
}

} // namespace rq::cli
