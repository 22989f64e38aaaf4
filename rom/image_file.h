// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Reading and writing the two item tables of an image file, in place, by
// way of rom/table_bytes.
// Nothing else in the file is read or written, and the file is never
// created, truncated or extended.

#include "file/file_error.h"
#include "file/file_handle.h"
#include "rom/item_table.h"
#include "rom/item_types.h"
#include "rom/table_layout.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rq::rom {

// One sentence, without its full stop, naming the file, the item, the
// offset of its pointer word and the word: what a user can quote when an
// image's word is none of the five item types.
[[nodiscard]] std::string describeBadWord(const std::filesystem::path &image, TableLayout layout,
                                          const BadPointerWord &bad);

// Reads ItemNames and ItemTypePointers (ItemTypes is left zero: turning the
// words into types is the caller's step), and puts the file's size in
// `imageSize` when given. Throws file::FileError; on failure no table is
// handed out at all.
[[nodiscard]] ItemTable readTables(const std::filesystem::path &path, TableLayout layout = {},
                                   std::uint64_t *imageSize = nullptr);

// An image opened to have its tables replaced: read and written through one
// open file, under a write lock from the first read to the last write.
class TableWriter {
public:
    // Opens the existing file for reading and writing, locks it, checks that
    // it holds both tables and reads them as they are now: the two ranges,
    // nothing else. Throws FileError.
    explicit TableWriter(const std::filesystem::path &path, TableLayout layout = {});

    // The tables as the file holds them (ItemTypes left zero).
    [[nodiscard]] const ItemTable &onDisk() const { return m_onDisk; }
    // True when the file holds exactly the names and pointer words of `table`.
    [[nodiscard]] bool holds(const ItemTable &table) const;
    // What shows that the file is no longer the image whose tables were
    // read when it had `openedSize` bytes, as a phrase for a message ("its
    // size changed from 4,194,304 to 4,194,816 bytes"): another size, or a
    // pointer word that is none of the five. Tables written there would
    // land in other data. Nothing when neither is the case, even if the
    // tables' bytes changed (another program may have edited names).
    [[nodiscard]] std::optional<std::string> otherImage(std::uint64_t openedSize) const;

    // Writes ItemNames and ItemTypePointers in place (file::replaceInPlace: space
    // reserved first, the old bytes put back on a failure), flushes them to
    // the disk and closes the file. Throws file::FileError, saying what became of
    // the file.
    void write(const ItemTable &table);

private:
    file::ReadWriteFile m_file;
    TableLayout m_layout;
    ItemTable m_onDisk;
};

// TableWriter(path, layout).write(table), for a caller that has nothing to
// compare with.
void writeTables(const std::filesystem::path &path, const ItemTable &table, TableLayout layout = {});

} // namespace rq::rom
