// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The lossless text form of a name, for translators' files: each code as
// its text in a TextTable (text/text_table.h says which; the user's list is
// rq-items(1), DUMP FORMAT). Trailing blanks are left out and padded back on
// the way in. Reading takes at each place the longest text of the table, and a
// token, in any case, wherever "<" stands; a token of a code the table
// gives another text still reads as that code. So where a code's text,
// followed by the rest of the name, would read as another code (a team's
// "ll" after an "l"), the code is written as its token: whatever table is
// given, a name's text form reads back as that name.
// A token that is none gets the nearest one as a hint.

#include "text/name_code.h"
#include "text/text_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq::text {

// The built-in text form of one code.
[[nodiscard]] std::string codeText(text::NameCode code);
// True when the code has a built-in text form of its own (not the <$XX> fallback).
[[nodiscard]] bool hasOwnText(text::NameCode code);

[[nodiscard]] std::string formatName(const text::Name &name, const TextTable &table = TextTable::builtIn());
void appendName(std::string &out, const text::Name &name, const TextTable &table = TextTable::builtIn());

struct TextProblem {
    int column; // 1-based, counted in characters of the text
    std::string reason;
    // The cell a text without a code stands in (the codes read before it);
    // -1 for a name that is too long.
    int cell = -1;
};

// The result of reading a name's text form: the name, valid only when no
// problem was found.
struct NameParse {
    text::Name name{};
    std::vector<TextProblem> problems;
    std::size_t unlisted = 0; // problems found beyond those listed
    std::size_t length = 0;   // the codes the text holds, more than kNameLength when it is too long

    [[nodiscard]] bool ok() const { return problems.empty() && unlisted == 0; }
};

// Reads `text` through `table` (the built-in texts, or a team's merged in).
// Lists at most `listAtMost` problems and counts the rest, so that a text of
// millions of wrong characters costs no more than their count.
[[nodiscard]] NameParse parseName(std::string_view text, const TextTable &table = TextTable::builtIn(),
                                  std::size_t listAtMost = SIZE_MAX);

} // namespace rq::text
