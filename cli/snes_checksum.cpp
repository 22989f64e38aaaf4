// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/snes_checksum.h"

#include <bit>
#include <numeric>

namespace rq::cli {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint64_t plainSum(Bytes bytes) { return std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0}); }

// The largest power of two not above the size is summed as it is; the rest
// is summed the same way and counted as often as it repeats to fill the same
// size again.
std::uint64_t mirroredSum(Bytes bytes) {
    if (bytes.empty())
        return 0;
    const std::uint64_t whole = std::bit_floor(bytes.size());
    const std::uint64_t first = plainSum(bytes.first(whole));
    if (whole == bytes.size())
        return first;
    const Bytes rest = bytes.subspan(whole);
    std::uint64_t restSum = mirroredSum(rest);
    for (std::uint64_t length = rest.size(); length < whole; length *= 2)
        restSum *= 2;
    return first + restSum;
}

std::uint16_t word(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

HeaderChecksum storedChecksum(Bytes image) {
    return {word(image, kComplementOffset), word(image, kComplementOffset + 2)};
}

HeaderChecksum computeChecksum(Bytes image) {
    // A complement and checksum that match always add up to 0xFF + 0xFF over
    // their four bytes, so the stored words are replaced by that sum.
    std::uint64_t stored = 0;
    for (std::size_t k = 0; k < 4; ++k)
        stored += image[kComplementOffset + k];
    const std::uint64_t sum = mirroredSum(image) - stored + 0x1FE;
    const auto checksum = static_cast<std::uint16_t>(sum & 0xFFFF);
    return {static_cast<std::uint16_t>(~checksum), checksum};
}

} // namespace rq::cli
