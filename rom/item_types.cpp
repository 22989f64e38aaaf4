// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/item_types.h"

namespace rq::rom {

std::optional<std::uint8_t> typeOfWord(std::int16_t word) {
    for (int type = 0; type < kTypeCount; ++type)
        if (kTypePointers[type] == word) return static_cast<std::uint8_t>(type);
    return std::nullopt;
}

std::uint8_t ItemType(std::int16_t ItemTypePointer) {
    if (const auto type = typeOfWord(ItemTypePointer)) return *type;
    throw FatalDataError("unknown item type pointer word");
}

std::int16_t SetItemType(std::uint8_t ItemType) {
    if (ItemType < kTypeCount) return kTypePointers[ItemType];
    throw FatalDataError("item type out of range");
}

void decodeTypes(ItemTable &table) {
    for (std::size_t i = 0; i < kTypedItemCount; ++i)
        table.ItemTypes[i] = ItemType(table.ItemTypePointers[i]);
}

void encodeTypes(ItemTable &table) {
    std::array<std::int16_t, kTypedItemCount> words{};
    for (std::size_t i = 0; i < kTypedItemCount; ++i)
        words[i] = SetItemType(table.ItemTypes[i]);
    table.ItemTypePointers = words;
}

std::vector<BadPointerWord> findBadPointerWords(const ItemTable &table) {
    std::vector<BadPointerWord> bad;
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto word = table.ItemTypePointers[i];
        if (!typeOfWord(word)) bad.push_back({i, static_cast<std::uint16_t>(word)});
    }
    return bad;
}

} // namespace rq::rom
