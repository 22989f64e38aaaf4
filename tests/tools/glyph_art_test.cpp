// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "bmp_writer.h"
#include "glyph_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using rq::glyphs::ArtError;
using rq::glyphs::CellPixels;

// Checks the path from drawn glyphs to a bitmap: reading cells from a text file, deriving a
// letter's shadow from its body, and packing cells into a BMP sheet. The reading tests write their
// artwork to a temporary file, which the fixture removes afterwards; malformed artwork must end in
// an ArtError that names the file and, where there is one, the line. The shadow test draws its
// cells as eight strings of eight letters, where anything but W, K and G becomes teal.
[[nodiscard]] CellPixels cellOf(const char *const (&rows)[8]) {
    CellPixels cell{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            switch (rows[y][x]) {
            case 'W': cell[y][x] = rq::glyphs::kWhite; break;
            case 'K': cell[y][x] = rq::glyphs::kBlack; break;
            case 'G': cell[y][x] = rq::glyphs::kGrey; break;
            default: cell[y][x] = rq::glyphs::kTeal; break;
            }
        }
    }
    return cell;
}

class ArtFileTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string write(const std::string &text) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name holds a slash, as in "IsRefusedNamingFileAndLine/ShortRow",
        // which would be taken for a folder in the path.
        std::replace(name.begin(), name.end(), '/', '_');
        // The path depends on the test's name alone, so a second call in the same test overwrites
        // the first file.
        const auto path = (std::filesystem::temp_directory_path() / ("rq_art_" + name + ".txt")).string();
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(path) << text;
        paths_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto &path : paths_)
            std::filesystem::remove(path);
    }

private:
    std::vector<std::string> paths_;
};

const std::string kGoodCell =
    "20 one\n........\n.WW.....\n.WWK....\n..KG....\n........\n........\n........\n........\n";

const std::string kSecondCell =
    "21 two\n........\n........\n........\n........\n........\n........\n........\n........\n";

TEST_F(ArtFileTest, ReadsCellsAndTheirCodes) {
    // The comment and the blank lines, before and between the cells, must not count as rows.
    const auto art = rq::glyphs::readArt(write("# comment\n\n" + kGoodCell + "\n" + kSecondCell));
    ASSERT_EQ(art.cells.size(), 2u);
    EXPECT_EQ(art.cells.at(0x20).label, "one");
    // Indexed by row, then column, both from 0: the third row is ".WWK....", with its K at index
    // 3.
    EXPECT_EQ(art.cells.at(0x20).pixels[2][3], rq::glyphs::kBlack);
    EXPECT_EQ(art.cells.at(0x20).pixels[3][3], rq::glyphs::kGrey);
}

struct Malformed {
    const char *name;
    std::string text;
    std::string expectedWhere; // "file:line" part of the message
    std::string expectedWhat;

    friend void PrintTo(const Malformed &malformed, std::ostream *out) { *out << malformed.name; }
};

// Adds only the parameter interface, because ArtFileTest already derives from Test, and
// TestWithParam would bring in a second Test base.
class MalformedArtTest : public ArtFileTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedArtTest, IsRefusedNamingFileAndLine) {
    const auto path = write(GetParam().text);
    try {
        // Reading alone cannot tell that a cell is missing; the call after it asks for two cells
        // from 0x20, that is 20 and 21.
        const auto art = rq::glyphs::readArt(path);
        (void)rq::glyphs::sheetCells(art, 0x20, 2);
        FAIL() << "accepted";
    } catch (const ArtError &error) {
        const std::string message = error.what();
        // Path and position are searched for as one string, so the line number must follow the
        // file name directly.
        EXPECT_NE(message.find(path + GetParam().expectedWhere), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expectedWhat), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, MalformedArtTest,
    ::testing::Values(Malformed{"ShortRow", kGoodCell + "21 two\n.......\n", ":11:", "7 pixels"},
                      Malformed{"LongRow", kGoodCell + "21 two\n.........\n", ":11:", "9 pixels"},
                      Malformed{"UnknownLetter", kGoodCell + "21 two\n...T....\n",
                                ":11:", "unknown letter 'T'"},
                      Malformed{"TooFewRows", kGoodCell + "21 two\n........\n", ":11:", "ends after 1 rows"},
                      Malformed{"BadHeader", "2 one\n", ":1:", "cell header"},
                      Malformed{"Duplicate", kGoodCell + kGoodCell, ":10:", "drawn twice"},
                      Malformed{"MissingCell", kGoodCell, ":", "no cell for code 21"},
                      Malformed{"ForeignCode", kGoodCell + kSecondCell + "30 x\n" + kSecondCell.substr(7),
                                ":19:", "does not belong"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShadowRule, GivesTheCapitalAFromItsBodyButForTheHandCorrectedApex) {
    const auto body = cellOf(
        {"..WWW...", ".WW.WW..", ".W...W..", "WW...WW.", "WWWWWWW.", "WW...WW.", "WW...WW.", "........"});
    const auto capitalA = cellOf(
        {"..WWWK..", ".WWKWWK.", ".WKG.WK.", "WWK..WWK", "WWWWWWWK", "WWKKKWWK", "WWKG.WWK", "KKG..KKG"});
    auto derived = rq::glyphs::withShadow(body);
    EXPECT_EQ(derived[2][4], rq::glyphs::kBlack); // the rule's shadow under the apex
    // This pixel lies right below the white one at [1][4], but the finished letter keeps it teal.
    // With it set by hand, the other 63 pixels must come from the rule alone.
    derived[2][4] = rq::glyphs::kTeal;
    EXPECT_EQ(derived, capitalA);
}

TEST(BmpWriter, PacksTwoPixelsPerByteLeftPixelHighBottomRowFirst) {
    CellPixels first{};
    CellPixels second{};
    for (auto &row : first)
        row.fill(rq::glyphs::kTeal);
    for (auto &row : second)
        row.fill(rq::glyphs::kTeal);
    first[0][0] = rq::glyphs::kWhite;  // top left
    second[7][7] = rq::glyphs::kBlack; // bottom right
    const auto bmp = rq::glyphs::encodeSheetBmp({first, second});
    ASSERT_EQ(bmp.size(), 118u + 8 * 8); // 16 pixels a row fill two words exactly
    const auto pixel = [&](int x, int y) {
        // Rows are stored from the bottom up, eight bytes each, from byte 118 on: pixel (0, 0) is
        // in byte 118 + 7 * 8 = 174, and pixel (15, 7) in byte 118 + 7 = 125.
        const std::uint8_t byte = bmp[118 + (7 - y) * 8 + x / 2];
        // An even x is the left pixel of its pair and sits in the high four bits.
        return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    // The values are colour numbers: 15 for white, 6 for teal and 0 for black. Each painted corner
    // is checked with its neighbour in the same byte, so swapped halves would show.
    EXPECT_EQ(pixel(0, 0), 15);
    EXPECT_EQ(pixel(1, 0), 6);
    EXPECT_EQ(pixel(15, 7), 0);
    EXPECT_EQ(pixel(14, 7), 6);
}

} // namespace
