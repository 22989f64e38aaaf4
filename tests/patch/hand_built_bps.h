// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A BPS patch written by hand, action by action: every number below 128 is
// one byte with its top bit set. The header's sizes and the three CRC-32s
// are added around the actions.

#include "patch/crc32.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rq::testing {

inline std::vector<std::uint8_t> handBuiltBps(std::string_view source, std::string_view target,
                                              const std::vector<std::uint8_t> &actions) {
    auto bytesOf = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::vector<std::uint8_t> patch = bytesOf("BPS1");
    patch.push_back(static_cast<std::uint8_t>(0x80 | source.size()));
    patch.push_back(static_cast<std::uint8_t>(0x80 | target.size()));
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
