// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/item_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the conversion between pointer words and the type numbers 0 to 4, in memory and without a
// file. ItemType and SetItemType convert single values, and are tried with the five valid pairs
// and with all remaining inputs. decodeTypes fills ItemTypes from ItemTypePointers and encodeTypes
// goes the other way; the tests pin which item an error names and what a failed conversion leaves
// in the table. findBadPointerWords lists bad words instead of throwing.
struct TypeWord {
    std::uint8_t type;
    std::uint16_t word;
    std::int16_t asSigned;
};

class TypeTable : public ::testing::TestWithParam<TypeWord> {};

TEST_P(TypeTable, WordAndTypeStandForEachOther) {
    const auto &row = GetParam();
    // Guards the row itself: 0xB4F5 is 46325, and 46325 - 65536 gives -19211.
    EXPECT_EQ(static_cast<std::int16_t>(row.word), row.asSigned);
    EXPECT_EQ(rq::rom::ItemType(row.asSigned), row.type);
    EXPECT_EQ(rq::rom::SetItemType(row.type), row.asSigned);
}

INSTANTIATE_TEST_SUITE_P(All, TypeTable,
                         ::testing::Values(TypeWord{0, 0xB4F5, -19211}, TypeWord{1, 0xB4FC, -19204},
                                           TypeWord{2, 0xB503, -19197}, TypeWord{3, 0xB509, -19191},
                                           TypeWord{4, 0xB513, -19181}));

TEST(TypeTable, EveryOtherWordIsFatal) {
    int valid = 0;
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (int word = 0; word <= 0xFFFF; ++word) {
        try {
            (void)rq::rom::ItemType(static_cast<std::int16_t>(word));
            ++valid;
        } catch (const rq::rom::FatalDataError &) {
        }
    }
    EXPECT_EQ(valid, 5);
}

TEST(TypeTable, EveryOtherTypeIsFatal) {
    for (int type = 5; type <= 255; ++type)
        EXPECT_THROW((void)rq::rom::SetItemType(static_cast<std::uint8_t>(type)), rq::rom::FatalDataError);
}

TEST(TypeTable, EncodeConvertsAllOrNothing) {
    rq::rom::ItemTable table;
    table.ItemTypePointers.fill(0x1234);
    table.ItemTypes.fill(2);
    // The bad type sits in the last place, so a conversion that wrote as it went would already
    // have changed 240 words before throwing.
    table.ItemTypes[240] = 5;
    EXPECT_THROW(rq::rom::encodeTypes(table), rq::rom::FatalDataError);
    for (const auto word : table.ItemTypePointers)
        ASSERT_EQ(word, 0x1234);
}

// A whole-table conversion names the first bad item; decoding has set the
// types before it and left the rest alone.
struct BadAt {
    const char *name;
    std::size_t first;
    std::size_t second;
};

class WholeTable : public ::testing::TestWithParam<BadAt> {};

TEST_P(WholeTable, DecodeStopsAtTheFirstBadWord) {
    rq::rom::ItemTable table;
    table.ItemTypePointers.fill(rq::rom::kTypePointers[3]);
    // 9 is not a valid type, so entries that decoding did not reach stay recognisable.
    table.ItemTypes.fill(9);
    table.ItemTypePointers[GetParam().first] = 0x1234;
    table.ItemTypePointers[GetParam().second] = 0x0000;
    try {
        rq::rom::decodeTypes(table);
        FAIL() << "accepted";
    } catch (const rq::rom::FatalDataError &error) {
        EXPECT_EQ(error.item(), GetParam().first);
    }
    // For the "Middle" case, items 0 to 16 become 3 while 17 to 240 keep their 9.
    for (std::size_t i = 0; i < rq::rom::kTypedItemCount; ++i)
        ASSERT_EQ(table.ItemTypes[i], i < GetParam().first ? 3 : 9) << i;
}

TEST_P(WholeTable, EncodeNamesTheFirstBadType) {
    rq::rom::ItemTable table;
    table.ItemTypes.fill(1);
    table.ItemTypes[GetParam().first] = 5;
    table.ItemTypes[GetParam().second] = 255;
    try {
        rq::rom::encodeTypes(table);
        FAIL() << "accepted";
    } catch (const rq::rom::FatalDataError &error) {
        EXPECT_EQ(error.item(), GetParam().first);
    }
}

// In "Last" both indexes are 240, so the second assignment replaces the first and one bad item
// remains. In "First" nothing is converted before the error.
INSTANTIATE_TEST_SUITE_P(Items, WholeTable,
                         ::testing::Values(BadAt{"First", 0, 1}, BadAt{"Middle", 17, 30},
                                           BadAt{"Last", 240, 240}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TypeTable, OneWordOrTypeNamesNoItem) {
    // The unary plus turns each lambda into a plain function pointer; without it the two have
    // different types and cannot share one list.
    for (const auto convert : {+[] { (void)rq::rom::ItemType(0); }, +[] { (void)rq::rom::SetItemType(5); }}) {
        try {
            convert();
            FAIL() << "accepted";
        } catch (const rq::rom::FatalDataError &error) {
            EXPECT_EQ(error.item(), std::nullopt);
        }
    }
}

TEST(TypeTable, FindBadPointerWordsListsEveryOne) {
    rq::rom::ItemTable table;
    table.ItemTypePointers.fill(rq::rom::kTypePointers[1]);
    table.ItemTypePointers[0] = 0;
    // One above the valid 0xB4F5, so a near miss must be reported as well.
    table.ItemTypePointers[17] = static_cast<std::int16_t>(0xB4F6);
    table.ItemTypePointers[240] = -1;
    const auto bad = rq::rom::findBadPointerWords(table);
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad[0].item, 0u);
    EXPECT_EQ(bad[1].item, 17u);
    EXPECT_EQ(bad[1].word, 0xB4F6);
    EXPECT_EQ(bad[2].item, 240u);
    // The word is reported unsigned: the stored -1 comes back as 0xFFFF.
    EXPECT_EQ(bad[2].word, 0xFFFF);
}

} // namespace
