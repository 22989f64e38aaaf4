// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// IPS: "PATCH", records of a 24-bit big-endian offset and a 16-bit size
// (size 0: a run of one byte), "EOF". A record never starts at 0x454F46,
// whose three bytes would read as the end marker.

#include "patch/patch_outcome.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rq::patch {

inline constexpr std::string_view kIpsMagic = "PATCH";
inline constexpr std::uint32_t kIpsEofOffset = 0x454F46;
inline constexpr std::uint64_t kIpsMaxFileSize = 0x1000000; // offsets have 24 bits

// Files of any sizes within 24-bit offsets: records write past the source's
// end for a longer target (the last byte always, since what they skip
// there reads as zeros), and a shorter one is the size after the end
// marker, which cuts the result. Refuses a target beyond 24-bit offsets.
[[nodiscard]] PatchOutcome makeIps(std::span<const std::uint8_t> source,
                                   std::span<const std::uint8_t> target);
// A record that ends beyond `maxTarget` bytes is refused before anything is
// made. A truncation record after the end marker is a maximum size: it cuts
// a longer result, never lengthens one.
[[nodiscard]] PatchOutcome applyIps(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> source,
                                    std::uint64_t maxTarget = kMaxPatchedSize);
// Nothing when applyIps(patch, source) gives exactly `target`, found
// without making that copy: each record against the target where it
// writes, the source against the target between them. Stricter than
// applyIps with records out of order: every record must hold the target's
// bytes, and so must the source before a record wherever no earlier record
// wrote, even if a later one writes there (makeIps writes its records in
// order, each with the target's bytes).
// Where the records write, in their order: an IPS patch says nothing of
// the file it was made for but its offsets. Nothing for a patch applyIps
// refuses.
struct WrittenRange {
    std::size_t offset;
    std::size_t length;
};
[[nodiscard]] std::optional<std::vector<WrittenRange>> ipsRecordRanges(std::span<const std::uint8_t> patch);
[[nodiscard]] std::optional<PatchError> checkIps(std::span<const std::uint8_t> patch,
                                                 std::span<const std::uint8_t> source,
                                                 std::span<const std::uint8_t> target);

} // namespace rq::patch
