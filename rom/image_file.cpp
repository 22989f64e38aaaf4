// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/image_file.h"

#include "file/in_place_write.h"
#include "file/path_text.h"
#include "rom/item_types.h"
#include "rom/table_bytes.h"
#include "text/hex_digits.h"

#include <array>
#include <cstring>

namespace rq::rom {
namespace {

using NameArray = std::array<std::uint8_t, kNamesLength>;
using WordArray = std::array<std::uint8_t, kPointersLength>;

// The two ranges as the file holds them.
struct Ranges {
    // Fixed arrays of exactly the length of each table, so a span over one asks readAt for the
    // whole range and no more.
    NameArray names{};
    WordArray words{};
};

// The opposite direction to readRanges: from a table back to the bytes of the file.
Ranges rangesOf(const ItemTable &table) {
    Ranges ranges;
    tablesIntoRanges(table, ranges.names, ranges.words);
    return ranges;
}

// Both ranges through an open file, and nothing else.
ItemTable readRanges(const file::ReadableFile &file, TableLayout layout) {
    // Checked before either read, against the size that the whole layout needs, so a short file is
    // refused as such and not halfway through the tables.
    file.requireSize(layout.minimumSize());
    Ranges ranges;
    file.readAt(layout.namesOffset(), std::as_writable_bytes(std::span(ranges.names)));
    file.readAt(layout.pointersOffset(), std::as_writable_bytes(std::span(ranges.words)));
    return tablesFromRanges(ranges.names, ranges.words);
}

// 4194304 as "4,194,304": sizes in a sentence for people.
std::string grouped(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string shown;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 4194304 gets one before
        // index 1 (6 left) and index 4 (3 left). Without i > 0, 123456 would start with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) shown += ',';
        shown += digits[i];
    }
    return shown;
}

} // namespace

std::string describeBadWord(const std::filesystem::path &image, TableLayout layout,
                            const BadPointerWord &bad) {
    // Each pointer word takes two bytes and items count from 0, so the word of item 5 is 10 bytes
    // past pointersOffset().
    return file::quotedPath(image) + ": item " + std::to_string(bad.item) + ": pointer word " +
           text::hexNumber(bad.word, 4) + " at offset " +
           text::hexNumber(layout.pointersOffset() + 2 * bad.item, 6) + " is none of the words of the " +
           std::to_string(kTypeCount) + " item types";
}

ItemTable readTables(const std::filesystem::path &path, TableLayout layout, std::uint64_t *imageSize) {
    const file::ReadOnlyFile file(path);
    // Set before the tables are read, so the caller has the size even if readRanges then throws.
    // It's taken from the same open file as the tables.
    if (imageSize) *imageSize = file.size();
    return readRanges(file, layout);
}

TableWriter::TableWriter(const std::filesystem::path &path, TableLayout layout)
    : m_file(path), m_layout(layout) {
    // Locked before the read, so that the bytes read are the ones replaced
    // by any writer that locks as well.
    m_file.lockForWriting();
    // Read in the body and not in the initializer list, because the lock must come first.
    m_onDisk = readRanges(m_file, layout);
}

// Compares with what the constructor read under the lock; the file isn't read again.
bool TableWriter::holds(const ItemTable &table) const {
    return table.ItemNames == m_onDisk.ItemNames && table.ItemTypePointers == m_onDisk.ItemTypePointers;
}

// Nothing returned means no sign of another image. Otherwise the text is a clause for the caller's
// sentence, and only the first bad word is named.
std::optional<std::string> TableWriter::otherImage(std::uint64_t openedSize) const {
    if (m_file.size() != openedSize)
        return "its size changed from " + grouped(openedSize) + " to " + grouped(m_file.size()) + " bytes";
    if (const auto bad = findBadPointerWords(m_onDisk); !bad.empty())
        return "the type word of item " + std::to_string(bad.front().item) + " is now " +
               text::hexNumber(bad.front().word, 4) + ", none of the " + std::to_string(kTypeCount) +
               " item types";
    return std::nullopt;
}

void TableWriter::write(const ItemTable &table) {
    const Ranges now = rangesOf(table);
    const Ranges before = rangesOf(m_onDisk);
    // The runs only view the arrays in `now` and `before`, so both must live until replaceInPlace
    // returns.
    const file::Replacement runs[] = {
        {m_layout.namesOffset(), std::as_bytes(std::span(now.names)), std::as_bytes(std::span(before.names)),
         "the names"},
        {m_layout.pointersOffset(), std::as_bytes(std::span(now.words)),
         std::as_bytes(std::span(before.words)), "the type words"},
    };
    file::replaceInPlace(m_file, runs);
}

void writeTables(const std::filesystem::path &path, const ItemTable &table, TableLayout layout) {
    // The temporary writer lives to the end of this statement, so its file stays open through the
    // write. Neither holds() nor otherImage() is asked here; a caller who needs them must use a
    // TableWriter directly.
    TableWriter(path, layout).write(table);
}

} // namespace rq::rom
