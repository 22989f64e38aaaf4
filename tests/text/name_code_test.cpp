// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/name_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using rq::text::NameCode;

// The expected list piece of every code, written out independently of the
// table in the library.
std::string expectedPiece(int code) {
    // Indexed by code - 32, so the order of the entries is the order of the codes: 36 gives
    // icons[4], "<Espada>".
    static const char *const icons[] = {"<Katana>", "<Ballesta>", "<Pistola>", "<Brazo>",    "<Espada>",
                                        "<Puño>",   "<Guadaña>",  "<Casco>",   "<Armadura>", "<Acessorio>"};
    if (code >= 32 && code <= 41) return icons[code - 32];
    if (code == 47) return "[Magia]";
    // The letters and digits lie in three runs, each a fixed distance from ASCII: 160 - 95 = 65 is
    // 'A', 186 - 89 = 97 is 'a', and 212 - 164 = 48 is '0'.
    if (code >= 160 && code <= 185) return std::string(1, static_cast<char>(code - 95));
    if (code >= 186 && code <= 211) return std::string(1, static_cast<char>(code - 89));
    if (code >= 212 && code <= 221) return std::string(1, static_cast<char>(code - 164));
    if (code == 231) return "'";
    if (code == 239) return "*";
    // Codes 42 to 46 end here although they have a token, and so does punctuation such as 222,
    // although '!' types it: the list shows a blank for them.
    return " ";
}

// The expected token of every code: only the icons and marks have one.
std::string expectedToken(int code) {
    // Sixteen entries for codes 32 to 47, without the angle brackets that the list pieces carry.
    static const char *const tokens[] = {"Katana",  "Ballesta", "Pistola",  "Brazo",     "Espada", "Puño",
                                         "Guadaña", "Casco",    "Armadura", "Acessorio", "H",      "M",
                                         "P",       ":",        "Box",      "Magia"};
    if (code >= 32 && code <= 47) return tokens[code - 32];
    return "";
}

// The expected game code of every typed character, or -1.
int expectedCodeForCharacter(int c) {
    // The same distances as in expectedPiece, the other way round: '0' is 48, and 48 + 164 = 212.
    if (c >= '0' && c <= '9') return c + 164;
    if (c >= 'A' && c <= 'Z') return c + 95;
    if (c >= 'a' && c <= 'z') return c + 89;
    switch (c) {
    case ' ': return 255;
    case '!': return 222;
    case '#': return 238;
    case '%': return 237;
    case '&': return 228;
    case '\'': return 231;
    case ')': return 230;
    case '*': return 239;
    case '+': return 236;
    case ',': return 233;
    case '-': return 235;
    case '.': return 232;
    case '/': return 224;
    case ':': return 227;
    case '=': return 234;
    case '?': return 223;
    // '(' and '"' land here as well, so no key produces them, and so does each number from 128 on
    // that the tests pass in.
    default: return -1;
    }
}

// The parameter plays two parts: three of the tests take it as a name code, KeyboardMapOfCharacter
// takes it as the typed character.
class EveryCode : public ::testing::TestWithParam<int> {};

TEST_P(EveryCode, ListPieceAndHexView) {
    const auto code = static_cast<NameCode>(GetParam());
    const NameCode one[] = {code};
    EXPECT_EQ(rq::text::en_texto(one), expectedPiece(code));
    // Room for the blank, two digits and the closing NUL; the parameter stops at 255, so two
    // digits are enough.
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", code);
    EXPECT_EQ(rq::text::en_hex(one), hex);
}

TEST_P(EveryCode, Token) {
    const auto code = static_cast<NameCode>(GetParam());
    EXPECT_EQ(rq::text::codeInfo(code).token, expectedToken(code));
}

TEST_P(EveryCode, KeyOfTheCodeTypesItBack) {
    const auto code = static_cast<NameCode>(GetParam());
    const auto key = rq::text::codeInfo(code).key;
    if (key) {
        EXPECT_EQ(rq::text::keyboardCode(static_cast<unsigned char>(*key)), code);
    }
    // Exactly the codes the keyboard can produce have a key.
    const bool typeable = (code >= 160 && code <= 224) || code == 227 || code == 228 ||
                          (code >= 230 && code <= 239) || code == 255;
    // Compares both answers, so a code that wrongly gains a key fails just like one that loses it.
    // The gaps inside the typed range are 225, 226 and 229.
    EXPECT_EQ(key.has_value(), typeable);
}

TEST_P(EveryCode, KeyboardMapOfCharacter) {
    const int character = GetParam();
    const int expected = expectedCodeForCharacter(character);
    const auto code = rq::text::keyboardCode(static_cast<std::uint32_t>(character));
    // -1 is a mark and not a code, so it has to be sorted out before the cast to NameCode.
    if (expected < 0)
        EXPECT_FALSE(code.has_value()) << "character " << character;
    else
        EXPECT_EQ(code, static_cast<NameCode>(expected)) << "character " << character;
}

// The end of Range is exclusive: the parameters are 0 to 255.
INSTANTIATE_TEST_SUITE_P(AllCodes, EveryCode, ::testing::Range(0, 256));

TEST(KeyboardMap, WideCharactersProduceNothing) {
    // 0xF1 is the ñ, which occurs in the icon names but has no key; 0x10FFFF is the last Unicode
    // code point.
    for (const std::uint32_t c : {256u, 0x00F1u, 0x20ACu, 0xFFFFu, 0x10FFFFu})
        EXPECT_FALSE(rq::text::keyboardCode(c).has_value()) << c;
}

struct NameCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *label;
    std::vector<NameCode> codes;
    std::string listText;
    std::string hexView;
};

void PrintTo(const NameCase &c, std::ostream *out) { *out << c.label; }

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, ListTextAndHexView) {
    const auto &c = GetParam();
    // The rows hold from no code to eleven, so the length of the output must follow the input,
    // with no padding up to a full name.
    EXPECT_EQ(rq::text::en_texto(c.codes), c.listText);
    EXPECT_EQ(rq::text::en_hex(c.codes), c.hexView);
}

std::string repeat(const std::string &piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// In the first row 36 gives "<Espada>", 160 'A', 187 - 89 = 98 'b', 188 'c', 255 a blank and 213 -
// 164 = 49 '1'. The hexadecimal view puts a blank before each code, the first one included.
INSTANTIATE_TEST_SUITE_P(
    Examples, Names,
    ::testing::Values(
        NameCase{"sword_abc_12",
                 {36, 160, 187, 188, 255, 213, 214, 255, 255, 255, 255},
                 "<Espada>Abc 12    ",
                 " 24 A0 BB BC FF D5 D6 FF FF FF FF"},
        NameCase{"all_blank", std::vector<NameCode>(11, 255), std::string(11, ' '),
                 " FF FF FF FF FF FF FF FF FF FF FF"},
        NameCase{"no_character", {0, 31, 48, 100, 159}, "     ", " 00 1F 30 64 9F"},
        NameCase{"crossbows", std::vector<NameCode>(11, 33), repeat("<Ballesta>", 11), repeat(" 21", 11)},
        NameCase{"marks_and_star", {42, 43, 44, 45, 46, 47}, "     [Magia]", " 2A 2B 2C 2D 2E 2F"},
        NameCase{"punctuation", {222, 231, 239, 225}, " '* ", " DE E7 EF E1"},
        NameCase{"single_a", {160}, "A", " A0"}, NameCase{"empty", {}, "", ""}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ListText, KeepsTheEnyeAsUtf8) {
    const NameCode fist[] = {37, 38};
    // The bytes are spelled out, so the check does not depend on how this source file is encoded.
    // The literal is split before the "a" because a hexadecimal escape takes in every hexadecimal
    // digit that follows, and "\xB1a" would be read as one escape.
    EXPECT_EQ(rq::text::en_texto(fist), "<Pu\xC3\xB1o><Guada\xC3\xB1"
                                        "a>");
}

TEST(SymbolMap, IndexGivesCode32Onwards) {
    for (int index = 0; index < rq::text::kSymbolCount; ++index)
        EXPECT_EQ(rq::text::symbolCode(index), 32 + index);
}

} // namespace
