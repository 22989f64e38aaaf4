// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Reading and writing the two item tables of an image file, in place.
// Nothing else in the file is read or written, and the file is never
// created, truncated or extended.

#include "rom/file_error.h"
#include "rom/item_table.h"

#include <cstdint>
#include <filesystem>

namespace rq::rom {

// Where the tables are: `shift` bytes after their usual offsets (512 for an
// image with a copier header in front, 0 otherwise).
struct TableLayout {
    std::uint64_t shift = 0;

    [[nodiscard]] constexpr std::uint64_t namesOffset() const { return kNamesOffset + shift; }
    [[nodiscard]] constexpr std::uint64_t pointersOffset() const { return kPointersOffset + shift; }
    [[nodiscard]] constexpr std::uint64_t minimumSize() const { return kMinimumImageSize + shift; }
};

// Reads ItemNames and ItemTypePointers (ItemTypes is left zero: turning the
// words into types is the caller's step). Throws FileError; on failure no
// table is handed out at all.
[[nodiscard]] ItemTable readTables(const std::filesystem::path &path, TableLayout layout = {});

// Writes ItemNames and ItemTypePointers into the existing file and flushes
// them to the disk before returning. Throws FileError.
void writeTables(const std::filesystem::path &path, const ItemTable &table, TableLayout layout = {});

} // namespace rq::rom
