// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// encodePng on small pictures whose bytes are written out below: the
// chunks in their order, IHDR and the rows after zlib inflates them; the
// chunks' CRC-32s judged by zlib. pngcheck judges a whole sheet
// (tests/cli/proof_png_test.sh).

#include "proof/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rq::proof {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Pixel {
    int x;
    int y;
    std::uint8_t index;
};

struct PngCase {
    const char *label;
    int width;
    int height;
    std::size_t colours;
    std::vector<Pixel> pixels; // on background 0
    std::uint8_t depth;
    Bytes rows; // each row's filter byte, then its bytes: what IDAT inflates to

    friend void PrintTo(const PngCase &c, std::ostream *os) { *os << c.label; }
};

std::uint32_t be32(const Bytes &bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct Chunk {
    std::string type;
    Bytes data;
};

// The chunks after the signature, each CRC-32 checked by zlib.
std::vector<Chunk> chunksOf(const Bytes &png) {
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(png, at);
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "a chunk runs past the end at " << at;
            break;
        }
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)};
        const auto crc = ::crc32(0, png.data() + at + 4, 4 + length);
        EXPECT_EQ(be32(png, at + 8 + length), crc) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

class PngWriter : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngWriter, WritesTheChunksAndRowsOfThePicture) {
    const auto &c = GetParam();
    std::vector<text::Rgb> palette;
    for (std::size_t i = 0; i < c.colours; ++i)
        palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                           static_cast<std::uint8_t>(255 - i)});
    IndexedPicture picture(c.width, c.height, palette, 0);
    for (const auto &pixel : c.pixels)
        picture.set(pixel.x, pixel.y, pixel.index);
    const Bytes png = encodePng(picture);

    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, static_cast<std::uint8_t>(c.width), 0, 0, 0,
                                     static_cast<std::uint8_t>(c.height), c.depth, 3, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "PLTE");
    ASSERT_EQ(chunks[1].data.size(), 3 * c.colours);
    for (std::size_t i = 0; i < c.colours; ++i)
        EXPECT_EQ(Bytes(chunks[1].data.begin() + 3 * i, chunks[1].data.begin() + 3 * i + 3),
                  (Bytes{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                         static_cast<std::uint8_t>(255 - i)}));
    EXPECT_EQ(chunks[2].type, "IDAT");
    Bytes rows(c.rows.size() + 16);
    uLongf size = rows.size();
    ASSERT_EQ(::uncompress(rows.data(), &size, chunks[2].data.data(), chunks[2].data.size()), Z_OK);
    rows.resize(size);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(chunks[3].type, "IEND");
    EXPECT_EQ(Bytes(png.end() - 12, png.end()),
              (Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngWriter,
    ::testing::Values(
        // Two colours: one bit a pixel, the leftmost in the high bit; the
        // second row repeats the first, filter Up leaves zeros.
        PngCase{"oneBitRepeatedRow",
                3,
                2,
                2,
                {{0, 0, 1}, {2, 0, 1}, {0, 1, 1}, {2, 1, 1}},
                1,
                {0, 0xA0, 2, 0x00}},
        PngCase{"twoBitsAcrossTwoBytes", 5, 1, 3, {{0, 0, 2}, {4, 0, 1}}, 2, {0, 0x80, 0x40}},
        PngCase{"fourBitsRowsDiffer", 3, 2, 5, {{1, 0, 4}, {0, 1, 3}}, 4, {0, 0x04, 0x00, 0, 0x30, 0x00}},
        PngCase{"eightBits", 2, 1, 17, {{1, 0, 16}}, 8, {0, 0, 16}},
        PngCase{"fullPalette", 1, 3, 256, {{0, 0, 255}, {0, 1, 255}}, 8, {0, 255, 2, 0, 0, 0}},
        PngCase{"oneColour", 9, 1, 1, {}, 1, {0, 0x00, 0x00}}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace rq::proof
