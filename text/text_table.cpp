// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/text_table.h"

#include "text/hex_digits.h"
#include "text/name_text.h"
#include "text/utf8.h"

#include <algorithm>

namespace rq::text {
namespace {

// Glyphs that no key types but that have an obvious character.
constexpr NameCode kOpeningQuote = 225;
constexpr NameCode kClosingQuote = 226;
constexpr NameCode kOpeningParenthesis = 229;

// The first form that applies wins: 255 has the key ' ' and gives " ", 32 has just a token and
// gives "<Katana>", 0 has neither and gives "<$00>".
std::string builtInText(NameCode code) {
    const auto &info = codeInfo(code);
    if (info.key) return std::string(1, *info.key);
    if (!info.token.empty()) return "<" + std::string(info.token) + ">";
    if (code == kOpeningQuote) return "\u201C";
    if (code == kClosingQuote) return "\u201D";
    if (code == kOpeningParenthesis) return "(";
    return "<$" + hexDigits(code, 2) + ">";
}

std::string codeName(NameCode code) { return "code " + hexDigits(code, 2); }

std::string quotedText(std::string_view text) { return "\"" + printable(text) + "\""; }

// A C0 or C1 control character, DEL included.
bool holdsControl(std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // The C1 controls, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8; C2 A0 is the no-break
        // space and passes.
        if (byte == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) < 0xA0)
            return true;
    }
    return false;
}

// Gives the reason to refuse an entry judged alone; clashes between entries are left to
// mergeTextTable. The order of the tests matters: the built-in text passes first, though it may
// hold "<", and an empty text is refused before front() and back() are called on it.
std::optional<std::string> entryProblem(const TextEntry &entry) {
    const auto &text = entry.text;
    const auto &builtIn = TextTable::builtIn().text(entry.code);
    if (text == builtIn) return std::nullopt; // given back unchanged
    if (entry.code == kBlank)
        return "code FF is the blank that pads each name to its end; it keeps its text \" \"";
    if (text.empty()) return "no text after \"=\"";
    if (!isUtf8(text)) return "the text is not UTF-8";
    if (holdsControl(text)) return "the text holds a control character";
    if (text.front() == ' ' || text.back() == ' ')
        return "the text " + quotedText(text) + " starts or ends with a blank (a blank is code FF's text)";
    // An entry giving code 32 the text "<Ballesta>" ends here: it reads as the single code 33,
    // shown as "code 21". The blank at name[1] tells one code from several. An empty NameParse is
    // ok() too, hence the second test for "<".
    if (const auto read = text.front() == '<' ? parseName(text) : NameParse{};
        text.front() == '<' && read.ok() && read.name[1] == kBlank)
        return "the text form reads " + quotedText(text) + " as " + codeName(read.name[0]) +
               "; a text cannot hold \"<\"";
    if (text.find('<') != std::string::npos)
        return "the text " + quotedText(text) +
               " holds \"<\", where the text form reads a token (<Katana>, <$2E>)";
    return std::nullopt;
}

} // namespace

// The tag keeps this constructor apart from the default one, which copies builtIn() and so cannot
// be used to make that table.
TextTable::TextTable(BuiltIn) {
    for (int code = 0; code < 256; ++code)
        m_texts[static_cast<std::size_t>(code)] = builtInText(static_cast<NameCode>(code));
    index();
}

TextTable::TextTable() : TextTable(builtIn()) {}

const TextTable &TextTable::builtIn() {
    static const TextTable table{BuiltIn{}};
    return table;
}

bool TextTable::hasOwnText(NameCode code) const { return m_texts[code].rfind("<$", 0) != 0; }

void TextTable::index() {
    auto indexed = [this](int code) {
        const auto &text = m_texts[static_cast<std::size_t>(code)];
        return !text.empty() && text.front() != '<';
    };
    auto firstByte = [this](int code) {
        return static_cast<unsigned char>(m_texts[static_cast<std::size_t>(code)][0]);
    };
    m_first.fill(0);
    m_singleCharacters = true;
    for (int code = 0; code < 256; ++code) {
        if (!indexed(code)) continue;
        ++m_first[firstByte(code) + 1u];
        const auto &text = m_texts[static_cast<std::size_t>(code)];
        if (characterLength(text) != text.size()) m_singleCharacters = false;
    }
    for (std::size_t b = 1; b < m_first.size(); ++b)
        m_first[b] = static_cast<std::uint16_t>(m_first[b] + m_first[b - 1]);
    auto next = m_first;
    for (int code = 0; code < 256; ++code)
        if (indexed(code)) m_order[next[firstByte(code)]++] = static_cast<NameCode>(code);
    // Longest first within each first byte; a group holds a few codes.
    for (std::size_t b = 0; b < 256; ++b)
        for (std::size_t k = m_first[b] + 1u; k < m_first[b + 1]; ++k)
            for (std::size_t j = k;
                 j > m_first[b] && m_texts[m_order[j]].size() > m_texts[m_order[j - 1]].size(); --j)
                std::swap(m_order[j], m_order[j - 1]);
}

std::optional<TextTable::Match> TextTable::longestMatch(std::string_view rest) const {
    if (rest.empty()) return std::nullopt;
    const auto b = static_cast<unsigned char>(rest.front());
    for (std::size_t k = m_first[b]; k < m_first[b + 1u]; ++k) {
        const NameCode code = m_order[k];
        // The group is sorted longest first, so the first hit is the answer: with "A" and "AB" in
        // the table, "ABC" gives "AB" and length 2.
        if (rest.starts_with(m_texts[code])) return Match{code, m_texts[code].size()};
    }
    return std::nullopt;
}

std::optional<NameCode> TextTable::otherWithText(NameCode code) const {
    const auto &text = m_texts[code];
    if (text.empty() || text.front() == '<') return std::nullopt;
    const auto b = static_cast<unsigned char>(text.front());
    // Equal texts share their first byte, so searching one group is enough.
    for (std::size_t k = m_first[b]; k < m_first[b + 1u]; ++k)
        if (m_order[k] != code && m_texts[m_order[k]] == text) return m_order[k];
    return std::nullopt;
}

// set() leaves the groups stale; index() has to follow the last set() before otherWithText() is
// asked.
struct TextTableBuilder {
    static void set(TextTable &table, NameCode code, const std::string &text) { table.m_texts[code] = text; }
    static void index(TextTable &table) { table.index(); }
    static std::optional<NameCode> otherWithText(const TextTable &table, NameCode code) {
        return table.otherWithText(code);
    }
};

TextTableMerge mergeTextTable(std::span<const TextEntry> entries) {
    TextTableMerge result;
    std::array<std::optional<std::size_t>, 256> entryOf{};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto &entry = entries[k];
        if (const auto first = entryOf[entry.code]) {
            result.problems.push_back(
                {k, codeName(entry.code) + " is given again (first on " + entries[*first].where + ")"});
            continue;
        }
        // Recorded even if the entry is refused below, so a later repeat is still reported against
        // it.
        entryOf[entry.code] = k;
        if (auto reason = entryProblem(entry)) result.problems.push_back({k, std::move(*reason)});
    }
    // The texts of the entries refused so far stay out of the check for
    // texts given twice, so that each problem is told once.
    std::vector<bool> refused(entries.size());
    for (const auto &problem : result.problems)
        refused[problem.entry] = true;
    TextTable merged;
    for (int code = 0; code < 256; ++code)
        if (const auto k = entryOf[static_cast<std::size_t>(code)]) {
            // The code falls back to its built-in text, and a clash with it is then reported as
            // one with a built-in text.
            if (refused[*k])
                entryOf[static_cast<std::size_t>(code)].reset();
            else
                TextTableBuilder::set(merged, static_cast<NameCode>(code), entries[*k].text);
        }
    // Each text once: the later entry is refused, or the entry that takes a
    // text another code keeps from the built-in table. Built-in texts differ,
    // so a text given twice is an entry's.
    TextTableBuilder::index(merged);
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<NameCode>(code);
        const auto entry = entryOf[c];
        if (!entry) continue;
        const auto other = TextTableBuilder::otherWithText(merged, c);
        if (!other) continue;
        const std::string text = quotedText(merged.text(c));
        if (const auto otherEntry = entryOf[*other]) {
            if (*other > c) continue; // told once, at the second of the two codes
            // Blame goes by the order of the entries, not of the codes: if entry 2 gives A5 a text
            // and entry 4 gives it to A0, the problem is put on entry 4 and names A5.
            const auto [earlier, later] = std::minmax(*entry, *otherEntry);
            result.problems.push_back({later, "the text " + text + " is given to " +
                                                  codeName(entries[earlier].code) + " too (on " +
                                                  entries[earlier].where + ")"});
        } else {
            result.problems.push_back({*entry, "the text " + text + " is already " + codeName(*other) + "'s" +
                                                   " (built in; give " + codeName(*other).substr(5) +
                                                   " another text to free it)"});
        }
    }
    // When there are problems the merged table is dropped whole, not handed over in part.
    if (!result.ok()) return result;
    result.table = std::move(merged);
    return result;
}

bool isTeamText(const TextTable &table, NameCode code) {
    return &table != &TextTable::builtIn() && table.text(code) != TextTable::builtIn().text(code);
}

std::string en_texto(std::span<const NameCode> codes, const TextTable &table) {
    std::string text;
    for (const NameCode code : codes)
        text += isTeamText(table, code) ? table.text(code) : en_texto(std::span(&code, 1));
    return text;
}

std::optional<NameCode> typedCode(char32_t character, const TextTable &table) {
    if (const auto code = keyboardCode(character)) return code;
    if (&table == &TextTable::builtIn()) return std::nullopt;
    std::string utf8;
    const auto c = static_cast<std::uint32_t>(character);
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | c >> 6);
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | c >> 12);
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | c >> 18);
        utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    const auto match = table.longestMatch(utf8);
    if (!match || match->length != utf8.size() || !isTeamText(table, match->code)) return std::nullopt;
    return match->code;
}

} // namespace rq::text
