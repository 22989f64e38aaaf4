// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "rom/table_bytes.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

namespace {

using rq::rom::ItemTable;
using rq::rom::ShortImage;
using rq::rom::TableLayout;
using rq::testing::differences;
using rq::testing::SyntheticImage;

// Images of these sizes are too short for the layout; the numbers are
// written out, not taken from the code's constants.
struct ShortCase {
    // The length of the whole image, with the copier header counted in.
    std::uint64_t size;
    std::uint64_t shift;
    // The end of the pointer table plus the shift: 0x3FB512 + 241 * 2 = 0x3FB6F4, and 512 more
    // with a header.
    std::uint64_t needed;
};
constexpr ShortCase kShortCases[] = {
    {0, 0, 0x3FB6F4},
    {0x3FB6F3, 0, 0x3FB6F4},       // one byte short of the last pointer word
    {0x3FB6F4, 512, 0x3FB8F4},     // enough without a header, not with one
    {0xC0D69 + 3938, 0, 0x3FB6F4}, // the names only
};

// Reading and writing must refuse the same images with the same two numbers, and the write must
// refuse before it touches a byte.
TEST(TableBytesTest, ShortImageIsNamedAndNothingIsWritten) {
    for (const auto &c : kShortCases) {
        SCOPED_TRACE(c.size);
        std::vector<std::uint8_t> image(c.size, 0xA5);
        const auto read = rq::rom::tablesFromImage(image, {c.shift});
        // This has to stop the test, because std::get throws when the variant holds the other
        // type.
        ASSERT_TRUE(std::holds_alternative<ShortImage>(read));
        EXPECT_EQ(std::get<ShortImage>(read), (ShortImage{c.size, c.needed}));

        ItemTable table;
        // 0x11 differs from the 0xA5 in the image. In the case that has room for the names only, a
        // write that stored the names before checking the pointers would show below.
        table.ItemNames[0].fill(0x11);
        EXPECT_EQ(rq::rom::tablesIntoImage(image, table, {c.shift}), (ShortImage{c.size, c.needed}));
        EXPECT_EQ(image, std::vector<std::uint8_t>(c.size, 0xA5));
    }
}

// Bytes placed by hand at the offsets the game uses, with and without a
// copier header; the words are little-endian.
struct PlacedCase {
    // How far the copier header moves both tables: 0 or 512 bytes.
    std::uint64_t shift;
    std::size_t item;
    std::uint64_t nameOffset;
    std::uint64_t wordOffset;
};
// Names are 11 bytes apart and words 2, so item 5 has its word at 0x3FB512 + 10 = 0x3FB51C. Item
// 240 has the last word, and the header adds 0x200 to both offsets.
constexpr PlacedCase kPlacedCases[] = {
    {0, 0, 0xC0D69, 0x3FB512},
    {0, 5, 0xC0D69 + 5 * 11, 0x3FB51C},
    {0, 240, 0xC0D69 + 240 * 11, 0x3FB6F2},
    {512, 5, 0xC0F69 + 5 * 11, 0x3FB71C},
};

TEST(TableBytesTest, ReadsNamesAndWordsWhereTheGameKeepsThem) {
    for (const auto &c : kPlacedCases) {
        SCOPED_TRACE(c.item);
        // The shortest image that is accepted, so the word of item 240 is its last two bytes.
        std::vector<std::uint8_t> image(0x3FB6F4 + c.shift, 0);
        // Eleven different codes, so that a name read one byte off or in another order does not
        // match.
        for (std::uint8_t k = 0; k < 11; ++k)
            image[c.nameOffset + k] = static_cast<std::uint8_t>(0x40 + k);
        image[c.wordOffset] = 0x09;
        image[c.wordOffset + 1] = 0xB5;

        const auto read = rq::rom::tablesFromImage(image, {c.shift});
        ASSERT_TRUE(std::holds_alternative<ItemTable>(read));
        const auto &table = std::get<ItemTable>(read);
        EXPECT_EQ(table.ItemNames[c.item],
                  (rq::text::Name{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A}));
        // The table keeps words as signed 16-bit numbers, where 0xB509 is negative. The cast
        // brings back the unsigned value before the comparison.
        EXPECT_EQ(static_cast<std::uint16_t>(table.ItemTypePointers[c.item]), 0xB509);
        EXPECT_EQ(table.ItemTypes, decltype(table.ItemTypes){}); // turning words into types is the caller's
    }
}

TEST(TableBytesTest, WritesOnlyTheTwoRanges) {
    for (const auto &c : kPlacedCases) {
        SCOPED_TRACE(c.item);
        // Noise around the tables makes a stray write visible, and the size grows with the shift
        // so that the layout behind the header stays 4 MiB long.
        const SyntheticImage original({.size = 0x400000 + c.shift, .seed = 9, .shift = c.shift});
        std::vector<std::uint8_t> image = original.bytes();
        auto table = std::get<ItemTable>(rq::rom::tablesFromImage(image, {c.shift}));
        // Flipping all bits changes the byte whatever the noise put there.
        table.ItemNames[c.item][3] ^= 0xFF;
        // Both bytes must differ from those of the pointer in place, or fewer than three offsets
        // would be reported below.
        table.ItemTypePointers[c.item] = static_cast<std::int16_t>(0x1234);
        ASSERT_EQ(rq::rom::tablesIntoImage(image, table, {c.shift}), std::nullopt);

        // The offsets come in ascending order, and the names lie before the pointers, so the name
        // byte is first.
        EXPECT_EQ(differences(original.bytes(), image),
                  (std::vector<std::size_t>{c.nameOffset + 3, c.wordOffset, c.wordOffset + 1}));
        EXPECT_EQ(image[c.wordOffset], 0x34);
        EXPECT_EQ(image[c.wordOffset + 1], 0x12);
    }
}

TEST(TableBytesTest, BadWordsAreReadAsTheyAreAndWrittenBack) {
    // The other words are valid pointers, so the two set below are the only bad ones.
    SyntheticImage original({.seed = 4});
    original.setWord(7, 0x1234);
    original.setWord(240, 0xFFFF);
    std::vector<std::uint8_t> image = original.bytes();
    const auto table = std::get<ItemTable>(rq::rom::tablesFromImage(image));
    const auto bad = rq::rom::findBadPointerWords(table);
    // Guards the indexing below. The bad words are expected in the order of their items.
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].item, 7u);
    EXPECT_EQ(bad[0].word, 0x1234);
    EXPECT_EQ(bad[1].item, 240u);
    EXPECT_EQ(bad[1].word, 0xFFFF);

    // The bad words go back unrepaired, so an image that was only read and written stays the same
    // to the byte.
    ASSERT_EQ(rq::rom::tablesIntoImage(image, table), std::nullopt);
    EXPECT_EQ(image, original.bytes());
}

// The file layer reads the same tables as the bytes do.
TEST(TableBytesTest, FileReadsWhatTheBytesHold) {
    rq::testing::TempDir dir;
    // Both rounds use the same path. Saving truncates the file, so nothing of the first image is
    // left in the second.
    for (const std::uint64_t shift : {0u, 512u}) {
        SCOPED_TRACE(shift);
        const SyntheticImage image({.size = 0x400000 + shift, .seed = 2, .shift = shift});
        const auto path = dir.file("image.sfc");
        image.save(path);
        EXPECT_EQ(rq::rom::readTables(path, {shift}),
                  std::get<ItemTable>(rq::rom::tablesFromImage(image.bytes(), {shift})));
    }
}

} // namespace
