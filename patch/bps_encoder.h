// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The BPS writer. Unchanged bytes are one SourceRead; within changed
// stretches each position takes the cheapest of a literal, a SourceCopy
// (data that moved) or a TargetCopy (a repeat of what was already written,
// which with an overlap encodes a run), so that a BPS patch is never much
// larger than the IPS of the same change.

#include <cstdint>
#include <span>
#include <vector>

namespace rq::patch {

// The CRC-32s of the two files, which a patch records.
struct BpsChecksums {
    std::uint32_t source = 0;
    std::uint32_t target = 0;
};

// `checksums`, when given, receives the CRC-32s the patch records.
[[nodiscard]] std::vector<std::uint8_t> makeBps(std::span<const std::uint8_t> source,
                                                std::span<const std::uint8_t> target,
                                                BpsChecksums *checksums = nullptr);

} // namespace rq::patch
