// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/po_positions.h"

#include "text/hex_digits.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace rq::translation {
namespace {

// Columns start at 1 and are counted by text::columnCount over the part of the line before `at`,
// so they are not byte offsets.
int columnAt(std::string_view line, std::size_t at) { return 1 + text::columnCount(line.substr(0, at)); }

// White space as gettext's reader takes it between the parts of a line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }

// Gives line.size() when only blanks remain, and leaves an `at` already past the end as it is;
// callers compare the result with the size before they read.
std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && isBlank(line[at]))
        ++at;
    return at;
}

int octalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// A walk over the lines that keeps its state between them: keyword() opens entries and sets
// m_field, and readString() sends each quoted piece to that field. A string on a line without a
// keyword therefore continues the field of an earlier line.
class Locator {
public:
    std::vector<PoEntryPlace> run(std::string_view text) {
        int line = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            auto content = text.substr(0, end);
            // The last line may lack its LF: find() then gives npos, and the whole rest is taken
            // so that the loop ends.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
            readLine(++line, content);
        }
        // The library's strings end at their first NUL.
        for (auto &place : m_places) {
            // Cut only after all lines are read, since a string may be joined from several pieces.
            // Without a NUL, find() gives npos and min() turns the erase into one of nothing. The
            // reader of names compares these texts with the library's to tie entries to places.
            if (place.contextText)
                place.contextText->erase(std::min(place.contextText->find('\0'), place.contextText->size()));
            place.msgidText.erase(std::min(place.msgidText.find('\0'), place.msgidText.size()));
        }
        return std::move(m_places);
    }

private:
    // Where the next quoted piece goes. Pieces under None and Other are walked to find their end,
    // but not kept.
    enum class Field { None, Context, Id, Str, Other };

    void readLine(int line, std::string_view content) {
        std::size_t at = skipBlanks(content, 0);
        bool obsolete = false;
        if (content.substr(at, 2) == "#~") {
            // "#~|" holds an obsolete entry's previous msgid: a comment.
            if (content.substr(at, 3) == "#~|") return;
            obsolete = true;
            at = skipBlanks(content, at + 2);
        } else if (at < content.size() && content[at] == '#') {
            // Any other comment leaves m_field alone, so a string after it still continues the
            // same field.
            return;
        }
        if (at >= content.size()) return;
        if (content[at] != '"') {
            // A quote ends the keyword too, so msgid"x" is read like msgid "x".
            std::size_t end = at;
            while (end < content.size() && !isBlank(content[end]) && content[end] != '"')
                ++end;
            keyword(content.substr(at, end - at), obsolete, {line, columnAt(content, at)});
            at = skipBlanks(content, end);
        }
        // A line may hold several strings, each one more piece.
        while (at < content.size() && content[at] == '"')
            at = skipBlanks(content, readString(line, content, at));
    }

    void keyword(std::string_view word, bool obsolete, PoPosition position) {
        if (word == "msgctxt") {
            begin(obsolete, position);
            // An empty but present context differs from none: msgctxt "" must not match an entry
            // without msgctxt.
            m_places.back().contextText.emplace();
            m_field = Field::Context;
        } else if (word == "msgid") {
            // A msgid joins the entry its msgctxt has just opened; in any other state it opens one
            // of its own.
            if (m_places.empty() || m_field != Field::Context || m_haveId) begin(obsolete, position);
            m_places.back().msgid = position;
            m_haveId = true;
            m_field = Field::Id;
        } else if (word.rfind("msgstr", 0) == 0 && !m_places.empty()) {
            // Only the first msgstr of an entry is placed. For a plural entry that is msgstr[0];
            // the pieces of msgstr[1] go to Other, so they do not mix into its bytes.
            const bool first = !m_haveStr;
            if (first) m_places.back().msgstr = position;
            m_haveStr = true;
            m_field = first && (word == "msgstr" || word == "msgstr[0]") ? Field::Str : Field::Other;
        } else {
            // msgid_plural ends here, which keeps its text from being appended to the msgid.
            m_field = Field::Other;
        }
    }

    void begin(bool obsolete, PoPosition position) {
        auto &place = m_places.emplace_back();
        place.obsolete = obsolete;
        // Defaults, so that an entry without msgctxt or msgstr still has a position to report;
        // keyword() overwrites msgstr when it meets one.
        place.start = place.context = place.msgstr = position;
        m_haveId = false;
        m_haveStr = false;
    }

    // Records where each decoded byte of a msgstr's piece came from, and
    // the text of a msgctxt's or msgid's; gives the end of the piece.
    std::size_t readString(int line, std::string_view content, std::size_t at) {
        if (m_places.empty() || m_field == Field::Other || m_field == Field::None)
            return decodeString(content, at, nullptr);
        if (m_field == Field::Context) return decodeString(content, at, &*m_places.back().contextText);
        if (m_field == Field::Id) return decodeString(content, at, &m_places.back().msgidText);
        auto &place = m_places.back();
        // Enough for this line, as each decoded byte takes at least one byte of source.
        if (place.msgstrBytes.empty()) place.msgstrBytes.reserve(content.size());
        int column = columnAt(content, at) + 1;
        std::size_t i = at + 1;
        while (i < content.size() && content[i] != '"') {
            const PoPosition here{line, column};
            if (content[i] == '\\') {
                const auto escape = readEscape(content, i);
                if (escape.value == 0) place.nulBytes.push_back(here);
                // Noted before the push, so the size is the index of this escape's byte. The
                // indexes come out ascending, which the binary search in escapeNote() needs.
                if (escape.longHex) place.longHexEscapes.push_back(place.msgstrBytes.size());
                place.msgstrBytes.push_back(here);
                i += escape.length;
                column += static_cast<int>(escape.length);
                continue;
            }
            if (content[i] == '\0') place.nulBytes.push_back(here);
            // msgstrBytes is indexed by decoded byte, so each byte of a longer character gets an
            // element, all with the character's one position.
            const std::size_t length = text::columnLength(content.substr(i));
            for (std::size_t k = 0; k < length; ++k)
                place.msgstrBytes.push_back(here);
            i += length;
            ++column;
        }
        // For a piece without a closing quote this lies past the end of the line, where the loop
        // in readLine() stops.
        return i + 1;
    }

    // Appends a piece's bytes to text (when there is one); gives the end
    // of the piece.
    static std::size_t decodeString(std::string_view content, std::size_t at, std::string *text) {
        std::size_t i = at + 1;
        while (i < content.size() && content[i] != '"') {
            char byte = content[i];
            if (byte == '\\') {
                const auto escape = readEscape(content, i);
                byte = static_cast<char>(escape.value);
                i += escape.length;
            } else {
                ++i;
            }
            if (text) *text += byte;
        }
        return i + 1;
    }

    struct Escape {
        // Counts the backslash as well.
        std::size_t length;
        unsigned value; // the byte it stands for (only the numeric ones can be 0)
        bool longHex;   // \x with more than two digits
    };

    // One escape is one byte: \n, \", \\, up to three octal digits, or \x and hex digits.
    static Escape readEscape(std::string_view content, std::size_t at) {
        // The value starts at 1, not 0, so a backslash that ends the line is not taken for a NUL.
        Escape escape{2, 1, false};
        if (at + 1 < content.size()) escape.value = namedEscape(content[at + 1]);
        if (at + 1 < content.size() && octalDigit(content[at + 1]) >= 0) {
            escape.value = 0;
            // The backslash and at most three digits: \101 goes 1, 8, 65, which is "A", and in
            // \1012 the last 2 is plain text.
            while (escape.length < 4 && at + escape.length < content.size() &&
                   octalDigit(content[at + escape.length]) >= 0)
                escape.value =
                    escape.value * 8 + static_cast<unsigned>(octalDigit(content[at + escape.length++]));
        } else if (at + 1 < content.size() && content[at + 1] == 'x') {
            escape.value = 0;
            // Masking at each step keeps the last two digits and prevents overflow: \x41bc goes
            // 0x04, 0x41, 0x1B, 0xBC, with length 6.
            while (at + escape.length < content.size() && text::hexValue(content[at + escape.length]) >= 0)
                escape.value = (escape.value * 16 +
                                static_cast<unsigned>(text::hexValue(content[at + escape.length++]))) &
                               0xFF;
            escape.longHex = escape.length > 4;
            if (escape.length == 2) escape.value = 1; // "\x" alone is no number
        }
        return escape;
    }

    // The byte of a one-letter escape; the library refuses any other letter.
    static unsigned namedEscape(char letter) {
        switch (letter) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'b': return '\b';
        case 'r': return '\r';
        case 'f': return '\f';
        case 'v': return '\v';
        case 'a': return '\a';
        // Covers \" and \\, which stand for themselves.
        default: return static_cast<unsigned char>(letter);
        }
    }

    std::vector<PoEntryPlace> m_places;
    Field m_field = Field::None;
    bool m_haveId = false;
    bool m_haveStr = false;
};

} // namespace

std::vector<PoEntryPlace> locatePoEntries(std::string_view text) { return Locator().run(text); }

std::optional<PoPosition> loneCarriageReturn(std::string_view text) {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            ++line;
            lineStart = at + 1;
        } else if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) {
            return PoPosition{line, columnAt(text.substr(lineStart), at - lineStart)};
        }
    }
    return std::nullopt;
}

std::size_t MsgstrCursor::byteOf(int column) {
    // The cursor remembers its last column, so rising columns cost one pass over the text in
    // total; a smaller one starts again from the front. A column past the end gives m_text.size().
    if (column < m_column) {
        m_byte = 0;
        m_column = 1;
    }
    while (m_column < column && m_byte < m_text.size()) {
        m_byte += text::columnLength(m_text.substr(m_byte));
        ++m_column;
    }
    return m_byte;
}

PoPosition MsgstrCursor::placeOf(int column) {
    const std::size_t byte = byteOf(column);
    // Both sizes are checked, as the text comes from the library and the positions from the walk
    // above.
    if (byte < m_text.size() && byte < m_place.msgstrBytes.size()) return m_place.msgstrBytes[byte];
    if (m_place.msgstrBytes.empty()) return m_place.msgstr;
    // A column past the end, such as for something missing there, is placed one after the start of
    // the last character: 13 if that was at 12.
    return {m_place.msgstrBytes.back().line, m_place.msgstrBytes.back().column + 1};
}

} // namespace rq::translation
