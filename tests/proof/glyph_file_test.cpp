// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// A team's glyph file in both forms: what is read, and what is refused with
// the file's name and the reason. The PNG sheets are made here chunk by
// chunk, with zlib's deflate and CRC-32.

#include "proof/glyph_file.h"

#include "text/game_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

namespace rq::proof {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the value high byte first, the order PNG uses for its lengths, sizes and CRCs: 128
// becomes 0, 0, 0, 0x80.
void put32(Bytes &out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data together, so the two are joined in `body` first. `type` must point at four characters
// or more; only the first four are written, so IEND with no data takes 12 bytes.
void chunk(Bytes &out, const char *type, const Bytes &data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// With its defaults this describes one row of sixteen 8x8 cells in 8-bit RGB. The cases below use
// designated initializers, which must follow the order of the fields, so moving a field breaks
// them.
struct PngSpec {
    int width = 128;
    int height = 8;
    int depth = 8;
    int colourType = 2; // RGB
    int interlace = 0;
    Bytes palette{}; // PLTE, for colour type 3
    // Only the byte in front of each row. Nothing here applies the filter: with a value other than
    // 0, `row` has to return bytes that are already filtered.
    int filter = 0;  // every row's filter byte
    // The bytes of row y, without its filter byte.
    std::function<Bytes(int y)> row{};
};

// Builds the file from the spec without checking it, so that a case can describe a sheet the
// reader must refuse. `spec.row` has to be set, since it is called for each y, and has to return
// as many bytes as width, depth and colour type need: 128 RGB pixels of 8 bits take 384.
Bytes pngOf(const PngSpec &spec) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(spec.width));
    put32(header, static_cast<std::uint32_t>(spec.height));
    header.insert(header.end(),
                  {static_cast<std::uint8_t>(spec.depth), static_cast<std::uint8_t>(spec.colourType), 0, 0,
                   static_cast<std::uint8_t>(spec.interlace)});
    chunk(out, "IHDR", header);
    if (!spec.palette.empty()) chunk(out, "PLTE", spec.palette);
    Bytes raw;
    for (int y = 0; y < spec.height; ++y) {
        raw.push_back(static_cast<std::uint8_t>(spec.filter));
        const Bytes row = spec.row(y);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // `size` goes in as the room in `packed` and comes back as the length really written. Without
    // the resize after it the IDAT chunk would carry unused bytes behind the zlib stream.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// An RGB row of the 16 cells of one pixel row: cell c's pixel u is `colour(c, u)`.
Bytes rgbRow(const std::function<text::Rgb(int cell, int u)> &colour) {
    // Pixel x belongs to cell x / 8 and is that cell's pixel x % 8: x = 21 asks for cell 2, u = 5.
    Bytes row;
    for (int x = 0; x < 128; ++x) {
        const auto rgb = colour(x / 8, x % 8);
        row.insert(row.end(), {rgb.red, rgb.green, rgb.blue});
    }
    return row;
}

// From dark to light, in the same order as `kInks` in the sheet test. An index from `inkIndex`
// therefore picks a colour here for the PNG and the matching ink there for the comparison.
constexpr text::Rgb kInk[4] = {{0, 0, 0}, {0, 128, 128}, {128, 128, 128}, {255, 255, 255}};

Bytes bytesOf(const std::string &text) { return {text.begin(), text.end()}; }

// The comment line and the empty line ahead of the header must be skipped, and the ñ after the
// code is only the cell's name: the glyph is found by 0xF5.
TEST(GlyphFile, TheTextFormGivesItsCodesAndLeavesTheRestStock) {
    const auto glyphs =
        readGlyphFile(bytesOf("# the team's\n\nF5 \u00f1\nWWWWWWWW\nKKKKKKKK\nGGGGGGGG\n........\n"
                              "WKGWKGWK\nWWWWWWWW\nWWWWWWWW\n.......W\n"),
                      "es.glyphs");
    ASSERT_EQ(glyphs.cells.size(), 1u);
    EXPECT_TRUE(glyphs.redraws(0xF5));
    EXPECT_FALSE(glyphs.redraws(0xA0));
    // Rows come first, then pixels: `cell[4][2]` is the third letter of the fifth row, WKGWKGWK,
    // hence grey. A dot stands for teal.
    const auto &cell = glyphs.pixels(0xF5);
    EXPECT_EQ(cell[0][0], text::kWhite);
    EXPECT_EQ(cell[1][3], text::kBlack);
    EXPECT_EQ(cell[2][7], text::kGrey);
    EXPECT_EQ(cell[3][0], text::kTeal);
    EXPECT_EQ(cell[4][2], text::kGrey);
    EXPECT_EQ(cell[7][7], text::kWhite);
    // Compares addresses, not pixels: for a code the file does not draw, `pixels` has to hand out
    // the stock glyph itself, not a copy.
    EXPECT_EQ(&glyphs.pixels(0xA0), &text::glyphPixels(0xA0));
}

// What glyphs prints reads back as the stock glyphs themselves.
TEST(GlyphFile, StockArtReadsBackAsTheStockGlyphs) {
    const std::vector<text::NameCode> codes = {0x20, 0x2F, 0xA0, 0xF5, 0xFF};
    const auto glyphs = readGlyphFile(bytesOf(stockArtText(codes)), "stock.txt");
    // One cell for each code, so none was dropped or merged on the way through the text.
    ASSERT_EQ(glyphs.cells.size(), codes.size());
    for (const auto code : codes)
        EXPECT_EQ(glyphs.pixels(code), text::glyphPixels(code)) << int(code);
}

// The label becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct SheetCase {
    const char *label;
    PngSpec spec;
};

class PngSheets : public ::testing::TestWithParam<SheetCase> {};

// Cell c of the sheet draws code c: a pattern of the four inks that differs from cell to cell.
std::uint8_t inkIndex(int cell, int u, int v) { return static_cast<std::uint8_t>((cell + u + 3 * v) % 4); }

TEST_P(PngSheets, AreReadByBrightnessCellByCellInCodeOrder) {
    const auto glyphs = readGlyphFile(pngOf(GetParam().spec), "font.png");
    // Sixteen cells for each 8 pixel rows: a height of 16 gives 32 codes, a height of 128 gives
    // 256.
    const int cells = GetParam().spec.height / 8 * 16;
    ASSERT_EQ(glyphs.cells.size(), static_cast<std::size_t>(cells));
    // Cell 5, u = 2, v = 1 gives (5 + 2 + 3) % 4 = 2, so the reader must report grey there.
    constexpr std::uint8_t kInks[4] = {text::kBlack, text::kTeal, text::kGrey, text::kWhite};
    for (int code = 0; code < cells; ++code)
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u)
                ASSERT_EQ(glyphs.pixels(static_cast<text::NameCode>(code))[v][u], kInks[inkIndex(code, u, v)])
                    << "code " << code << " pixel " << u << "," << v;
}

// `y / 8 * 16` is the first cell of the row of cells that y lies in: y = 19 gives cell 32 and
// pixel row 3. The rows are unfiltered whatever `filter` says, so a caller that passes another
// filter must replace `row` too.
PngSpec rgb(int height, int filter = 0) {
    return {.height = height, .filter = filter, .row = [](int y) {
                return rgbRow([y](int cell, int u) { return kInk[inkIndex(cell + y / 8 * 16, u, y % 8)]; });
            }};
}

INSTANTIATE_TEST_SUITE_P(
    Proof, PngSheets,
    ::testing::Values(SheetCase{"rgb_one_row_of_cells", rgb(8)},
                      SheetCase{"rgb_a_whole_font_with_the_sub_filter",
                                [] {
                                    // Sub: each byte less the one a pixel before; the first pixel's bytes as
                                    // they are.
                                    auto spec = rgb(128, 1);
                                    spec.row = [](int y) {
                                        const Bytes plain = rgbRow([y](int cell, int u) {
                                            return kInk[inkIndex(cell + y / 8 * 16, u, y % 8)];
                                        });
                                        Bytes row = plain;
                                        // Subtracts from `plain`, because `row[i - 3]` already
                                        // holds a difference by then. The cast wraps modulo 256,
                                        // as the filter requires: a 0 after a 255 is stored as 1,
                                        // and the reader's 255 + 1 wraps back to 0.
                                        for (std::size_t i = 3; i < row.size(); ++i)
                                            row[i] = static_cast<std::uint8_t>(plain[i] - plain[i - 3]);
                                        return row;
                                    };
                                    return spec;
                                }()},
                      SheetCase{"indexed_2_bit_in_another_palette_order",
                                [] {
                                    // A tile editor's palette: white, grey, teal, black.
                                    PngSpec spec{.height = 16, .depth = 2, .colourType = 3};
                                    // These entries run opposite to `kInk`, so 3 less the ink's
                                    // index finds the same colour: teal is 1 there and 2 here. A
                                    // reader that took the palette index for the ink would fail
                                    // this case.
                                    spec.palette = {255, 255, 255, 128, 128, 128, 0, 128, 128, 0, 0, 0};
                                    spec.row = [](int y) {
                                        // 128 pixels of 2 bits fill 32 bytes. They start at zero,
                                        // which the |= below relies on.
                                        Bytes row(32);
                                        for (int x = 0; x < 128; ++x) {
                                            const int index = 3 - inkIndex(x / 8 + y / 8 * 16, x % 8, y % 8);
                                            // PNG puts the leftmost pixel in the high bits: x = 4
                                            // is shifted by 6 in byte 1, x = 7 by 0 in the same
                                            // byte.
                                            row[static_cast<std::size_t>(x / 4)] |=
                                                static_cast<std::uint8_t>(index << (6 - 2 * (x % 4)));
                                        }
                                        return row;
                                    };
                                    return spec;
                                }()},
                      SheetCase{"grey_levels_of_another_palette",
                                [] {
                                    // Four greys of a grey-only sheet: 0, 80, 150, 240 go to the nearest ink.
                                    PngSpec spec{.height = 8, .colourType = 0};
                                    // The four levels stand in ink order, so 80 must be read as
                                    // teal, 150 as grey and 240 as white. With a height of 8, y is
                                    // already the row within the cell.
                                    spec.row = [](int y) {
                                        Bytes row;
                                        for (int x = 0; x < 128; ++x)
                                            row.push_back(std::array<std::uint8_t, 4>{
                                                0, 80, 150, 240}[inkIndex(x / 8, x % 8, y)]);
                                        return row;
                                    };
                                    return spec;
                                }()},
                      SheetCase{"rgba_with_alpha_left_out",
                                [] {
                                    PngSpec spec{.height = 8, .colourType = 6};
                                    spec.row = [](int y) {
                                        Bytes row;
                                        for (int x = 0; x < 128; ++x) {
                                            const auto rgb = kInk[inkIndex(x / 8, x % 8, y)];
                                            // A fourth byte per pixel, half transparent
                                            // throughout. The expected inks are those of the plain
                                            // RGB sheet, so alpha must not darken or lighten a
                                            // colour.
                                            row.insert(row.end(), {rgb.red, rgb.green, rgb.blue, 0x80});
                                        }
                                        return row;
                                    };
                                    return spec;
                                }()}),
    [](const auto &info) { return std::string(info.param.label); });

// `reason` is looked for anywhere in the message, so it may be a fragment. Where it starts with
// ":2:", that is the line of the text file at which reading stopped.
struct RefusedCase {
    const char *label;
    Bytes bytes;
    const char *reason; // what the message holds after "bad.glyphs"
};

class RefusedGlyphFiles : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGlyphFiles, NameTheFileAndTheReason) {
    try {
        (void)readGlyphFile(GetParam().bytes, "bad.glyphs");
        // Reached only if the file was accepted. An exception of another type is not caught here,
        // and GoogleTest reports it as a failure.
        FAIL() << "read";
    } catch (const GlyphFileError &error) {
        const std::string message = error.what();
        // Starting `rfind` at 0 lets it match at the very beginning only, so this checks that the
        // message opens with the file's name.
        EXPECT_EQ(message.rfind("bad.glyphs", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

Bytes cutShort(Bytes bytes) {
    // IEND takes the last 12 bytes, so 20 also cuts the IDAT chunk's CRC and the last 4 bytes of
    // its data. The input must have at least 20 bytes, or the unsigned size wraps round.
    bytes.resize(bytes.size() - 20);
    return bytes;
}

// Each PNG case departs from a readable sheet in one respect, and its rows keep the length its
// header promises: 64 RGB pixels are 192 bytes, 128 are 384, and 768 at 16 bits. That way the
// refusal comes from the property named in the label, not from missing data.
INSTANTIATE_TEST_SUITE_P(
    Proof, RefusedGlyphFiles,
    ::testing::Values(
        RefusedCase{"empty", {}, ": no glyph in it"},
        RefusedCase{"comments_only", bytesOf("# nothing yet\n"), ": no glyph in it"},
        RefusedCase{"short_row", bytesOf("F5 n\nWWWW\n"), ":2: row 0 of cell n has 4 pixels, expected 8"},
        RefusedCase{"unknown_ink", bytesOf("F5 n\nWWWWWWWX\n"), ":2: unknown letter 'X'"},
        RefusedCase{"too_few_rows", bytesOf("F5 n\nWWWWWWWW\n"), ":2: cell n ends after 1 rows, expected 8"},
        RefusedCase{"no_header", bytesOf("WWWWWWWW\n"), ":1: expected a cell header"},
        RefusedCase{"code_twice",
                    bytesOf(stockArtText(std::vector<text::NameCode>{0xA0}) +
                            stockArtText(std::vector<text::NameCode>{0xA0})),
                    "drawn twice"},
        RefusedCase{"png_of_another_width",
                    pngOf({.width = 64, .height = 8, .row = [](int) { return Bytes(192); }}),
                    ": the PNG sheet is 64x8 pixels; a sheet of 8x8 cells, 16 to a row"},
        RefusedCase{"png_height_not_a_multiple_of_8",
                    pngOf({.height = 12, .row = [](int) { return Bytes(384); }}), "is 128x12 pixels"},
        RefusedCase{
            "png_of_five_colours",
            pngOf({.height = 8,
                   .row =
                       [](int y) {
                           return rgbRow([y](int cell, int u) {
                               // The diagonal of cell 5 is red and the remaining pixels use the
                               // four inks, which makes five colours in all.
                               return cell == 5 && u == y ? text::Rgb{255, 0, 0} : kInk[(cell + u) % 4];
                           });
                       }}),
            ": the PNG sheet has 5 colours; a glyph has the four inks"},
        RefusedCase{"png_interlaced",
                    pngOf({.height = 8, .interlace = 1, .row = [](int) { return Bytes(384); }}),
                    ": the PNG sheet is interlaced"},
        RefusedCase{"png_16_bit", pngOf({.height = 8, .depth = 16, .row = [](int) { return Bytes(768); }}),
                    ": the PNG sheet has 16-bit pixels of colour type 2"},
        RefusedCase{"png_cut_short", cutShort(pngOf(rgb(8))), ": the PNG file ends"},
        RefusedCase{"png_index_beyond_its_palette",
                    pngOf({.height = 8,
                           .colourType = 3,
                           .palette = {0, 0, 0},
                           .row = [](int) { return Bytes(128, 1); }}),
                    "has no colour in its palette"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace rq::proof
