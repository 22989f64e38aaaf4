// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Where an image keeps its two item tables, with or without a copier header.

#include "rom/item_table.h"

#include <cstdint>

namespace rq::rom {

// Where the tables are: `shift` bytes after their usual offsets
// (kCopierHeaderSize for an image with a copier header in front, 0 otherwise).
struct TableLayout {
    std::uint64_t shift = 0;

    [[nodiscard]] constexpr std::uint64_t namesOffset() const { return kNamesOffset + shift; }
    [[nodiscard]] constexpr std::uint64_t pointersOffset() const { return kPointersOffset + shift; }
    [[nodiscard]] constexpr std::uint64_t minimumSize() const { return kMinimumImageSize + shift; }

    // The layout a file of `size` bytes suggests: shifted when the size
    // suggests a copier header.
    [[nodiscard]] static constexpr TableLayout suggestedBy(std::uint64_t size) {
        return {suggestsCopierHeader(size) ? kCopierHeaderSize : 0};
    }
    [[nodiscard]] static constexpr TableLayout withHeader(bool header) {
        return {header ? kCopierHeaderSize : 0};
    }

    friend bool operator==(TableLayout, TableLayout) = default;
};

} // namespace rq::rom
