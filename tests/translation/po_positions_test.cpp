// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Where the entries of a PO file and the bytes of their msgstr stand. The
// places are counted by hand on each fixture; msgfmt judges that gettext
// accepts the fixture and decodes its msgstr into as many bytes as there
// are places (a \x escape takes every hex digit that follows it).
#include "translation/po_positions.h"

#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace rq::translation {

bool operator==(const PoPosition &a, const PoPosition &b) { return a.line == b.line && a.column == b.column; }
void PrintTo(const PoPosition &p, std::ostream *out) { *out << p.line << ':' << p.column; }

namespace {

struct PositionCase {
    const char *name;
    std::vector<std::string> lines; // after the header's three lines
    const char *lineEnd;
    PoPosition start, msgid, msgstr;
    std::vector<PoPosition> msgstrBytes;
    std::vector<PoPosition> nulBytes = {};
    std::vector<std::size_t> longHexEscapes = {};
};

std::string fileOf(const PositionCase &c) {
    std::string text;
    for (const std::string line :
         {R"(msgid "")", R"(msgstr "Content-Type: text/plain; charset=UTF-8\n")", ""})
        text += line + c.lineEnd;
    for (const auto &line : c.lines)
        text += line + c.lineEnd;
    return text;
}

// What msgfmt makes of the item's msgstr, from the .mo file it writes (the
// second string of its translation table; the header's sorts first), or
// nothing where it is not there to ask.
std::optional<std::string> msgfmtMsgstr(const std::string &po) {
#ifdef _WIN32
    (void)po;
    return std::nullopt;
#else
    if (std::system("command -v msgfmt >/dev/null 2>&1") != 0) return std::nullopt;
    testing::TempDir dir;
    const auto poPath = dir.file("case.po");
    const auto moPath = dir.file("case.mo");
    testing::SyntheticImage::writeFile(poPath, {po.begin(), po.end()});
    const std::string command =
        "msgfmt --check -o '" + moPath.string() + "' '" + poPath.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "msgfmt refused the file";
    const auto mo = testing::SyntheticImage::readFile(moPath);
    const auto word = [&mo](std::size_t at) {
        return std::uint32_t(mo[at]) | std::uint32_t(mo[at + 1]) << 8 | std::uint32_t(mo[at + 2]) << 16 |
               std::uint32_t(mo[at + 3]) << 24;
    };
    const std::size_t translations = word(16);
    const std::size_t length = word(translations + 8);
    const std::size_t offset = word(translations + 12);
    return std::string(mo.begin() + static_cast<std::ptrdiff_t>(offset),
                       mo.begin() + static_cast<std::ptrdiff_t>(offset + length));
#endif
}

class PoPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PoPositions, EntryAndMsgstrBytes) {
    const auto &c = GetParam();
    const std::string text = fileOf(c);
    const auto places = locatePoEntries(text);
    ASSERT_EQ(places.size(), 2u); // the header and the item
    EXPECT_EQ(places[0].start, (PoPosition{1, 1}));
    EXPECT_EQ(places[0].msgstr, (PoPosition{2, 1}));
    const auto &item = places[1];
    EXPECT_EQ(item.start, c.start);
    EXPECT_EQ(item.msgid, c.msgid);
    EXPECT_EQ(item.msgstr, c.msgstr);
    EXPECT_EQ(item.msgstrBytes, c.msgstrBytes);
    EXPECT_EQ(item.nulBytes, c.nulBytes);
    EXPECT_EQ(item.longHexEscapes, c.longHexEscapes);
    // gettext hands a msgstr over only up to its first NUL.
    if (const auto decoded = msgfmtMsgstr(text); decoded && c.nulBytes.empty())
        EXPECT_EQ(decoded->size(), c.msgstrBytes.size()) << *decoded;
    else if (decoded)
        EXPECT_NE(*decoded, "msgfmt refused the file");
}

// The item's entry at lines 4 to 6, its msgstr's text from column 9.
const std::vector<std::string> kEntry = {R"(msgctxt "item 001")", R"(msgid "a")"};
std::vector<std::string> entryWith(const std::string &msgstr) {
    auto lines = kEntry;
    lines.push_back(msgstr);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoPositions,
    ::testing::Values(
        PositionCase{"lf", entryWith(R"(msgstr "bc")"), "\n", {4, 1}, {5, 1}, {6, 1}, {{6, 9}, {6, 10}}},
        PositionCase{"crlf", entryWith(R"(msgstr "bc")"), "\r\n", {4, 1}, {5, 1}, {6, 1}, {{6, 9}, {6, 10}}},
        PositionCase{"crlfContinuedString",
                     {R"(msgctxt "item 001")", R"(msgid "a")", R"(msgstr "")", R"("bc")"},
                     "\r\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{7, 2}, {7, 3}}},
        // "\x41bc" is the one byte 0xBC; the z after it is the next byte.
        PositionCase{"longHexEscape",
                     entryWith(R"(msgstr "b\x41bcz")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}, {6, 10}, {6, 16}},
                     {},
                     {1}},
        PositionCase{"twoDigitHexEscape",
                     entryWith(R"(msgstr "\x41z")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}, {6, 13}}},
        // "\x00c" is not a NUL and a c: it is the one byte 0x0C.
        PositionCase{"hexDigitAfterZero",
                     entryWith(R"(msgstr "\x00c")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}},
                     {},
                     {0}},
        PositionCase{"nulEscape",
                     entryWith(R"(msgstr "b\0c")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}, {6, 10}, {6, 12}},
                     {{6, 10}}},
        PositionCase{"nulOctalEscape",
                     entryWith(R"(msgstr "\000c")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}, {6, 13}},
                     {{6, 9}}},
        PositionCase{"nulHexEscape",
                     entryWith(R"(msgstr "\x00z")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}, {6, 13}},
                     {{6, 9}}},
        // The escape \f is one byte, like \n.
        PositionCase{"formFeedEscape",
                     entryWith(R"(msgstr "b\fc")"),
                     "\n",
                     {4, 1},
                     {5, 1},
                     {6, 1},
                     {{6, 9}, {6, 10}, {6, 12}}},
        // A page break between entries, as Emacs writes it, is a line of its own.
        PositionCase{"formFeedLineBeforeEntry",
                     {"\f", R"(msgctxt "item 001")", R"(msgid "a")", R"(msgstr "bc")"},
                     "\n",
                     {5, 1},
                     {6, 1},
                     {7, 1},
                     {{7, 9}, {7, 10}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rq::translation
