// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace rq::cli {

// "0x" and `digits` capital hexadecimal digits, as offsets and words are shown.
[[nodiscard]] inline std::string hexNumber(std::uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k, value >>= 4)
        text[static_cast<std::size_t>(k)] = kDigits[value & 0xF];
    return "0x" + text;
}

} // namespace rq::cli
