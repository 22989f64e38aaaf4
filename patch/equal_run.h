// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// How long two byte ranges stay equal, compared a word at a time: the
// inner loop of the patch writers.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace rq::patch {

// How many of the first `limit` bytes at `a` and at `b` are the same, eight
// compared at a time.
[[nodiscard]] inline std::size_t commonPrefix(const std::uint8_t *a, const std::uint8_t *b,
                                              std::size_t limit) {
    std::size_t length = 0;
    for (; length + 8 <= limit; length += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + length, sizeof x);
        std::memcpy(&y, b + length, sizeof y);
        if (x != y) {
            const std::uint64_t differ = x ^ y;
            const int equalBits = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                             : std::countl_zero(differ);
            return length + static_cast<std::size_t>(equalBits) / 8;
        }
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

// How many bytes from `at` on are the same in `a` and `b` (up to the end of
// the shorter). Between changes the run is mostly a few bytes, so the first
// ones are compared word by word; most of an image a patch is made for is
// unchanged, and that is skipped a page, then a cache line at a time.
[[nodiscard]] inline std::size_t equalRun(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                          std::size_t at) {
    const std::size_t limit = std::min(a.size(), b.size());
    if (at >= limit) return 0;
    constexpr std::size_t kHead = 64;
    const std::size_t head = std::min(limit - at, kHead);
    std::size_t end = at + commonPrefix(a.data() + at, b.data() + at, head);
    if (end < at + head) return end - at;
    for (const std::size_t block : {std::size_t{4096}, std::size_t{64}})
        while (end + block <= limit && std::memcmp(&a[end], &b[end], block) == 0)
            end += block;
    return end - at + commonPrefix(a.data() + end, b.data() + end, limit - end);
}

} // namespace rq::patch
