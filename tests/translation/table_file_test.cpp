// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/table_file.h"

#include "text/name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq::translation {
namespace {

// Checks how a table file, with lines of the form XX=text, is laid over the built-in text table,
// and how the result is written out again. Good files are tested through their use: a name is
// parsed with the merged table, compared with the expected codes padded with blanks, and formatted
// back. Bad files must report every problem on its line and leave the built-in table as it was. A
// final test writes tables out and reads them in again to show that nothing is lost.
text::Name nameOf(std::vector<int> codes) {
    text::Name name;
    name.fill(text::kBlank);
    for (std::size_t i = 0; i < codes.size(); ++i)
        name[i] = static_cast<text::NameCode>(codes[i]);
    return name;
}

// The text read and the text written may differ, because several spellings can read as one code
// while each code is written in a single way.
struct GoodTableCase {
    const char *label;
    std::string file;
    std::string name;       // a name in the merged table's text form
    std::vector<int> codes; // what it reads as
    std::string written;    // what those codes are written as again

    friend void PrintTo(const GoodTableCase &c, std::ostream *os) { *os << c.label; }
};

class GoodTable : public ::testing::TestWithParam<GoodTableCase> {};

// The checks build on each other: the file must be accepted before its table is used, and the name
// must parse before its codes are compared. The messages after << are evaluated only on failure,
// so front() is not called on an empty list.
TEST_P(GoodTable, ReadsNamesAndWritesThemInItsTexts) {
    const auto &c = GetParam();
    const auto read = readTableFile(c.file);
    ASSERT_TRUE(read.ok()) << read.problems.front().line << ": " << read.problems.front().reason;
    const auto parsed = text::parseName(c.name, read.table);
    ASSERT_TRUE(parsed.ok()) << parsed.problems.front().reason;
    EXPECT_EQ(parsed.name, nameOf(c.codes));
    EXPECT_EQ(text::formatName(parsed.name, read.table), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodTable,
    ::testing::Values(
        // Codes the built-in table writes as <$XX> take letters; the others keep theirs.
        GoodTableCase{"added",
                      "80=\u00E1\n81=\u00F1\n",
                      "Pi\u00F1a \u00E1",
                      {175, 194, 129, 186, 255, 128},
                      "Pi\u00F1a \u00E1"},
        // The quotes make way for accents; <$E1> and the token of a code still read as it.
        GoodTableCase{"replaced",
                      "E1=\u00E1\nE2=\u00E9\n2E=\u00BF\n",
                      "\u00E1<$E2><Box>\u00BF",
                      {225, 226, 46, 46},
                      "\u00E1\u00E9\u00BF\u00BF"},
        // "ll" is one glyph: the longest text wins, so "lll" is ll, l.
        GoodTableCase{
            "multiLetter", "F0=ll\nF1=lla\n", "llave lll", {241, 207, 190, 255, 240, 197}, "llave lll"},
        GoodTableCase{
            "hexInEitherCase", "f0=\u00E1\nF1=\u00E9\n", "\u00E1\u00E9", {240, 241}, "\u00E1\u00E9"},
        GoodTableCase{"commentsBlankLinesBomCrlf",
                      "\xEF\xBB\xBF# Spanish glyphs\r\n\r\n  \t\r\n80=\u00F1\r\n# 81=x\r\n",
                      "\u00F1x",
                      {128, 209},
                      "\u00F1x"},
        // What `table` prints of the built-in table is taken back unchanged.
        GoodTableCase{"builtInGivenBack",
                      "20=<Katana>\nE5=(\nFF= \n41=<$41>\nA0=A\n",
                      "<Katana>( A",
                      {32, 229, 255, 160},
                      "<Katana>( A"},
        GoodTableCase{"textsOfTwoSwapped", "A0=B\nA1=A\n", "AB", {161, 160}, "AB"},
        GoodTableCase{"equalsSignAsText", "80==\nEA=\u00E9\n", "=\u00E9", {128, 234}, "=\u00E9"}),
    [](const auto &info) { return std::string(info.param.label); });

// Adding one glyph does not loosen the others: a letter that neither the built-in table nor the
// file provides is still refused, with the full message.
TEST(GoodTable, NameWithLettersOfAGlyphNotInTheTableStillFails) {
    const auto read = readTableFile("F0=ll\n");
    ASSERT_TRUE(read.ok());
    const auto parsed = text::parseName("\u00F1", read.table);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.problems.front().reason, "\"\u00F1\" has no code in the game's text");
}

// Problems are listed in line order and matched by position, so a case must name all of them.
struct BadTableCase {
    const char *label;
    std::string file;
    std::vector<std::pair<int, std::string>> problems; // line, a part of its reason

    friend void PrintTo(const BadTableCase &c, std::ostream *os) { *os << c.label; }
};

class BadTable : public ::testing::TestWithParam<BadTableCase> {};

// The counts are compared first, since the loop indexes both lists. Nothing of a refused file is
// applied, not even its good lines: noEquals has a valid first line for code 80, and yet that code
// still reads as its built-in text.
TEST_P(BadTable, IsRefusedWithEveryProblemOnItsLine) {
    const auto &c = GetParam();
    const auto read = readTableFile(c.file);
    ASSERT_EQ(read.problems.size(), c.problems.size());
    for (std::size_t k = 0; k < c.problems.size(); ++k) {
        EXPECT_EQ(read.problems[k].line, c.problems[k].first) << read.problems[k].reason;
        EXPECT_NE(read.problems[k].reason.find(c.problems[k].second), std::string::npos)
            << read.problems[k].reason;
    }
    // A refused file leaves the built-in table in force.
    EXPECT_EQ(read.table.text(0x80), "<$80>");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadTable,
    ::testing::Values(
        BadTableCase{"noEquals", "80=\u00E1\n81\n", {{2, "expected XX=text"}}},
        BadTableCase{"notHex", "8G=a\n", {{1, "expected XX=text"}}},
        BadTableCase{"blankBeforeEquals", "# x\n80 = a\n", {{2, "expected XX=text"}}},
        BadTableCase{"twoByteCode", "8081=ab\n", {{1, "code 8081 is not one byte"}}},
        BadTableCase{"oneDigit", "8=a\n", {{1, "code 8 is not one byte"}}},
        BadTableCase{"noText", "80=\n", {{1, "no text after \"=\""}}},
        BadTableCase{"blankCut", "FF=\n", {{1, "\"FF= \", which an editor may have cut"}}},
        BadTableCase{
            "codeTwice", "80=\u00E1\n\n80=\u00E9\n", {{3, "code 80 is given again (first on line 1)"}}},
        BadTableCase{"codeTwiceInOtherCase", "e1=\u00E1\nE1=\u00E9\n", {{2, "code E1 is given again"}}},
        BadTableCase{"textTwice",
                     "80=\u00E1\n81=\u00E9\n82=\u00E1\n",
                     {{3, "the text \"\u00E1\" is given to code 80 too (on line 1)"}}},
        BadTableCase{
            "builtInTextOfAnother", "80=A\n", {{1, "the text \"A\" is already code A0's (built in"}}},
        BadTableCase{"tokenOfAnother", "80=<Katana>\n", {{1, "reads \"<Katana>\" as code 20"}}},
        BadTableCase{"openingBracket",
                     "80=<a\n81=a<b\n",
                     {{1, "holds \"<\", where the text form reads a token"},
                      {2, "holds \"<\", where the text form reads a token"}}},
        BadTableCase{"leadingBlank", "80= a\n", {{1, "starts or ends with a blank"}}},
        BadTableCase{"trailingBlank", "80=a \n", {{1, "starts or ends with a blank"}}},
        BadTableCase{"tab", "80=a\tb\n", {{1, "control character"}}},
        BadTableCase{"nul", std::string("80=a\0b\n", 7), {{1, "control character"}}},
        BadTableCase{"notUtf8", "80=\xC3(\n", {{1, "not UTF-8"}}},
        BadTableCase{"blankGivenAText", "ff=_\n", {{1, "code FF is the blank that pads each name"}}},
        BadTableCase{"everyProblemOnce",
                     "80=a \n81=\u00E9\n82=\u00E9\nzz\n80=\u00F1\n",
                     {{1, "starts or ends"},
                      {3, "given to code 81 too (on line 2)"},
                      {4, "expected XX=text"},
                      {5, "given again (first on line 1)"}}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(TableFileText, ReadsBackAsTheSameTableAndText) {
    // The three lines cover a replaced text, a code that had no glyph and a text that takes the
    // place of a token.
    const auto merged = readTableFile("E1=\u00E1\n80=ll\n2E=\u00BF\n");
    ASSERT_TRUE(merged.ok());
    // Both pointers must have the same type for the braced list to compile, which is why the
    // merged result is const.
    for (const auto *table : {&text::TextTable::builtIn(), &merged.table}) {
        const auto written = tableFileText(*table);
        const auto again = readTableFile(written);
        ASSERT_TRUE(again.ok()) << again.problems.front().line << ": " << again.problems.front().reason;
        // Equal text alone would not show a code that the writer leaves out, so the loop below
        // compares all 256 codes as well.
        EXPECT_EQ(tableFileText(again.table), written);
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(again.table.text(static_cast<text::NameCode>(code)),
                      table->text(static_cast<text::NameCode>(code)))
                << code;
    }
    const auto written = tableFileText(merged.table);
    // The newlines on both sides make each search match a whole line. For FF that proves that its
    // single blank is written, without which the reader refuses the line.
    EXPECT_NE(written.find("\n80=ll\n"), std::string::npos);
    EXPECT_NE(written.find("\n2E=\u00BF\n"), std::string::npos);
    EXPECT_NE(written.find("\nE1=\u00E1\n"), std::string::npos);
    EXPECT_NE(written.find("\nFF= \n"), std::string::npos);
    // Codes whose text is only the <$XX> form get no line. Reading the file back still restores
    // them, since it starts from the built-in table.
    EXPECT_EQ(written.find("<$"), std::string::npos);
}

} // namespace
} // namespace rq::translation
