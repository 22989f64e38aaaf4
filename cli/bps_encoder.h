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

namespace rq::cli {

[[nodiscard]] std::vector<std::uint8_t> makeBps(std::span<const std::uint8_t> source,
                                                std::span<const std::uint8_t> target);

} // namespace rq::cli
