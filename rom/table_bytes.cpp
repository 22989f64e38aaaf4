// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/table_bytes.h"

#include <algorithm>

namespace rq::rom {
namespace {

// The one size check behind both image functions. An image of exactly minimumSize() bytes passes:
// with a shift of 512 that is 0x3FB6F4 + 0x200 = 0x3FB8F4.
std::optional<ShortImage> lacks(std::uint64_t size, TableLayout layout) {
    if (size >= layout.minimumSize()) return std::nullopt;
    return ShortImage{size, layout.minimumSize()};
}

} // namespace

ItemTable tablesFromRanges(NameBytes names, WordBytes words) {
    ItemTable table;
    // Equal sizes mean the names lie in the array without padding, so the copies below fill
    // exactly the names range.
    static_assert(sizeof(table.ItemNames) == kNamesLength);
    for (std::size_t i = 0; i < kItemCount; ++i)
        std::copy_n(names.begin() + i * text::kNameLength, text::kNameLength, table.ItemNames[i].begin());
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto low = static_cast<std::uint16_t>(words[2 * i]);
        const auto high = static_cast<std::uint16_t>(words[2 * i + 1]);
        // For type 0 the bytes are 0xF5 and 0xB4, which join to 0xB4F5; as int16_t that is
        // negative, just as kTypePointers holds it.
        table.ItemTypePointers[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return table;
}

void tablesIntoRanges(const ItemTable &table, std::span<std::uint8_t, kNamesLength> names,
                      std::span<std::uint8_t, kPointersLength> words) {
    for (std::size_t i = 0; i < kItemCount; ++i)
        std::copy(table.ItemNames[i].begin(), table.ItemNames[i].end(),
                  names.begin() + i * text::kNameLength);
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        // Taken as unsigned so that the shift brings in zero bits for these negative words: 0xB509
        // is written as 0x09, then 0xB5.
        const auto word = static_cast<std::uint16_t>(table.ItemTypePointers[i]);
        words[2 * i] = static_cast<std::uint8_t>(word & 0xFF);
        words[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
}

std::variant<ItemTable, ShortImage> tablesFromImage(std::span<const std::uint8_t> image, TableLayout layout) {
    // This has to come before the subspan calls, because an offset past the end of the image is
    // undefined behaviour there.
    if (const auto shortImage = lacks(image.size(), layout)) return *shortImage;
    return tablesFromRanges(image.subspan(layout.namesOffset()).first<kNamesLength>(),
                            image.subspan(layout.pointersOffset()).first<kPointersLength>());
}

std::optional<ShortImage> tablesIntoImage(std::span<std::uint8_t> image, const ItemTable &table,
                                          TableLayout layout) {
    // Checked before either table is copied, so a short image never ends up with new names beside
    // old words.
    if (const auto shortImage = lacks(image.size(), layout)) return shortImage;
    tablesIntoRanges(table, image.subspan(layout.namesOffset()).first<kNamesLength>(),
                     image.subspan(layout.pointersOffset()).first<kPointersLength>());
    return std::nullopt;
}

} // namespace rq::rom
