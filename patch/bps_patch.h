// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// BPS: "BPS1", the source, target and metadata sizes as variable-length
// numbers, copy and literal actions, then the CRC-32 of the source, of the
// target and of the patch itself, so that it refuses the wrong source.

#include "patch/bps_encoder.h"
#include "patch/bps_format.h"
#include "patch/patch_outcome.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rq::patch {

inline constexpr std::string_view kBpsMagic = bps::kMagic;

// The target, behind a copy of `kept` (bytes the patch does not see, such as
// a copier header kept in front of the image it was applied to). A target
// declared larger than `maxTarget` bytes is refused before anything is made.
[[nodiscard]] PatchOutcome applyBps(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> source,
                                    std::span<const std::uint8_t> kept = {},
                                    std::uint64_t maxTarget = kMaxPatchedSize);

// The source a patch was made for, as its header and footer give it:
// nothing for a file too short or too damaged to say.
struct BpsSource {
    std::uint64_t size;
    std::uint32_t crc;
};
[[nodiscard]] std::optional<BpsSource> bpsSource(std::span<const std::uint8_t> patch);

// Nothing when applyBps(patch, source) gives exactly `target`, found by the
// same reading with each byte it would write compared with the target's in
// place of a copy; `checksums` are the CRC-32s of `source` and `target`.
[[nodiscard]] std::optional<PatchError> checkBps(std::span<const std::uint8_t> patch,
                                                 std::span<const std::uint8_t> source,
                                                 std::span<const std::uint8_t> target,
                                                 const BpsChecksums &checksums);

} // namespace rq::patch
