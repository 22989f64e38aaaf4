// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/item_types.h"

namespace rq::rom {
namespace {

constexpr auto kUnknownWord = "unknown item type pointer word";
constexpr auto kTypeOutOfRange = "item type out of range";

// The range test comes before the index, so a type of 5 or more, such as 255, gives nothing
// instead of reading past the five words.
std::optional<std::int16_t> wordOfType(std::uint8_t type) {
    if (type < kTypeCount) return kTypePointers[type];
    return std::nullopt;
}

} // namespace

std::optional<std::uint8_t> typeOfWord(std::int16_t word) {
    // The five words differ, so at most one type can match and the order of the search does not
    // affect the answer.
    for (int type = 0; type < kTypeCount; ++type)
        if (kTypePointers[type] == word) return static_cast<std::uint8_t>(type);
    return std::nullopt;
}

std::uint8_t ItemType(std::int16_t ItemTypePointer) {
    if (const auto type = typeOfWord(ItemTypePointer)) return *type;
    throw FatalDataError(kUnknownWord);
}

std::int16_t SetItemType(std::uint8_t ItemType) {
    if (const auto word = wordOfType(ItemType)) return *word;
    throw FatalDataError(kTypeOutOfRange);
}

void decodeTypes(ItemTable &table) {
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto type = typeOfWord(table.ItemTypePointers[i]);
        if (!type) throw FatalDataError(kUnknownWord, i);
        table.ItemTypes[i] = *type;
    }
}

void encodeTypes(ItemTable &table) {
    // The words gather in a local array first: a bad type at item 200 throws while the table still
    // holds all its old words.
    std::array<std::int16_t, kTypedItemCount> words{};
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto word = wordOfType(table.ItemTypes[i]);
        if (!word) throw FatalDataError(kTypeOutOfRange, i);
        words[i] = *word;
    }
    table.ItemTypePointers = words;
}

std::vector<BadPointerWord> findBadPointerWords(const ItemTable &table) {
    std::vector<BadPointerWord> bad;
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto word = table.ItemTypePointers[i];
        // Stored unsigned, so that a word such as 0xFFFF is reported as 65535 and not as -1.
        if (!typeOfWord(word)) bad.push_back({i, static_cast<std::uint16_t>(word)});
    }
    return bad;
}

} // namespace rq::rom
