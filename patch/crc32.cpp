// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace rq::patch {
namespace {

constexpr std::size_t kBlock = 4096;

// The CRC-32 of `length` zero bytes, for lengths up to one block.
std::uint32_t zerosCrc(std::size_t length) {
    static const std::array<std::uint8_t, kBlock> zeros{};
    return static_cast<std::uint32_t>(::crc32_z(0, zeros.data(), length));
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(::crc32_z(0, bytes.data(), bytes.size()));
}

std::uint32_t crc32Change(std::span<const std::uint8_t> original, std::span<const std::uint8_t> edited) {
    if (const auto change = crc32ChangeOfFewBlocks(original, edited)) return *change;
    return crc32(original) ^ crc32(edited);
}

std::optional<std::uint32_t> crc32ChangeOfFewBlocks(std::span<const std::uint8_t> original,
                                                    std::span<const std::uint8_t> edited) {
    if (original.size() != edited.size()) return std::nullopt;
    const std::size_t size = edited.size();
    std::uint32_t change = 0;
    std::size_t differing = 0;
    std::array<std::uint8_t, kBlock> difference{};
    for (std::size_t at = 0; at < size; at += kBlock) {
        const std::size_t length = std::min(kBlock, size - at);
        if (std::memcmp(original.data() + at, edited.data() + at, length) == 0) continue;
        // Past a quarter of the blocks, summing `edited` whole is cheaper.
        if (++differing > size / kBlock / 4 + 1) return std::nullopt;
        for (std::size_t k = 0; k < length; ++k)
            difference[k] = original[at + k] ^ edited[at + k];
        // This block's share: its bytes' own part of the CRC (without what
        // the length alone contributes), carried through the bytes after it.
        const auto own =
            static_cast<std::uint32_t>(::crc32_z(0, difference.data(), length)) ^ zerosCrc(length);
        const auto after = static_cast<z_off_t>(size - at - length);
        change ^= static_cast<std::uint32_t>(::crc32_combine(own, 0, after));
    }
    return change;
}

} // namespace rq::patch
