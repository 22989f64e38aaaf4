// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The text of each code in a name's text form. Built in: keyboard characters
// as themselves, icons and marks as <Token>, the quotes 225 and 226 as “ ”,
// 229 as (, every other code as <$XX>. A team that redraws glyphs names them
// in a table of its own (XX=text), whose texts take the place of those
// codes' built-in ones: one letter, or several for a glyph that draws two.
// Every text names one code, so that a text form has one reading.
// mergeTextTable() holds every rule a team's texts must keep; reading takes
// the longest text that matches.

#include "text/name_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rq::text {

class TextTable {
public:
    TextTable(); // the built-in texts

    [[nodiscard]] static const TextTable &builtIn();

    [[nodiscard]] const std::string &text(NameCode code) const { return m_texts[code]; }
    // False for the <$XX> fallback.
    [[nodiscard]] bool hasOwnText(NameCode code) const;

    struct Match {
        NameCode code;
        std::size_t length; // bytes
    };
    // The code whose text is the longest that `rest` starts with. Tokens
    // (<Katana>, <$41>) are the text form's syntax and never match here.
    [[nodiscard]] std::optional<Match> longestMatch(std::string_view rest) const;
    // True when every text is one character: each then reads back as its
    // code whatever follows it.
    [[nodiscard]] bool textsAreSingleCharacters() const { return m_singleCharacters; }

private:
    friend struct TextTableBuilder;
    struct BuiltIn {};
    explicit TextTable(BuiltIn);
    void index();
    // Another code with the same text, among those longestMatch looks at.
    [[nodiscard]] std::optional<NameCode> otherWithText(NameCode code) const;

    // Short strings: no text of the built-in table, and few of a team's,
    // is longer than the string's own buffer, so a copy allocates nothing.
    std::array<std::string, 256> m_texts;
    // The codes whose text starts with byte B are m_order[m_first[B]] up to
    // m_order[m_first[B + 1]], longest text first.
    std::array<NameCode, 256> m_order{};
    std::array<std::uint16_t, 257> m_first{};
    bool m_singleCharacters = true;
};

struct TextEntry {
    NameCode code;
    std::string text;
    std::string where; // how messages name the entry: "line 4"
};

struct TextEntryProblem {
    std::size_t entry; // index into the entries
    std::string reason;
};

struct TextTableMerge {
    TextTable table; // the built-in table where there are problems
    std::vector<TextEntryProblem> problems;

    [[nodiscard]] bool ok() const { return problems.empty(); }
};

// The built-in texts with `entries` in place of theirs. Refused: a code
// given twice, one text for two codes (also a built-in text a code keeps),
// a text that is empty, not UTF-8 or holds a control character, that starts
// or ends with a blank, one with "<" (the text form reads a token there),
// save a code's own built-in text given back unchanged, and any other text
// for code FF, the blank that pads names to their end.
[[nodiscard]] TextTableMerge mergeTextTable(std::span<const TextEntry> entries);

// Whether `table` gives `code` a text of a team's own, not the built-in one.
[[nodiscard]] bool isTeamText(const TextTable &table, NameCode code);
// The list text (en_texto) with a team's letters: a code whose text `table`
// changes shows that text in place of its own piece.
[[nodiscard]] std::string en_texto(std::span<const NameCode> codes, const TextTable &table);
// The code a character typed on the canvas writes: the keyboard map's,
// else the code whose team text in `table` is that one character.
[[nodiscard]] std::optional<NameCode> typedCode(char32_t character, const TextTable &table);

} // namespace rq::text
