// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/snes_header.h"

#include "rom/item_table.h"
#include "rom/table_layout.h"
#include "text/hex_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace rq::rom {

using text::hexNumber;
namespace {

using Bytes = std::span<const std::uint8_t>;

// Summed 32 bytes at a time into 16-bit lanes, emptied before they can
// overflow: a loop the compiler turns into wide additions, several times
// faster than a byte at a time into one wide sum.
std::uint64_t plainSum(Bytes bytes) {
    constexpr std::size_t kWidth = 32;
    constexpr std::size_t kRounds = 257; // 257 * 255 still fits 16 bits
    std::uint64_t total = 0;
    std::size_t at = 0;
    while (bytes.size() - at >= kWidth) {
        std::array<std::uint16_t, kWidth> lanes{};
        const std::size_t end = at + std::min(kRounds * kWidth, (bytes.size() - at) / kWidth * kWidth);
        for (; at < end; at += kWidth)
            for (std::size_t k = 0; k < kWidth; ++k)
                lanes[k] = static_cast<std::uint16_t>(lanes[k] + bytes[at + k]);
        total = std::accumulate(lanes.begin(), lanes.end(), total);
    }
    return std::accumulate(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), total);
}

struct Mirrored {
    std::uint64_t sum;
    std::uint64_t length; // the size the bytes fill once mirrored
};

// The largest power of two not above the size is summed as it is; the rest,
// itself mirrored the same way, is counted as often as it fits into that
// power of two again.
Mirrored mirroredSum(Bytes bytes) {
    if (bytes.empty()) return {0, 0};
    const std::uint64_t whole = std::bit_floor(bytes.size());
    const std::uint64_t first = plainSum(bytes.first(whole));
    if (whole == bytes.size()) return {first, whole};
    auto rest = mirroredSum(bytes.subspan(whole));
    while (rest.length < whole) {
        rest.sum *= 2;
        rest.length *= 2;
    }
    return {first + rest.sum, 2 * whole};
}

std::uint16_t word(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

HeaderChecksum storedChecksum(Bytes image) {
    return {word(image, kComplementOffset), word(image, kComplementOffset + 2)};
}

std::array<std::uint8_t, 4> checksumBytes(const HeaderChecksum &words) {
    return {static_cast<std::uint8_t>(words.complement & 0xFF),
            static_cast<std::uint8_t>(words.complement >> 8),
            static_cast<std::uint8_t>(words.checksum & 0xFF), static_cast<std::uint8_t>(words.checksum >> 8)};
}

HeaderChecksum computeChecksum(Bytes image) {
    // A complement and checksum that match always add up to 0xFF + 0xFF over
    // their four bytes, so the stored words are replaced by that sum.
    std::uint64_t stored = 0;
    for (std::size_t k = 0; k < 4; ++k)
        stored += image[kComplementOffset + k];
    const std::uint64_t sum = mirroredSum(image).sum - stored + 0x1FE;
    const auto checksum = static_cast<std::uint16_t>(sum & 0xFFFF);
    return {static_cast<std::uint16_t>(~checksum), checksum};
}

std::string checkInternalHeader(Bytes image) {
    // 0x20 is set in every map mode; 0x10 marks FastROM; the low bits say
    // the memory map: 1 HiROM, 5 ExHiROM (the one beyond 4 MiB).
    const bool extended = image.size() > 4 * 1024 * 1024;
    const std::uint8_t map = image[kMapModeOffset] & ~0x10;
    const bool mapFits = map == (extended ? 0x25 : 0x21);
    int romSize = 0;
    while ((std::uint64_t{1024} << romSize) < image.size())
        ++romSize;
    const bool sizeFits = image[kRomSizeOffset] == romSize;
    if (mapFits && sizeFits) return {};
    return "map mode " + hexNumber(image[kMapModeOffset], 2) + " and ROM size " +
           hexNumber(image[kRomSizeOffset], 2) + ", where a " + std::to_string(image.size()) + "-byte " +
           (extended ? "ExHiROM" : "HiROM") + " image has " + hexNumber(extended ? 0x25 : 0x21, 2) + " or " +
           hexNumber(extended ? 0x35 : 0x31, 2) + " and " + hexNumber(static_cast<std::uint64_t>(romSize), 2);
}

HeaderChoice checkHeaderChoice(Bytes image, bool header) {
    switch (headerBySize(image.size())) {
    case SizeSays::Neither: return {HeaderChoiceFault::SizeSaysNeither, {}};
    case SizeSays::NoHeader:
        if (header) return {HeaderChoiceFault::NoCopierHeader, {}};
        break;
    case SizeSays::CopierHeader:
        if (!header) return {HeaderChoiceFault::CopierHeaderKept, {}};
        break;
    }
    auto mismatch = checkInternalHeader(image.subspan(TableLayout::withHeader(header).shift));
    if (mismatch.empty()) return {};
    return {HeaderChoiceFault::NoInternalHeader, std::move(mismatch)};
}

bool hasWrongChecksum(std::span<const std::uint8_t> file) {
    const auto image = suggestsCopierHeader(file.size()) ? file.subspan(kCopierHeaderSize) : file;
    if (image.size() < kInternalHeaderOffset + kInternalHeaderLength || !checkInternalHeader(image).empty())
        return false;
    return storedChecksum(image) != computeChecksum(image);
}

} // namespace rq::rom
