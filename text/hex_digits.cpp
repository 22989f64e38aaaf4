// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/hex_digits.h"

namespace rq::text {

std::string hexDigits(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k, value >>= 4)
        text[static_cast<std::size_t>(k)] = hexDigit(static_cast<unsigned>(value));
    return text;
}

std::string hexNumber(std::uint64_t value, int digits) { return "0x" + hexDigits(value, digits); }

} // namespace rq::text
