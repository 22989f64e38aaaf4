// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/snes_header.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace rq::rom {
namespace {

// Checks the cartridge checksum and the choice of a copier header on images built in memory. Two
// tables of cases drive parameterized tests, and the table's numbers are worked out apart from the
// code under test. Between them, one test writes a computed checksum into its own image and
// computes it again, to show that the result does not depend on the words stored before.
struct MirrorCase {
    const char *label;
    std::size_t size;
    std::uint64_t restCount; // how many bytes the part after the power of two stands for

    friend void PrintTo(const MirrorCase &c, std::ostream *os) { *os << c.label; }
};

class MirroredChecksum : public ::testing::TestWithParam<MirrorCase> {};

// The power-of-two part holds 1s and the rest 2s, so the sum can be counted by hand.
TEST_P(MirroredChecksum, CountsTheRestAsOftenAsItIsMirrored) {
    const auto &c = GetParam();
    // The largest power of two that fits in the image: 0x14000 bytes give 0x10000, which leaves
    // 0x4000 for the rest.
    std::size_t whole = 1;
    while (whole * 2 <= c.size)
        whole *= 2;
    std::vector<std::uint8_t> image(c.size, 2);
    std::fill(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(whole), 1);
    // The four bytes of the stored words lie in the part of 1s. They leave the sum as 4 and come
    // back as 0x1FE, the sum of two 0xFF and two 0x00. For "quarter" the rest of 0x4000 bytes
    // counts four times, so restCount is 0x10000 and the sum is 0x301FA, of which 0x01FA is kept.
    const std::uint64_t expected = whole - 4 + 0x1FE + 2 * c.restCount;
    const auto computed = computeChecksum(image);
    EXPECT_EQ(computed.checksum, static_cast<std::uint16_t>(expected));
    EXPECT_EQ(computed.complement, static_cast<std::uint16_t>(~expected));
}

// In "threeQuarters" the rest of 0xC000 is no power of two itself: 0x8000 counts once and its last
// 0x4000 twice, which makes 0x10000.
INSTANTIATE_TEST_SUITE_P(
    Table, MirroredChecksum,
    ::testing::Values(MirrorCase{"powerOfTwo", 0x10000, 0}, MirrorCase{"half", 0x18000, 0x10000},
                      MirrorCase{"quarter", 0x14000, 0x10000}, MirrorCase{"threeQuarters", 0x1C000, 0x10000},
                      MirrorCase{"threeMiB", 0x300000, 0x200000}, MirrorCase{"fourMiB", 0x400000, 0}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(Checksum, IsRightInOnePassWhateverTheStoredWordsHold) {
    std::mt19937 random(9);
    std::vector<std::uint8_t> image(0x20000);
    for (auto &byte : image)
        byte = static_cast<std::uint8_t>(random());
    for (int round = 0; round < 4; ++round) {
        // Fresh noise replaces the right words of the round before, so each round starts from
        // other stored values.
        for (std::size_t k = 0; k < 4; ++k)
            image[kComplementOffset + k] = static_cast<std::uint8_t>(random());
        const auto computed = computeChecksum(image);
        // The complement comes first, then the checksum, each with its low byte first.
        image[kComplementOffset] = static_cast<std::uint8_t>(computed.complement);
        image[kComplementOffset + 1] = static_cast<std::uint8_t>(computed.complement >> 8);
        image[kComplementOffset + 2] = static_cast<std::uint8_t>(computed.checksum);
        image[kComplementOffset + 3] = static_cast<std::uint8_t>(computed.checksum >> 8);
        EXPECT_EQ(storedChecksum(image), computed);
        EXPECT_EQ(computeChecksum(image), computed);
        // Once right, the plain 16-bit sum of every byte is the checksum itself.
        std::uint32_t sum = 0;
        // The image is a power of two long, so no byte is mirrored and each counts once. A byte
        // and its complement add up to 0xFF, so the stored words give 0x1FE whatever the checksum
        // is.
        for (const auto byte : image)
            sum += byte;
        EXPECT_EQ(static_cast<std::uint16_t>(sum), computed.checksum);
    }
}

struct ChoiceCase {
    const char *label;
    std::size_t size;
    std::uint64_t internalAt; // where the fixture's internal header starts (0 or 512)
    // The choice under test, which may contradict both the size and internalAt.
    bool header;
    HeaderChoiceFault fault;

    friend void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.label; }
};

class HeaderChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

// A 128 KiB HiROM cartridge (map mode 0x21, ROM size 7) at `internalAt`.
TEST_P(HeaderChoiceTable, FitsOnlyWhereTheSizeAndTheInternalHeaderSayTheChoice) {
    const auto &c = GetParam();
    std::vector<std::uint8_t> image(c.size, 0);
    image[c.internalAt + kMapModeOffset] = 0x21;
    image[c.internalAt + kRomSizeOffset] = 7;
    const auto choice = checkHeaderChoice(image, c.header);
    EXPECT_EQ(choice.fault, c.fault);
    // The mismatch text is filled for a missing internal header and stays empty for the faults of
    // size.
    EXPECT_EQ(choice.mismatch.empty(), c.fault != HeaderChoiceFault::NoInternalHeader);
}

// Divided by 1024, a size that leaves 0 fits a plain image, 512 a headered one, and 256 or 768
// neither. "plainWithHeaderOption" is wrong in both size and place and expects the size fault, so
// the size must be judged first. The last two cases have a fitting size and fail on the place
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderChoiceTable,
    ::testing::Values(
        ChoiceCase{"plain", 0x20000, 0, false, HeaderChoiceFault::None},
        ChoiceCase{"headered", 0x20200, 512, true, HeaderChoiceFault::None},
        ChoiceCase{"plainWithHeaderOption", 0x20000, 0, true, HeaderChoiceFault::NoCopierHeader},
        ChoiceCase{"headeredWithout", 0x20200, 512, false, HeaderChoiceFault::CopierHeaderKept},
        ChoiceCase{"oddSizeWithout", 0x20100, 0, false, HeaderChoiceFault::SizeSaysNeither},
        ChoiceCase{"oddSizeWith", 0x20300, 512, true, HeaderChoiceFault::SizeSaysNeither},
        ChoiceCase{"headeredButInternalAtStart", 0x20200, 0, true, HeaderChoiceFault::NoInternalHeader},
        ChoiceCase{"plainButInternalPastStart", 0x20000 + 1024, 512, false,
                   HeaderChoiceFault::NoInternalHeader}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace rq::rom
