// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// IPS: "PATCH", records of a 24-bit big-endian offset and a 16-bit size
// (size 0: a run of one byte), "EOF". A record never starts at 0x454F46,
// whose three bytes would read as the end marker.

#include "cli/patch_outcome.h"

#include <cstdint>
#include <span>

namespace rq::cli {

inline constexpr std::uint32_t kIpsEofOffset = 0x454F46;
inline constexpr std::uint64_t kIpsMaxFileSize = 0x1000000; // offsets have 24 bits

// Refuses files of unequal size (IPS cannot shrink a file reliably) and
// files beyond 24-bit offsets.
[[nodiscard]] PatchOutcome makeIps(std::span<const std::uint8_t> source,
                                   std::span<const std::uint8_t> target);
[[nodiscard]] PatchOutcome applyIps(std::span<const std::uint8_t> patch,
                                    std::span<const std::uint8_t> source);

} // namespace rq::cli
