// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/po_positions.h"

#include <cstdint>
#include <string>

namespace rq::translation {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int columnAt(std::string_view line, std::size_t at) {
    int column = 1;
    for (std::size_t k = 0; k < at && k < line.size(); ++k)
        column += !isContinuation(line[k]);
    return column;
}

std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at;
}

int octalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Locator {
public:
    std::vector<PoEntryPlace> run(std::string_view text) {
        int line = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            auto content = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
            readLine(++line, content);
        }
        return std::move(m_places);
    }

private:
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
            return;
        }
        if (at >= content.size()) return;
        if (content[at] == '"') return readString(line, content, at);
        std::size_t end = at;
        while (end < content.size() && content[end] != ' ' && content[end] != '\t' && content[end] != '"')
            ++end;
        keyword(content.substr(at, end - at), obsolete, {line, columnAt(content, at)});
        at = skipBlanks(content, end);
        if (at < content.size() && content[at] == '"') readString(line, content, at);
    }

    void keyword(std::string_view word, bool obsolete, PoPosition position) {
        if (word == "msgctxt") {
            begin(obsolete, position);
            m_field = Field::Context;
        } else if (word == "msgid") {
            if (m_places.empty() || m_field != Field::Context || m_haveId) begin(obsolete, position);
            m_places.back().msgid = position;
            m_haveId = true;
            m_field = Field::Id;
        } else if (word.rfind("msgstr", 0) == 0 && !m_places.empty()) {
            const bool first = !m_haveStr;
            if (first) m_places.back().msgstr = position;
            m_haveStr = true;
            m_field = first && (word == "msgstr" || word == "msgstr[0]") ? Field::Str : Field::Other;
        } else {
            m_field = Field::Other;
        }
    }

    void begin(bool obsolete, PoPosition position) {
        PoEntryPlace place;
        place.obsolete = obsolete;
        place.start = place.context = place.msgstr = position;
        m_places.push_back(std::move(place));
        m_haveId = false;
        m_haveStr = false;
    }

    // Records where each decoded byte of a msgstr's piece came from.
    void readString(int line, std::string_view content, std::size_t at) {
        if (m_field != Field::Str || m_places.empty()) return;
        auto &bytes = m_places.back().msgstrBytes;
        int column = columnAt(content, at) + 1;
        std::size_t i = at + 1;
        while (i < content.size() && content[i] != '"') {
            const PoPosition here{line, column};
            if (content[i] == '\\') {
                const std::size_t length = escapeLength(content, i);
                bytes.push_back(here);
                i += length;
                column += static_cast<int>(length);
                continue;
            }
            std::size_t length = 1;
            while (i + length < content.size() && isContinuation(content[i + length]))
                ++length;
            bytes.insert(bytes.end(), length, here);
            i += length;
            ++column;
        }
    }

    // One escape is one byte: \n, \", \\, up to three octal digits, or \x and hex digits.
    static std::size_t escapeLength(std::string_view content, std::size_t at) {
        std::size_t length = 2;
        if (at + 1 < content.size() && octalDigit(content[at + 1]) >= 0) {
            while (length < 4 && at + length < content.size() && octalDigit(content[at + length]) >= 0)
                ++length;
        } else if (at + 1 < content.size() && content[at + 1] == 'x') {
            while (at + length < content.size() && hexDigit(content[at + length]) >= 0)
                ++length;
        }
        return length;
    }

    std::vector<PoEntryPlace> m_places;
    Field m_field = Field::None;
    bool m_haveId = false;
    bool m_haveStr = false;
};

} // namespace

std::vector<PoEntryPlace> locatePoEntries(std::string_view text) { return Locator().run(text); }

PoPosition placeOfCharacter(const PoEntryPlace &place, std::string_view text, int column) {
    std::size_t byte = 0;
    for (int seen = 0; byte < text.size(); ++byte) {
        if (!isContinuation(text[byte]) && ++seen == column) break;
    }
    if (byte < place.msgstrBytes.size()) return place.msgstrBytes[byte];
    if (place.msgstrBytes.empty()) return place.msgstr;
    return {place.msgstrBytes.back().line, place.msgstrBytes.back().column + 1};
}

} // namespace rq::translation
