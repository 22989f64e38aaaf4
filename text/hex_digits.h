// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Hexadecimal digits as the program writes and reads them everywhere: capital
// letters when written, either case when read.

#include <cstdint>
#include <string>
#include <string_view>

namespace rq::text {

inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The digit for the low four bits of `value`.
[[nodiscard]] constexpr char hexDigit(unsigned value) { return kHexDigits[value & 0xF]; }

// The value of one digit, 0 to 15, or -1 for a character that is none.
[[nodiscard]] constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The low `digits` digits of `value`, zero-filled: hexDigits(0x2F, 4) is "002F".
[[nodiscard]] std::string hexDigits(std::uint64_t value, int digits);

// "0x" and the low `digits` digits, as offsets and words are shown: "0x00B4F5".
[[nodiscard]] std::string hexNumber(std::uint64_t value, int digits);

} // namespace rq::text
