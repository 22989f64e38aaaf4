// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "image_file.h"

#include "rom/file_handle.h"

#include <array>
#include <cstring>

namespace rq::rom {
namespace {

using NameBytes = std::array<std::byte, kNamesLength>;
using PointerBytes = std::array<std::byte, kPointersLength>;

void unpackPointers(const PointerBytes &bytes, ItemTable &table) {
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto low = std::to_integer<std::uint16_t>(bytes[2 * i]);
        const auto high = std::to_integer<std::uint16_t>(bytes[2 * i + 1]);
        table.ItemTypePointers[i] = static_cast<std::int16_t>(low | (high << 8));
    }
}

PointerBytes packPointers(const ItemTable &table) {
    PointerBytes bytes{};
    for (std::size_t i = 0; i < kTypedItemCount; ++i) {
        const auto word = static_cast<std::uint16_t>(table.ItemTypePointers[i]);
        bytes[2 * i] = static_cast<std::byte>(word & 0xFF);
        bytes[2 * i + 1] = static_cast<std::byte>(word >> 8);
    }
    return bytes;
}

} // namespace

ItemTable readTables(const std::filesystem::path &path, TableLayout layout) {
    FileHandle file(path, FileHandle::Mode::ReadOnly);
    file.requireSize(layout.minimumSize());

    ItemTable table;
    static_assert(sizeof(table.ItemNames) == kNamesLength);
    file.readAt(layout.namesOffset(), std::as_writable_bytes(std::span(table.ItemNames)));
    PointerBytes pointers{};
    file.readAt(layout.pointersOffset(), pointers);
    unpackPointers(pointers, table);
    return table;
}

void writeTables(const std::filesystem::path &path, const ItemTable &table, TableLayout layout) {
    FileHandle file(path, FileHandle::Mode::WriteExisting);
    // The file may have shrunk since it was read; writing past its end would
    // extend it, so refuse before the first byte.
    file.requireSize(layout.minimumSize());

    file.writeAt(layout.namesOffset(), std::as_bytes(std::span(table.ItemNames)));
    file.writeAt(layout.pointersOffset(), packPointers(table));
    file.flushAndClose();
}

} // namespace rq::rom
