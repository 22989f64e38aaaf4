// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/dump_format.h"

#include "rom/item_types.h"

#include <gtest/gtest.h>

#include <string>

namespace rq::translation {
namespace {

// Checks both directions of the dump: a table written as tab-separated lines or JSON, and dump
// text parsed back into edits. The writing tests share a fixture whose table is blank apart from
// item 7, and each changes only the entries it needs. The parsing tests work on text alone and
// look at the edits and problems returned, where a single problem leaves the edits empty. The last
// test joins both halves by parsing what was dumped from a filled table.
class DumpOfTable : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto &name : table.ItemNames)
            name.fill(text::kBlank);
        for (auto &word : table.ItemTypePointers)
            word = rom::kTypePointers[0];
        // These codes spell "Abc 1": 160 is A, 187 b, 188 c, 255 the blank between and 213 the
        // digit 1. The six blanks after it are padding.
        table.ItemNames[7] = {160, 187, 188, 255, 213, 255, 255, 255, 255, 255, 255};
        table.ItemTypePointers[7] = rom::kTypePointers[3];
    }
    rom::ItemTable table;
};

TEST_F(DumpOfTable, LinesCarryNumberTypeAndNameWithoutTrailingBlanks) {
    EXPECT_EQ(dumpLine(table, 7), "007\t3\tAbc 1");
    // Item 240 is the last with a type and 241 the first without, so the type column changes from
    // 0 to a dash. Both names are blank, and the tab before the name goes as well.
    EXPECT_EQ(dumpLine(table, 240), "240\t0");
    EXPECT_EQ(dumpLine(table, 241), "241\t-");
    // Zero is none of the type pointers, so the type shows as a question mark, distinct from the
    // dash of an item that has no type.
    table.ItemTypePointers[12] = 0;
    EXPECT_EQ(dumpLine(table, 12), "012\t?");
}

TEST_F(DumpOfTable, TextHasOneLinePerItemInOrder) {
    const auto text = dumpText(table);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 358);
    EXPECT_EQ(text.substr(0, 6), "000\t0\n");
    EXPECT_NE(text.find("\n357\t-\n"), std::string::npos);
}

TEST_F(DumpOfTable, JsonMarksItemsWithoutTypeAndBadWords) {
    table.ItemTypePointers[12] = 0x1234;
    // Code 0x22 is written as the token <Pistola> and 0xE1 as a left double quotation mark, which
    // the JSON carries as UTF-8, not as an escape.
    table.ItemNames[3] = {0x22, 0xE1, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const auto json = dumpJson(table);
    EXPECT_NE(json.find("{\"item\": 7, \"type\": 3, \"name\": \"Abc 1\", \"bytes\": "
                        "\"A0 BB BC FF D5 FF FF FF FF FF FF\"}"),
              std::string::npos);
    // Both items have a null type, but only the one whose word matches no type pointer also gets
    // badWord, with the word in hex.
    EXPECT_NE(json.find("{\"item\": 12, \"type\": null, \"badWord\": \"0x1234\""), std::string::npos);
    EXPECT_NE(json.find("{\"item\": 241, \"type\": null, \"name\": \"\""), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"<Pistola>\u201C\""), std::string::npos);
    EXPECT_EQ(json.front(), '[');
    EXPECT_EQ(json.substr(json.size() - 4), "}\n]\n");
}

TEST(DumpParsing, ReadsSubsetsInAnyOrderAndSkipsCommentsAndBlankLines) {
    const auto parse = parseDump("\xEF\xBB\xBF# header\r\n\n300\t-\tAb\r\n005\t4\n007\t-\t  x\n");
    ASSERT_TRUE(parse.ok()) << parse.problems.front().reason;
    ASSERT_EQ(parse.edits.size(), 3u);
    EXPECT_EQ(parse.edits[0].item, 300u);
    EXPECT_EQ(parse.edits[0].name[1], 187);
    EXPECT_EQ(parse.edits[0].name[2], 255); // the '\r' is not part of the name
    EXPECT_EQ(parse.edits[0].line, 3);
    EXPECT_EQ(parse.edits[1].type, std::optional<std::uint8_t>(4));
    // A line may end after its type. The name is then all blanks, not left unset.
    EXPECT_EQ(parse.edits[1].name[0], 255);
    EXPECT_FALSE(parse.edits[2].type.has_value());
    // Leading spaces belong to the name: two blanks come first, so the x (209) is the third cell.
    EXPECT_EQ(parse.edits[2].name[2], 209);
}

// Line and column count from 1, and the reason is only a part of the message, so the rest of its
// wording may change without touching the table.
struct LineCase {
    const char *label;
    std::string text;
    int line;
    int column;
    const char *reason;

    friend void PrintTo(const LineCase &c, std::ostream *os) { *os << c.label; }
};

class DumpProblems : public ::testing::TestWithParam<LineCase> {};

TEST_P(DumpProblems, AreReportedWithLineAndColumn) {
    const auto &c = GetParam();
    const auto parse = parseDump(c.text);
    ASSERT_EQ(parse.problems.size(), 1u);
    EXPECT_TRUE(parse.edits.empty());
    EXPECT_EQ(parse.problems[0].line, c.line);
    EXPECT_EQ(parse.problems[0].column, c.column);
    EXPECT_NE(parse.problems[0].reason.find(c.reason), std::string::npos) << parse.problems[0].reason;
}

// Columns point at the field or character at fault. After a three-digit number and a tab the type
// is at column 5 and the name starts at 7, so the twelfth letter of the long name is at 18. With
// the one-digit number 7 the name starts at 5 and its semicolon is at 6. In the repeated row, 001
// and 1 are the same item.
INSTANTIATE_TEST_SUITE_P(
    Table, DumpProblems,
    ::testing::Values(LineCase{"noTab", "000 0 A\n", 1, 1, "expected item number"},
                      LineCase{"itemTooLarge", "358\t-\tA\n", 1, 1, "unknown item number"},
                      LineCase{"itemNotNumber", "0x1\t0\tA\n", 1, 1, "unknown item number"},
                      LineCase{"itemNegative", "-1\t0\tA\n", 1, 1, "unknown item number"},
                      LineCase{"itemHuge", "99999999999999999999\t0\tA\n", 1, 1, "unknown item number"},
                      LineCase{"itemEmpty", "\t0\tA\n", 1, 1, "unknown item number"},
                      LineCase{"repeated", "001\t0\tA\n# x\n1\t1\tB\n", 3, 1, "first on line 1"},
                      LineCase{"typeFive", "001\t5\tA\n", 1, 5, "not 0 to 4"},
                      LineCase{"typeTwoDigits", "001\t01\tA\n", 1, 5, "not 0 to 4"},
                      LineCase{"typeQuestion", "001\t?\tA\n", 1, 5, "not 0 to 4"},
                      LineCase{"typeEmpty", "001\t\tA\n", 1, 5, "not 0 to 4"},
                      LineCase{"typeOnUntyped", "241\t0\tA\n", 1, 5, "has no type"},
                      LineCase{"nameAfterShortNumber", "7\t0\tA;\n", 1, 6, "\";\""},
                      LineCase{"tooLong", "\n\n010\t-\tABCDEFGHIJKL\n", 3, 18,
                               "name of 12 cells, at most 11"},
                      LineCase{"unknownToken", "010\t-\tA<Hache>\n", 1, 8, "unknown token"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(DumpParsing, ReportsEveryProblemOfTheFileAndNoEdit) {
    const auto parse = parseDump("000\t9\tA\n001\t0\tfine\n400\t0\tB\n002\t0\t<x>\n002\t0\tC\n");
    ASSERT_EQ(parse.problems.size(), 4u);
    EXPECT_EQ(parse.problems[0].line, 1);
    EXPECT_EQ(parse.problems[1].line, 3);
    EXPECT_EQ(parse.problems[2].line, 4);
    EXPECT_EQ(parse.problems[3].line, 5);
    EXPECT_TRUE(parse.edits.empty());
}

// The codes run on from item to item and wrap after 255, so every code occurs in some name. Item
// 255 holds 245 to 255: its last cell is a blank that the dump drops and the parser must put back.
TEST(DumpParsing, ReadsBackEveryLineItWrote) {
    rom::ItemTable table;
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        for (std::size_t k = 0; k < text::kNameLength; ++k)
            table.ItemNames[item][k] = static_cast<text::NameCode>(item * 11 + k);
    for (std::size_t item = 0; item < rom::kTypedItemCount; ++item)
        table.ItemTypePointers[item] = rom::kTypePointers[item % rom::kTypeCount];
    const auto parse = parseDump(dumpText(table));
    ASSERT_TRUE(parse.ok()) << parse.problems.front().reason;
    ASSERT_EQ(parse.edits.size(), rom::kItemCount);
    for (const auto &edit : parse.edits) {
        EXPECT_EQ(edit.name, table.ItemNames[edit.item]) << edit.item;
        // Items past the typed ones are written with a dash, so there is no type to compare.
        if (edit.item < rom::kTypedItemCount) {
            EXPECT_EQ(edit.type, std::optional<std::uint8_t>(edit.item % rom::kTypeCount));
        }
    }
}

} // namespace
} // namespace rq::translation
