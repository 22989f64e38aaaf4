// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace rq::patch {

// How many bytes from `at` on are the same in `a` and `b` (up to the end of
// the shorter). Most of an image a patch is made for is unchanged: that is
// skipped a page, then a cache line at a time.
[[nodiscard]] inline std::size_t equalRun(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                          std::size_t at) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t end = at;
    for (const std::size_t block : {std::size_t{4096}, std::size_t{64}})
        while (end + block <= limit && std::memcmp(&a[end], &b[end], block) == 0)
            end += block;
    while (end < limit && a[end] == b[end])
        ++end;
    return end - at;
}

} // namespace rq::patch
