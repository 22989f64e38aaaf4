// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A BPS patch written by hand, action by action: every number below 128 is
// one byte with its top bit set. The header's sizes and the three CRC-32s
// are added around the actions.

#include "patch/crc32.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rq::testing {

// A number of any size as the format writes it: seven bits a byte, the
// last one marked, each continuation counting one more.
inline void putBpsNumber(std::vector<std::uint8_t> &bytes, std::uint64_t value) {
    while (true) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            bytes.push_back(0x80 | low);
            return;
        }
        bytes.push_back(low);
        --value;
    }
}

// `declaredTarget`, when given, is the target size the header claims.
inline std::vector<std::uint8_t> handBuiltBps(std::string_view source, std::string_view target,
                                              const std::vector<std::uint8_t> &actions,
                                              std::optional<std::uint64_t> declaredTarget = {}) {
    auto bytesOf = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::vector<std::uint8_t> patch = bytesOf("BPS1");
    putBpsNumber(patch, source.size());
    putBpsNumber(patch, declaredTarget.value_or(target.size()));
    patch.push_back(0x80); // no metadata
    patch.insert(patch.end(), actions.begin(), actions.end());
    auto putWord = [&patch](std::uint32_t word) {
        for (int k = 0; k < 4; ++k)
            patch.push_back(static_cast<std::uint8_t>(word >> (8 * k)));
    };
    putWord(patch::crc32(bytesOf(source)));
    putWord(patch::crc32(bytesOf(target)));
    putWord(patch::crc32(patch));
    return patch;
}

} // namespace rq::testing
