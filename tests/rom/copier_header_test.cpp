// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The copier-header policy by tables of sizes and offsets written out:
// what a patch is made of, and what an IPS patch's records say about the
// layout it was made for. rq-items' words about them: tests/cli.

#include "rom/copier_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rq::rom {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct InputsCase {
    const char *label;
    std::size_t originalSize;
    std::size_t editedSize;
    PatchFormat format;
    bool exact;
    bool sameHeaders;
    bool past;
    bool differ;
    std::size_t sourceSize;
    std::size_t targetSize;
};

TEST(CopierHeaderPolicy, PatchInputsArePastBothHeadersOrTheWholeFiles) {
    const InputsCase cases[] = {
        {"neitherHeadered", 2048, 2048, PatchFormat::Bps, false, true, false, false, 2048, 2048},
        {"bothHeadered", 1536, 2560, PatchFormat::Bps, false, true, true, false, 1024, 2048},
        {"bothHeaderedHeadersDiffer", 1536, 1536, PatchFormat::Bps, false, false, true, true, 1024, 1024},
        {"bothHeaderedExact", 1536, 1536, PatchFormat::Bps, true, false, false, false, 1536, 1536},
        {"onlyOriginalHeadered", 1536, 2048, PatchFormat::Bps, false, true, false, false, 1536, 2048},
        {"onlyEditedHeadered", 2048, 1536, PatchFormat::Bps, false, true, false, false, 2048, 1536},
        {"shorterThanAHeader", 100, 100, PatchFormat::Bps, false, true, false, false, 100, 100},
        // IPS names only offsets: the whole files, so that it applies to its own original.
        {"bothHeaderedIps", 1536, 2560, PatchFormat::Ips, false, true, false, false, 1536, 2560},
        {"bothHeaderedIpsHeadersDiffer", 1536, 1536, PatchFormat::Ips, false, false, false, false, 1536,
         1536},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Bytes original(c.originalSize, 0x11);
        Bytes edited(c.editedSize, 0x22);
        std::fill_n(edited.begin(), std::min<std::size_t>(512, edited.size()), c.sameHeaders ? 0x11 : 0x33);
        const auto inputs = patchInputs(original, edited, c.format, c.exact);
        EXPECT_EQ(inputs.pastCopierHeaders, c.past);
        EXPECT_EQ(inputs.headersDiffer, c.differ);
        EXPECT_EQ(inputs.source.size(), c.sourceSize);
        EXPECT_EQ(inputs.target.size(), c.targetSize);
        EXPECT_EQ(inputs.source.data() + inputs.source.size(), original.data() + original.size());
        EXPECT_EQ(inputs.target.data() + inputs.target.size(), edited.data() + edited.size());
    }
}

// An IPS patch of one record of `length` bytes at `offset`.
Bytes ipsRecord(std::uint32_t offset, std::uint16_t length) {
    Bytes patch{'P',
                'A',
                'T',
                'C',
                'H',
                static_cast<std::uint8_t>(offset >> 16),
                static_cast<std::uint8_t>(offset >> 8),
                static_cast<std::uint8_t>(offset),
                static_cast<std::uint8_t>(length >> 8),
                static_cast<std::uint8_t>(length)};
    patch.insert(patch.end(), length, 0x5A);
    patch.insert(patch.end(), {'E', 'O', 'F'});
    return patch;
}

struct LayoutCase {
    const char *label;
    std::size_t imageSize;
    std::uint32_t offset;
    std::uint16_t length;
    std::uint64_t shift;
    bool writesHeader;
    bool writesOtherTables;
};

// Without a header the names are at 0xC0D69..0xC1CCB and the words at
// 0x3FB512..0x3FB6F4; with one, 512 bytes later.
TEST(CopierHeaderPolicy, IpsRecordsTellTheLayoutTheyWereMadeFor) {
    const LayoutCase cases[] = {
        {"plainImageRecordNearTheStart", 0x400000, 0x10, 4, 0, false, false},
        {"headeredImageRecordInTheHeader", 0x400200, 0x10, 4, 512, true, false},
        {"headeredImageRecordJustPastTheHeader", 0x400200, 0x200, 4, 512, false, false},
        {"plainImageNamesOfTheHeaderedLayoutOnly", 0x400000, 0xC1D00, 11, 0, false, true},
        {"plainImageNamesOfBothLayouts", 0x400000, 0xC1000, 11, 0, false, false},
        {"headeredImageWordsOfThePlainLayoutOnly", 0x400200, 0x3FB512, 2, 512, false, true},
        {"headeredImageNamesOfThePlainLayoutOnly", 0x400200, 0xC0D69, 11, 512, false, true},
        {"headeredImageItsOwnWords", 0x400200, 0x3FB712, 2, 512, false, false},
        {"plainImageWordsOfTheHeaderedLayoutOnly", 0x400000, 0x3FB800, 2, 0, false, true},
        {"plainImageBetweenTheTwoWordTables", 0x400000, 0x3FB6F4, 2, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes image(c.imageSize, 0);
        const auto evidence = judgeIpsLayout(ipsRecord(c.offset, c.length), image, image);
        EXPECT_EQ(evidence.layout.shift, c.shift);
        EXPECT_EQ(evidence.other.shift, 512 - c.shift);
        EXPECT_EQ(evidence.writesCopierHeader, c.writesHeader);
        EXPECT_EQ(evidence.writesOtherTables, c.writesOtherTables);
        EXPECT_EQ(evidence.any(), c.writesHeader || c.writesOtherTables);
    }
}

} // namespace
} // namespace rq::rom
