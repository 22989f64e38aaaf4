// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/utf8.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <iconv.h>
#endif

#include <string>

namespace rq::text {
namespace {

struct Utf8Case {
    const char *label;
    std::string bytes;
    std::size_t length; // of the character the bytes start with; 0: none
};

void PrintTo(const Utf8Case &c, std::ostream *os) { *os << c.label; }

class Utf8Boundary : public ::testing::TestWithParam<Utf8Case> {};

// The well-formed sequences of the Unicode standard (table 3-7) at each edge:
// the second byte's range narrows after E0, ED, F0 and F4.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Boundary,
    ::testing::Values(
        Utf8Case{"nul", std::string("\0", 1), 1}, Utf8Case{"lastAscii", "\x7F", 1},
        Utf8Case{"loneContinuation", "\x80", 0}, Utf8Case{"lastContinuation", "\xBF", 0},
        Utf8Case{"overlongC0", "\xC0\x80", 0}, Utf8Case{"overlongC1", "\xC1\xBF", 0},
        Utf8Case{"firstTwoByte", "\xC2\x80", 2}, Utf8Case{"lastTwoByte", "\xDF\xBF", 2},
        Utf8Case{"twoByteCut", "\xC3", 0}, Utf8Case{"twoByteBadTail", "\xC3\x41", 0},
        Utf8Case{"overlongE0", "\xE0\x9F\xBF", 0}, Utf8Case{"firstE0", "\xE0\xA0\x80", 3},
        Utf8Case{"lastE0", "\xE0\xBF\xBF", 3}, Utf8Case{"firstE1", "\xE1\x80\x80", 3},
        Utf8Case{"lastBeforeSurrogates", "\xED\x9F\xBF", 3}, Utf8Case{"firstSurrogate", "\xED\xA0\x80", 0},
        Utf8Case{"lastSurrogate", "\xED\xBF\xBF", 0}, Utf8Case{"afterSurrogates", "\xEE\x80\x80", 3},
        Utf8Case{"lastThreeByte", "\xEF\xBF\xBF", 3}, Utf8Case{"threeByteCutAfterTwo", "\xE2\x82", 0},
        Utf8Case{"threeByteBadThird", "\xE2\x82\x41", 0}, Utf8Case{"overlongF0", "\xF0\x8F\xBF\xBF", 0},
        Utf8Case{"firstF0", "\xF0\x90\x80\x80", 4}, Utf8Case{"firstF1", "\xF1\x80\x80\x80", 4},
        Utf8Case{"largestCodePoint", "\xF4\x8F\xBF\xBF", 4}, Utf8Case{"beyondLargest", "\xF4\x90\x80\x80", 0},
        Utf8Case{"leadF5", "\xF5\x80\x80\x80", 0}, Utf8Case{"leadFF", "\xFF", 0},
        Utf8Case{"fourByteCutAfterThree", "\xF0\x9F\x98", 0},
        Utf8Case{"fourByteBadFourth", "\xF0\x9F\x98\x41", 0}, Utf8Case{"followedByMore", "\xC3\xB1xyz", 2}));

TEST_P(Utf8Boundary, CharacterLengthIsThatOfTheWellFormedSequence) {
    const auto &row = GetParam();
    EXPECT_EQ(characterLength(row.bytes), row.length);
    if (row.length == row.bytes.size()) EXPECT_TRUE(isUtf8(row.bytes));
    // A character is one column; each byte of a broken one is one.
    EXPECT_EQ(columnCount(row.bytes.substr(0, std::max<std::size_t>(row.length, 1))), 1);
    if (row.length == 0) EXPECT_FALSE(isUtf8(row.bytes));
}

#ifndef _WIN32
// The C library's own decoder agrees with the table on every row: it takes
// exactly the rows that are one whole character.
TEST_P(Utf8Boundary, TheSystemDecoderAgrees) {
    const auto &row = GetParam();
    const iconv_t convert = iconv_open("UTF-32LE", "UTF-8");
    ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1));
    std::string input = row.bytes;
    char out[64];
    char *in = input.data(), *to = out;
    std::size_t inLeft = input.size(), outLeft = sizeof out;
    const bool whole =
        iconv(convert, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(convert);
    EXPECT_EQ(whole, isUtf8(row.bytes));
}
#endif

// Every byte that starts no character is shown escaped, the rest as it is.
TEST_P(Utf8Boundary, PrintableEscapesExactlyTheBytesThatStartNoCharacter) {
    const auto &row = GetParam();
    const auto shown = printable(row.bytes);
    if (row.length > 1) {
        EXPECT_EQ(shown.substr(0, row.length), row.bytes.substr(0, row.length));
    } else if (row.length == 0) {
        EXPECT_EQ(shown.substr(0, 2), "\\x");
    }
}

} // namespace
} // namespace rq::text
