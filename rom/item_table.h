// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The two item tables of the American Runequarry image and where they live.
// The copier-header rule here (headerBySize) is the one that check, checksum,
// the dump and insert hints and the patches all follow.

#include "text/name_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rq::rom {

inline constexpr std::size_t kItemCount = 358;      // items with a name
inline constexpr std::size_t kTypedItemCount = 241; // items 0..240 also have a type

// File offsets, counted from the first byte of the file.
inline constexpr std::uint64_t kNamesOffset = 0xC0D69;
inline constexpr std::uint64_t kNamesLength = kItemCount * text::kNameLength; // 3938
inline constexpr std::uint64_t kPointersOffset = 0x3FB512;
inline constexpr std::uint64_t kPointersLength = kTypedItemCount * 2; // 482
// The smallest file that holds both tables.
inline constexpr std::uint64_t kMinimumImageSize = kPointersOffset + kPointersLength; // 0x3FB6F4

// A copier header in front of the image shifts every offset by this much.
inline constexpr std::uint64_t kCopierHeaderSize = 512;
// A cartridge image is a whole number of these; the copiers' header made
// their files kCopierHeaderSize more than one.
inline constexpr std::uint64_t kCopierSizeUnit = 1024;

// What a file's size alone says about a copier header in front.
enum class SizeSays { NoHeader, CopierHeader, Neither };

[[nodiscard]] constexpr SizeSays headerBySize(std::uint64_t size) {
    const auto remainder = size % kCopierSizeUnit;
    if (remainder == 0) return SizeSays::NoHeader;
    return remainder == kCopierHeaderSize ? SizeSays::CopierHeader : SizeSays::Neither;
}

[[nodiscard]] constexpr bool suggestsCopierHeader(std::uint64_t size) {
    return headerBySize(size) == SizeSays::CopierHeader;
}

// Items are written with three digits (000 to 357) wherever a person or a
// translator's tool reads them.
inline constexpr std::size_t kItemDigits = 3;
static_assert(kItemCount <= 1000);

// The item's number as written: "042".
[[nodiscard]] inline std::string itemNumber(std::size_t item) {
    std::string digits(kItemDigits, '0');
    for (std::size_t k = kItemDigits; k-- > 0; item /= 10)
        digits[k] = static_cast<char>('0' + item % 10);
    return digits;
}

static_assert(kNamesLength == 3938 && kPointersLength == 482 && kMinimumImageSize == 0x3FB6F4);

struct ItemTable {
    std::array<text::Name, kItemCount> ItemNames{};
    // Transfer buffer between the file and ItemTypes, little-endian on disk.
    std::array<std::int16_t, kTypedItemCount> ItemTypePointers{};
    std::array<std::uint8_t, kTypedItemCount> ItemTypes{};

    friend bool operator==(const ItemTable &, const ItemTable &) = default;
};

// Whether the item's name, or for an item with a type its pointer word,
// differs between the two tables.
[[nodiscard]] inline bool itemDiffers(const ItemTable &a, const ItemTable &b, std::size_t item) {
    return a.ItemNames[item] != b.ItemNames[item] ||
           (item < kTypedItemCount && a.ItemTypePointers[item] != b.ItemTypePointers[item]);
}

} // namespace rq::rom
