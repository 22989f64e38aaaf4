// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq::text {
namespace {

using text::Name;

// Checks the text form of item names in both directions: codes to text, text to codes, and the
// problems reported for text that cannot be a name. Expected names are built here from plain
// numbers and padded with blanks, as the parser pads them, so whole names can be compared. One
// test sends all 256 codes through formatting and parsing; the tables pin single forms, columns
// and messages, and the last tests cover hints and several problems in one text.
Name nameOf(std::vector<int> codes) {
    Name name;
    name.fill(text::kBlank);
    // Nothing checks the length here, so a list may hold at most as many codes as a name has
    // cells, which is 11.
    for (std::size_t i = 0; i < codes.size(); ++i)
        name[i] = static_cast<text::NameCode>(codes[i]);
    return name;
}

TEST(NameText, EveryCodeReadsBackFromItsTextInAnyPosition) {
    // The counter is an int because an 8-bit one would wrap to 0 after 255 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        // Between two letters, so that a form that swallows its neighbours shows.
        const Name name = nameOf({160, code, 161});
        const auto parsed = parseName(formatName(name));
        // Stops at the first code that fails, with its text in the message, since the name of a
        // failed parse says nothing.
        ASSERT_TRUE(parsed.ok()) << "code " << code << ": " << formatName(name);
        EXPECT_EQ(parsed.name, name) << "code " << code;
    }
}

TEST(NameText, NoTextHoldsAnUnescapedAngleBracketOrTrailingBlank) {
    for (int code = 0; code < 256; ++code) {
        const std::string text = codeText(static_cast<text::NameCode>(code));
        // An opening bracket may appear only as the start of a complete token, because the parser
        // takes each "<" as the beginning of one.
        if (text.find('<') != std::string::npos) {
            EXPECT_EQ(text.front(), '<') << code;
            EXPECT_EQ(text.back(), '>') << code;
        }
    }
    // Code 255 is the blank. The one between the letters is kept and those at the end are dropped,
    // which loses nothing because parsing pads the name again.
    EXPECT_EQ(formatName(nameOf({160, 255, 161, 255, 255})), "A B");
    EXPECT_EQ(formatName(nameOf({})), "");
}

struct FormCase {
    int code;
    const char *text;

    // GoogleTest finds this by argument-dependent lookup and shows the code in its messages in
    // place of the raw bytes of the struct.
    friend void PrintTo(const FormCase &c, std::ostream *os) { *os << c.code; }
};

class CodeForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(CodeForm, IsWrittenAs) {
    EXPECT_EQ(codeText(static_cast<text::NameCode>(GetParam().code)), GetParam().text);
}

// The cases sit at the edges of the ranges: 160 to 211 are the letters, 32 to 47 the icon tokens,
// and neighbours such as 31, 48, 159 and 240 have no sign of their own and fall back to two
// uppercase hexadecimal digits. No name generator is given, so the tests are numbered by position
// and a case added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeForm,
    ::testing::Values(FormCase{160, "A"}, FormCase{211, "z"}, FormCase{212, "0"}, FormCase{255, " "},
                      FormCase{222, "!"}, FormCase{239, "*"}, FormCase{230, ")"}, FormCase{229, "("},
                      FormCase{225, "\u201C"}, FormCase{226, "\u201D"}, FormCase{32, "<Katana>"},
                      FormCase{33, "<Ballesta>"}, FormCase{34, "<Pistola>"}, FormCase{35, "<Brazo>"},
                      FormCase{36, "<Espada>"}, FormCase{37, "<Puño>"}, FormCase{38, "<Guadaña>"},
                      FormCase{39, "<Casco>"}, FormCase{40, "<Armadura>"}, FormCase{41, "<Acessorio>"},
                      FormCase{42, "<H>"}, FormCase{43, "<M>"}, FormCase{44, "<P>"}, FormCase{45, "<:>"},
                      FormCase{46, "<Box>"}, FormCase{47, "<Magia>"}, FormCase{0, "<$00>"},
                      FormCase{31, "<$1F>"}, FormCase{48, "<$30>"}, FormCase{159, "<$9F>"},
                      FormCase{240, "<$F0>"}, FormCase{254, "<$FE>"}));

// One row expects either a name or a problem, and the column decides which of the two is checked.
struct ParseCase {
    const char *label;
    std::string text;
    std::vector<int> codes; // expected name when there are no problems
    int column = 0;         // expected column of the first problem, 0: none
    const char *reason = "";

    friend void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.label; }
};

class NameParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NameParsing, GivesTheCodesOrTheFirstProblem) {
    const auto &c = GetParam();
    const auto parsed = parseName(c.text);
    // Columns count from 1, so 0 is free to mean that the text must parse.
    if (c.column == 0) {
        // The streamed reason is evaluated only when the assertion fails, so front() is not called
        // on an empty list of problems.
        ASSERT_TRUE(parsed.ok()) << parsed.problems.front().reason;
        EXPECT_EQ(parsed.name, nameOf(c.codes));
        return;
    }
    // Has to stop the test, because front() below needs at least one problem.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.problems.front().column, c.column);
    // The reason is searched for as a part of the message, so a row may give just the words that
    // matter to it.
    EXPECT_NE(parsed.problems.front().reason.find(c.reason), std::string::npos)
        << parsed.problems.front().reason;
}

// Columns count characters, not bytes or cells. In "twelveAfterToken" the token fills columns 1 to
// 8 and the ten letters 9 to 18, so the twelfth cell starts at 19. A curly quote is three bytes in
// UTF-8 but one column, which puts the semicolon after it at 2. "Accesorio" is two replaced
// letters away from its token and still gets a hint. The bytes C0 BB would decode to a semicolon,
// but the overlong form is refused as broken UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, NameParsing,
    ::testing::Values(
        ParseCase{"empty", "", {}},
        ParseCase{"eleven", "ABCDEFGHIJK", {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170}},
        ParseCase{"elevenTokens",
                  "<$00><$01><$02><$03><$04><$05><$06><$07><$08><$09><Magia>",
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 47}},
        ParseCase{"twelve", "ABCDEFGHIJKL", {}, 12, "name of 12 cells, at most 11"},
        ParseCase{"twelveAfterToken", "<Katana>BCDEFGHIJK<$00>", {}, 19, "name of 12 cells, at most 11"},
        ParseCase{"trailingBlanksPadded", "A  ", {160}},
        ParseCase{"leadingBlanksKept", "  A", {255, 255, 160}}, ParseCase{"lowerHex", "<$ab>", {0xAB}},
        ParseCase{"blankByHex", "<$FF>A", {255, 160}},
        ParseCase{"quotesAndParenthesis", "\u201C(x)\u201D", {225, 229, 209, 230, 226}},
        ParseCase{"unknownToken", "A<Sword>", {}, 2, "unknown token <Sword>"},
        ParseCase{"tokenInAnyCase", "<katana><ACESSORIO><PUÑO><guadaÑa><box>", {32, 41, 37, 38, 46}},
        ParseCase{"hintForTwoSlips",
                  "A<Accesorio>",
                  {},
                  2,
                  "unknown token <Accesorio> (did you mean <Acessorio>?)"},
        ParseCase{"hintForASwap", "<Katnaa>", {}, 1, "(did you mean <Katana>?)"},
        ParseCase{"hintInAnyCase", "<CASCOS>", {}, 1, "(did you mean <Casco>?)"},
        ParseCase{"hintForAnAccentLeftOut", "<Puno>", {}, 1, "(did you mean <Puño>?)"},
        ParseCase{"hexHint", "<$4>", {}, 1, "(a raw code is <$XX>, with two hexadecimal digits)"},
        ParseCase{"shortHex", "<$F>", {}, 1, "unknown token"},
        ParseCase{"longHex", "<$100>", {}, 1, "unknown token"},
        ParseCase{"loneBracket", "AB<", {}, 3, "without a closing"},
        ParseCase{"bracketInsideBracket", "<<Katana>", {}, 1, "without a closing"},
        ParseCase{"closingBracketAlone", "A>", {}, 2, "\">\" has no code"},
        ParseCase{"semicolon", "A;B", {}, 2, "\";\" has no code"},
        ParseCase{"doubleQuote", "\"", {}, 1, "has no code"},
        ParseCase{"tab", "A\tB", {}, 2, "control character 0x09"},
        ParseCase{"accentCountsOneColumn", "\u00E9\u00E9;", {}, 1, "\"\u00E9\" has no code"},
        ParseCase{"columnAfterMultibyte", "\u201C;", {}, 2, "\";\""},
        ParseCase{"brokenUtf8", "A\xC3", {}, 2, "not UTF-8"},
        ParseCase{"overlongUtf8", "\xC0\xBB", {}, 1, "not UTF-8"}),
    [](const auto &info) { return std::string(info.param.label); });

// Three slips, or a token all of whose letters differ, are no near miss.
TEST(NameText, GivesNoHintFarFromEveryToken) {
    // "Armaduraxyz" has three letters too many. "X" is a single change away from "H", "M" and "P"
    // but shares no letter with them.
    for (const std::string token : {"Armaduraxyz", "X", "Sword", "Zz"}) {
        const auto parsed = parseName("<" + token + ">");
        ASSERT_EQ(parsed.problems.size(), 1u);
        // Compares the whole message, so a hint added at the end would fail.
        EXPECT_EQ(parsed.problems[0].reason, "unknown token <" + token + ">");
    }
}

// The unknown token fills columns 1 to 5 and takes no cell, so A at column 6 is the first code and
// L at 17 the twelfth. M and N are also too many but add no problem of their own, and parsing goes
// on to the semicolon at 20.
TEST(NameText, ReportsEveryProblemOfANameButTooLongOnlyOnce) {
    const auto parsed = parseName("<Foo>ABCDEFGHIJKLMN;");
    ASSERT_EQ(parsed.problems.size(), 3u);
    EXPECT_EQ(parsed.problems[0].column, 1);
    EXPECT_EQ(parsed.problems[1].column, 17); // the twelfth code
    EXPECT_EQ(parsed.problems[2].column, 20);
}

} // namespace
} // namespace rq::text
