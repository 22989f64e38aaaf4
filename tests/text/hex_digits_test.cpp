// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/hex_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks both directions of hexadecimal text: reading one character as a digit, and writing
// numbers with a fixed count of digits. Two tables drive the parameterized tests, one row for a
// character and the value expected of it, one row for a number and the text expected of it. The
// number rows serve both writers, since hexNumber must give the same digits as hexDigits with "0x"
// in front.
struct CharCase {
    char c;
    int value; // -1: not a digit
};

// Prints the character's number, because the table holds '\0' and '\xC1', which would garble a
// failure message.
void PrintTo(const CharCase &c, std::ostream *out) { *out << "char " << static_cast<int>(c.c); }

class DigitValue : public ::testing::TestWithParam<CharCase> {};

TEST_P(DigitValue, IsReadInEitherCase) { EXPECT_EQ(rq::text::hexValue(GetParam().c), GetParam().value); }

// Each end of the three digit ranges and the character just outside it.
INSTANTIATE_TEST_SUITE_P(Boundaries, DigitValue,
                         ::testing::Values(CharCase{'/', -1}, CharCase{'0', 0}, CharCase{'9', 9},
                                           CharCase{':', -1}, CharCase{'@', -1}, CharCase{'A', 10},
                                           CharCase{'F', 15}, CharCase{'G', -1}, CharCase{'`', -1},
                                           CharCase{'a', 10}, CharCase{'f', 15}, CharCase{'g', -1},
                                           CharCase{'\0', -1}, CharCase{'\xC1', -1}, CharCase{' ', -1}));

struct NumberCase {
    std::uint64_t value;
    // The exact width of the result: 0x2F with 6 gives "00002F", while 0x1FF with 2 loses its
    // leading 1.
    int digits;
    const char *text; // without the "0x"
};

void PrintTo(const NumberCase &c, std::ostream *out) { *out << c.text; }

class Number : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Number, IsWrittenWithCapitalsAndZeroFilled) {
    const auto &c = GetParam();
    EXPECT_EQ(rq::text::hexDigits(c.value, c.digits), c.text);
    // For the row with 0 digits this expects the bare "0x".
    EXPECT_EQ(rq::text::hexNumber(c.value, c.digits), std::string("0x") + c.text);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Number,
                         ::testing::Values(NumberCase{0x00, 2, "00"}, NumberCase{0x09, 2, "09"},
                                           NumberCase{0x0A, 2, "0A"}, NumberCase{0xFF, 2, "FF"},
                                           NumberCase{0x1FF, 2, "FF"}, // only the low digits
                                           NumberCase{0xB4F5, 4, "B4F5"}, NumberCase{0x2F, 6, "00002F"},
                                           NumberCase{0xFFFFFFFFFFFFFFFF, 16, "FFFFFFFFFFFFFFFF"},
                                           NumberCase{0x123, 0, ""}));

TEST(HexDigit, TakesTheLowFourBits) {
    EXPECT_EQ(rq::text::hexDigit(0), '0');
    EXPECT_EQ(rq::text::hexDigit(9), '9');
    EXPECT_EQ(rq::text::hexDigit(10), 'A');
    EXPECT_EQ(rq::text::hexDigit(15), 'F');
    // 16 is 0x10, so its low four bits are 0; higher bits are dropped, not refused.
    EXPECT_EQ(rq::text::hexDigit(16), '0');
    EXPECT_EQ(rq::text::hexDigit(0xE7), '7');
}

} // namespace
