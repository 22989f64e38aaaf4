// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bad_words.h"
#include "cli/cli.h"
#include "file/file_handle.h"
#include "rom/item_types.h"
#include "text/hex_digits.h"

#include <string>

namespace rq::cli {

using text::hexNumber;

namespace {

// `list`: each bad word on a line; without (after the copier header's hint) only their count.
void reportTables(TextOut &out, const std::filesystem::path &image, rom::TableLayout layout,
                  const std::vector<rom::BadPointerWord> &bad, bool list) {
    const auto name = quoted(image);
    out << name << ": both item tables are present (names at " << hexNumber(layout.namesOffset(), 6)
        << ", pointer words at " << hexNumber(layout.pointersOffset(), 6) << ").\n";
    // Without the list, the words were probably read at the wrong place, and a line for each would
    // bury the hint above them.
    for (const auto &word : bad)
        if (list) out << describeBadWord(image, layout, word) << ".\n";
    if (bad.empty())
        out << name << ": all " << rom::kTypedItemCount << " pointer words are valid.\n";
    else
        out << name << ": " << bad.size() << " of " << rom::kTypedItemCount << " pointer words are bad"
            << (list ? ".\n" : " read without --header; --header lists those past the copier header.\n");
}

// First, so that the bad words after it read as what they are: words read
// kCopierHeaderSize bytes too early.
void reportHeaderHint(TextOut &out, const std::filesystem::path &image, std::uint64_t size) {
    // Tries the layout that --header would give, so that the hint can say whether the option would
    // help and not just that the size looks odd.
    const rom::TableLayout shifted = rom::TableLayout::withHeader(true);
    out << looksHeadered(image, size) << "; " << rom::kCopierHeaderSize << " bytes further on, ";
    // Tested before readTables(), because the shifted tables need more bytes than the file may
    // have.
    if (size < shifted.minimumSize()) {
        out << "the file is too short for the tables.\n";
        return;
    }
    const auto bad = rom::findBadPointerWords(rom::readTables(image, shifted));
    if (bad.empty())
        out << "both tables check out (use --header).\n";
    else
        out << bad.size() << " pointer words are bad.\n";
}

} // namespace

// Reports on both tables with the layout the user asked for; a suspected copier header adds a hint
// but never changes that layout by itself.
int runCheck(const Invocation &invocation, Output io) {
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[0]);
    const auto layout = layoutOf(invocation);
    const auto size = file::ReadOnlyFile(image).size();
    const bool headerBySize = rom::suggestsCopierHeader(size);
    // With --header given there is nothing to hint at. This also decides whether reportTables()
    // lists the bad words or only counts them.
    const bool hinted = headerBySize && !invocation.header;
    if (hinted) reportHeaderHint(io.out, image, size);
    const auto bad = rom::findBadPointerWords(rom::readTables(image, layout));
    reportTables(io.out, image, layout, bad, !hinted);
    if (invocation.header && !headerBySize)
        io.out << quoted(image) << ": note: its size, " << size
               << " bytes, does not suggest a copier header.\n";
    // Only the words read with the chosen layout set the status: an image whose tables check out
    // 512 bytes further on still ends with 1 until --header is given, and the note on its size
    // does not count.
    return bad.empty() ? kExitSuccess : kExitRefused;
}

} // namespace rq::cli
