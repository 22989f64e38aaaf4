// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/name_text.h"

#include "text/hex_digits.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rq::text {
namespace {

using text::NameCode;

// Converts names between their codes and the text form. Writing drops the trailing blanks and
// joins the table's text of each remaining code. Reading is done by a NameReader made for one
// call: at its position it tries a token if "<" stands there, else the table's longest text, and
// then either accepts a code or refuses some bytes. Both ways end in advance(), which moves
// position and column together, so reading goes on after a problem.
constexpr std::size_t kMaxShownToken = 24;
constexpr std::size_t kMaxHintDistance = 2;

// Tokens are read in any case: ASCII letters and the Latin-1 capitals
// (Ñ as ñ) folded to small letters.
std::string folded(std::string_view token) {
    std::string out(token);
    for (std::size_t k = 0; k < out.size(); ++k) {
        auto byte = static_cast<unsigned char>(out[k]);
        if (byte >= 'A' && byte <= 'Z') out[k] = static_cast<char>(byte + 32);
        if (byte == 0xC3 && k + 1 < out.size()) {
            byte = static_cast<unsigned char>(out[k + 1]);
            // The small letter's second byte is 32 higher: Ñ is C3 91 and ñ is C3 B1. 97 is the
            // multiplication sign and 9F is ß, neither with a small letter at that distance, so
            // both stay as they are.
            if (byte >= 0x80 && byte <= 0x9E && byte != 0x97) out[k + 1] = static_cast<char>(byte + 32);
        }
    }
    return out;
}

// The raw form is tried first and works for any code: "$2E" is 2 * 16 + 14 = 46, the same code as
// the token Box. Names are compared with both sides folded.
std::optional<NameCode> tokenCode(std::string_view token) {
    using text::hexValue;
    if (token.size() == 3 && token[0] == '$' && hexValue(token[1]) >= 0 && hexValue(token[2]) >= 0)
        return static_cast<NameCode>(hexValue(token[1]) * 16 + hexValue(token[2]));
    // Built at the first call, not at program start, since codeInfo's table lives in another
    // source file and the order in which the two would be initialised is not fixed.
    static const auto kFolded = [] {
        std::array<std::string, text::kSymbolCount> all;
        for (int i = 0; i < text::kSymbolCount; ++i)
            all[static_cast<std::size_t>(i)] = folded(text::codeInfo(text::symbolCode(i)).token);
        return all;
    }();
    if (token.size() > kMaxShownToken) return std::nullopt; // longer than any token
    const std::string wanted = folded(token);
    for (int i = 0; i < text::kSymbolCount; ++i)
        if (kFolded[static_cast<std::size_t>(i)] == wanted) return text::symbolCode(i);
    return std::nullopt;
}

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        // characterLength gives 0 for a byte that is not UTF-8; counting such a byte as one
        // character keeps the loop moving.
        const std::size_t length = std::max<std::size_t>(1, text::characterLength(text));
        out.push_back(text.substr(0, std::min(length, text.size())));
        text.remove_prefix(std::min(length, text.size()));
    }
    return out;
}

// Edits (a character inserted, left out, replaced, or two swapped) from one
// text to the other, counted in characters.
std::size_t editDistance(std::string_view from, std::string_view to) {
    const auto a = characters(from);
    const auto b = characters(to);
    // d[i][j] is the number of edits from the first i characters of a to the first j of b; row and
    // column 0 are plain insertions and deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours swapped cost 1 instead of 2: "kaatna" against "katana" matches here
            // at i = j = 4 and takes d[2][2] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The icon or mark token nearest to a token that is none, when it is near
// enough to be a slip of the keyboard.
std::optional<std::string_view> nearestToken(std::string_view token) {
    if (token.size() > kMaxShownToken) return std::nullopt;
    const std::string wanted = folded(token);
    std::optional<std::string_view> best;
    // One above the limit, so that the strict comparison below accepts distances up to 2 and, of
    // equally near tokens, keeps the first.
    std::size_t bestDistance = kMaxHintDistance + 1;
    for (int i = 0; i < text::kSymbolCount; ++i) {
        const auto candidate = text::codeInfo(text::symbolCode(i)).token;
        const std::size_t distance = editDistance(wanted, folded(candidate));
        // Fewer slips than the letters of either, so that "<X>" is not "<Box>".
        const std::size_t shorter = std::min(characters(wanted).size(), characters(candidate).size());
        if (distance < bestDistance && distance < shorter) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::string shownToken(std::string_view token) {
    if (token.size() <= kMaxShownToken) return text::printable(token);
    return text::printable(token.substr(0, kMaxShownToken)) + "...";
}

class NameReader {
public:
    NameReader(std::string_view text, const TextTable &table, std::size_t listAtMost)
        : m_text(text), m_table(table), m_listAtMost(listAtMost) {
        m_result.name.fill(text::kBlank);
    }

    NameParse read() {
        while (m_at < m_text.size())
            step();
        m_result.length = m_count;
        // Said once the whole text is counted, at the first code past the end.
        if (m_tooLongAt)
            m_result.problems[*m_tooLongAt].reason =
                "name of " + std::to_string(m_count) + " cells, at most " + std::to_string(kNameLength);
        return std::move(m_result);
    }

private:
    void step() {
        const auto lead = static_cast<unsigned char>(m_text[m_at]);
        if (lead == '<') return readToken();
        if (const auto match = m_table.longestMatch(m_text.substr(m_at)))
            return accept(match->code, match->length);
        if (lead < 0x80) return refuse(1, [&] { return describeAscii(static_cast<char>(lead)); });
        refuseMultibyte();
    }

    void readToken() {
        // A second "<" before any ">" means the first is unclosed. Just that one byte is refused,
        // so in "<Ka<Box>" the letters and the token after it are still read.
        const auto close = m_text.find_first_of("<>", m_at + 1);
        if (close == std::string_view::npos || m_text[close] == '<')
            return refuse(
                1, [] { return std::string("\"<\" without a closing \">\" (write <$XX> for a raw code)"); });
        const auto token = m_text.substr(m_at + 1, close - m_at - 1);
        // Both brackets included: for "<$2E>" at position 0, close is 4, the token has 3 bytes and
        // length is 5. An unknown token is refused whole, so its letters are not read as codes.
        const std::size_t length = close - m_at + 1;
        if (const auto code = tokenCode(token)) return accept(*code, length);
        refuse(length, [&] {
            std::string reason = "unknown token <" + shownToken(token) + ">";
            if (token.starts_with('$'))
                reason += " (a raw code is <$XX>, with two hexadecimal digits)";
            else if (const auto near = nearestToken(token))
                reason += " (did you mean <" + std::string(*near) + ">?)";
            return reason;
        });
    }

    void refuseMultibyte() {
        const std::size_t length = text::characterLength(m_text.substr(m_at));
        if (length == 0) return refuse(1, [] { return std::string("a byte that is not UTF-8 text"); });
        refuse(length, [&] {
            return "\"" + std::string(m_text.substr(m_at, length)) + "\" has no code in the game's text";
        });
    }

    static std::string describeAscii(char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "control character " + text::hexNumber(byte, 2) + " has no code in the game's text";
        return "\"" + std::string(1, c) + "\" has no code in the game's text";
    }

    void accept(NameCode code, std::size_t length) {
        if (m_count == text::kNameLength && !m_tooLongAt) {
            m_tooLongAt = m_result.problems.size();
            m_result.problems.push_back({m_column, {}});
        }
        if (m_count < text::kNameLength) m_result.name[m_count] = code;
        ++m_count;
        advance(length);
    }

    // The reason is only made for a problem that is listed.
    template <typename Reason> void refuse(std::size_t length, Reason reason) {
        if (m_result.problems.size() < m_listAtMost)
            m_result.problems.push_back({m_column, reason(), static_cast<int>(m_count)});
        else
            ++m_result.unlisted;
        advance(length);
    }

    void advance(std::size_t length) {
        // Characters, not bytes, so that columns match what an editor shows.
        m_column += text::columnCount(m_text.substr(m_at, length));
        // Last, because the column is measured from the old position.
        m_at += length;
    }

    std::string_view m_text;
    const TextTable &m_table;
    std::size_t m_listAtMost;
    std::size_t m_at = 0;
    int m_column = 1;
    std::size_t m_count = 0;
    std::optional<std::size_t> m_tooLongAt; // the problem that says so
    NameParse m_result;
};

} // namespace

std::string codeText(NameCode code) { return TextTable::builtIn().text(code); }

bool hasOwnText(NameCode code) { return TextTable::builtIn().hasOwnText(code); }

void appendName(std::string &out, const text::Name &name, const TextTable &table) {
    std::size_t length = name.size();
    while (length > 0 && name[length - 1] == text::kBlank)
        --length;
    if (table.textsAreSingleCharacters()) {
        for (std::size_t i = 0; i < length; ++i)
            out += table.text(name[i]);
        return;
    }
    // A table's texts may be several letters, and the reader takes the
    // longest one that fits: a code's text is written only where, followed
    // by what is written after it, it reads back as that code; elsewhere
    // the code's token, which reads as nothing else. So the name is written
    // from its end.
    std::string rest;
    for (std::size_t i = length; i-- > 0;) {
        const NameCode code = name[i];
        const std::string &own = table.text(code);
        rest.insert(0, own);
        if (own.front() == '<') continue; // a token, read as its code wherever it stands
        const auto match = table.longestMatch(rest);
        if (match && match->code == code && match->length == own.size()) continue;
        const std::string &builtIn = TextTable::builtIn().text(code);
        rest.replace(0, own.size(), builtIn.front() == '<' ? builtIn : "<$" + text::hexDigits(code, 2) + ">");
    }
    out += rest;
}

std::string formatName(const text::Name &name, const TextTable &table) {
    std::string text;
    appendName(text, name, table);
    return text;
}

NameParse parseName(std::string_view text, const TextTable &table, std::size_t listAtMost) {
    return NameReader(text, table, listAtMost).read();
}

} // namespace rq::text
