// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/command_error.h"
#include "file/file_handle.h"
#include "file/in_place_write.h"
#include "file/whole_file.h"
#include "rom/copier_header_text.h"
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

    if (const auto choice = rom::checkHeaderChoice(bytes, invocation.header);
        choice.fault != rom::HeaderChoiceFault::None)
        throw CommandError(rom::describeHeaderChoice(image, bytes.size(), invocation.header, choice));
    const auto words = rom::checksumBytes(computed);
    const auto offset = shift + rom::kComplementOffset;
    const file::Replacement run{offset, std::as_bytes(std::span(words)),
                                std::as_bytes(bytes.subspan(offset, words.size())), "the checksum words"};
    file::replaceInPlace(*file, {&run, 1});
    reportWritten(io, image, "the image", quoted(image) + ": fixed.\n");
    return kExitSuccess;
}

} // namespace rq::cli
