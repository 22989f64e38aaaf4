// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The item tables from and into an image's bytes, for a caller that holds
// the image in memory; rom/image_file reads and writes a file through the
// same functions. No file is opened here and nothing is thrown.

#include "rom/item_table.h"
#include "rom/table_layout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace rq::rom {

// The bytes of the two tables as they lie in an image, names first.
using NameBytes = std::span<const std::uint8_t, kNamesLength>;
using WordBytes = std::span<const std::uint8_t, kPointersLength>;

// The tables from their two ranges: ItemNames and ItemTypePointers (the
// words little-endian); ItemTypes is left zero, turning the words into
// types being the caller's step (decodeTypes).
[[nodiscard]] ItemTable tablesFromRanges(NameBytes names, WordBytes words);
// The other way: `table`'s names and pointer words into the two ranges.
void tablesIntoRanges(const ItemTable &table, std::span<std::uint8_t, kNamesLength> names,
                      std::span<std::uint8_t, kPointersLength> words);

// An image too short to hold the tables at a layout: it has `size` bytes,
// and at least `needed` are needed.
struct ShortImage {
    std::uint64_t size = 0;
    std::uint64_t needed = 0;

    friend bool operator==(const ShortImage &, const ShortImage &) = default;
};

// The tables of a whole image at `layout`, or what it lacks.
[[nodiscard]] std::variant<ItemTable, ShortImage> tablesFromImage(std::span<const std::uint8_t> image,
                                                                  TableLayout layout = {});
// Writes the names and pointer words of `table` into `image` at `layout`
// and nothing else; nothing at all, and what it lacks, when it is too short.
[[nodiscard]] std::optional<ShortImage> tablesIntoImage(std::span<std::uint8_t> image, const ItemTable &table,
                                                        TableLayout layout = {});

} // namespace rq::rom
