// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/name_text.h"

#include "text/hex_digits.h"
#include "text/utf8.h"

#include <array>
#include <cstdint>

namespace rq::text {
namespace {

using text::NameCode;

// Glyphs that no key types but that have an obvious character.
constexpr NameCode kOpeningQuote = 225;
constexpr NameCode kClosingQuote = 226;
constexpr NameCode kOpeningParenthesis = 229;
constexpr std::string_view kOpeningQuoteText = "\u201C";
constexpr std::string_view kClosingQuoteText = "\u201D";

constexpr std::size_t kMaxShownToken = 24;

std::optional<NameCode> tokenCode(std::string_view token) {
    using text::hexValue;
    if (token.size() == 3 && token[0] == '$' && hexValue(token[1]) >= 0 && hexValue(token[2]) >= 0)
        return static_cast<NameCode>(hexValue(token[1]) * 16 + hexValue(token[2]));
    for (int i = 0; i < text::kSymbolCount; ++i)
        if (text::codeInfo(text::symbolCode(i)).token == token) return text::symbolCode(i);
    return std::nullopt;
}

std::string shownToken(std::string_view token) {
    if (token.size() <= kMaxShownToken) return text::printable(token);
    return text::printable(token.substr(0, kMaxShownToken)) + "...";
}

class NameReader {
public:
    NameReader(std::string_view text, std::size_t listAtMost) : m_text(text), m_listAtMost(listAtMost) {
        m_result.name.fill(text::kBlank);
    }

    NameParse read() {
        while (m_at < m_text.size())
            step();
        m_result.length = m_count;
        return std::move(m_result);
    }

private:
    void step() {
        const auto lead = static_cast<unsigned char>(m_text[m_at]);
        if (lead == '<') return readToken();
        if (lead < 0x80) {
            const auto code =
                lead == '(' ? std::optional<NameCode>(kOpeningParenthesis) : text::keyboardCode(lead);
            if (code) return accept(*code, 1);
            return refuse(1, [&] { return describeAscii(static_cast<char>(lead)); });
        }
        readMultibyte();
    }

    void readToken() {
        const auto close = m_text.find_first_of("<>", m_at + 1);
        if (close == std::string_view::npos || m_text[close] == '<')
            return refuse(
                1, [] { return std::string("\"<\" without a closing \">\" (write <$XX> for a raw code)"); });
        const auto token = m_text.substr(m_at + 1, close - m_at - 1);
        const std::size_t length = close - m_at + 1;
        if (const auto code = tokenCode(token)) return accept(*code, length);
        refuse(length, [&] { return "unknown token <" + shownToken(token) + ">"; });
    }

    void readMultibyte() {
        const std::size_t length = text::characterLength(m_text.substr(m_at));
        if (length == 0) return refuse(1, [] { return std::string("a byte that is not UTF-8 text"); });
        const auto sequence = m_text.substr(m_at, length);
        if (sequence == kOpeningQuoteText) return accept(kOpeningQuote, length);
        if (sequence == kClosingQuoteText) return accept(kClosingQuote, length);
        refuse(length, [&] { return "\"" + std::string(sequence) + "\" has no code in the game's text"; });
    }

    static std::string describeAscii(char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "control character " + text::hexNumber(byte, 2) + " has no code in the game's text";
        return "\"" + std::string(1, c) + "\" has no code in the game's text";
    }

    void accept(NameCode code, std::size_t length) {
        if (m_count == text::kNameLength && !m_tooLong) {
            m_tooLong = true;
            m_result.problems.push_back(
                {m_column, "name longer than " + std::to_string(kNameLength) + " codes"});
        }
        if (m_count < text::kNameLength) m_result.name[m_count] = code;
        ++m_count;
        advance(length);
    }

    // The reason is only made for a problem that is listed.
    template <typename Reason> void refuse(std::size_t length, Reason reason) {
        if (m_result.problems.size() < m_listAtMost)
            m_result.problems.push_back({m_column, reason()});
        else
            ++m_result.unlisted;
        advance(length);
    }

    void advance(std::size_t length) {
        // Characters, not bytes, so that columns match what an editor shows.
        m_column += text::columnCount(m_text.substr(m_at, length));
        m_at += length;
    }

    std::string_view m_text;
    std::size_t m_listAtMost;
    std::size_t m_at = 0;
    int m_column = 1;
    std::size_t m_count = 0;
    bool m_tooLong = false;
    NameParse m_result;
};

std::string buildCodeText(NameCode code) {
    const auto &info = text::codeInfo(code);
    if (info.key) return std::string(1, *info.key);
    if (!info.token.empty()) return "<" + std::string(info.token) + ">";
    if (code == kOpeningQuote) return std::string(kOpeningQuoteText);
    if (code == kClosingQuote) return std::string(kClosingQuoteText);
    if (code == kOpeningParenthesis) return "(";
    return "<$" + text::hexDigits(code, 2) + ">";
}

const std::array<std::string, 256> &codeTexts() {
    static const auto texts = [] {
        std::array<std::string, 256> all;
        for (int code = 0; code < 256; ++code)
            all[static_cast<std::size_t>(code)] = buildCodeText(static_cast<NameCode>(code));
        return all;
    }();
    return texts;
}

} // namespace

std::string codeText(NameCode code) { return codeTexts()[code]; }

bool hasOwnText(NameCode code) { return codeTexts()[code].rfind("<$", 0) != 0; }

void appendName(std::string &out, const text::Name &name) {
    std::size_t length = name.size();
    while (length > 0 && name[length - 1] == text::kBlank)
        --length;
    const auto &texts = codeTexts();
    for (std::size_t i = 0; i < length; ++i)
        out += texts[name[i]];
}

std::string formatName(const text::Name &name) {
    std::string text;
    appendName(text, name);
    return text;
}

NameParse parseName(std::string_view text, std::size_t listAtMost) {
    return NameReader(text, listAtMost).read();
}

} // namespace rq::text
