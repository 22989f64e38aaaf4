// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Item types 0..4 and the pointer words that stand for them in the image.
// decodeTypes() and encodeTypes() turn a whole table, and their
// FatalDataError names the item whose word or type is none of them.

#include "rom/item_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rq::rom {

inline constexpr int kTypeCount = 5;
// The pointer word of each type; no other word is valid.
inline constexpr std::array<std::int16_t, kTypeCount> kTypePointers = {
    static_cast<std::int16_t>(0xB4F5), static_cast<std::int16_t>(0xB4FC), static_cast<std::int16_t>(0xB503),
    static_cast<std::int16_t>(0xB509), static_cast<std::int16_t>(0xB513),
};

// A pointer word or a type outside the table: the image is not one the
// editor understands, and the program cannot go on with it.
class FatalDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    FatalDataError(const std::string &what, std::size_t item) : std::runtime_error(what), m_item(item) {}

    // The item whose word or type it was, when a whole table was converted.
    [[nodiscard]] std::optional<std::size_t> item() const { return m_item; }

private:
    std::optional<std::size_t> m_item;
};

// Pointer word to type, or nothing for a word that is none of the five.
[[nodiscard]] std::optional<std::uint8_t> typeOfWord(std::int16_t word);
// Pointer word to type; any other word throws FatalDataError.
[[nodiscard]] std::uint8_t ItemType(std::int16_t ItemTypePointer);
// Type to pointer word; any type but 0..4 throws FatalDataError.
[[nodiscard]] std::int16_t SetItemType(std::uint8_t ItemType);

// Every ItemTypes entry from its pointer word, in item order; throws at the
// first bad word, naming its item, with the types before it set.
void decodeTypes(ItemTable &table);
// Every pointer word from its type, all before anything is written; throws at
// the first bad type, naming its item.
void encodeTypes(ItemTable &table);

struct BadPointerWord {
    std::size_t item;
    std::uint16_t word;
};
// All items whose pointer word is none of the five.
[[nodiscard]] std::vector<BadPointerWord> findBadPointerWords(const ItemTable &table);

} // namespace rq::rom
