// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// CRC-32 for the patch formats (zlib's), and the CRC of an edited file
// computed from its original's and the blocks that differ.

#include <cstdint>
#include <optional>
#include <span>

namespace rq::patch {

// CRC-32 as the patch formats use it (reflected 0xEDB88320), computed by zlib.
[[nodiscard]] std::uint32_t crc32(std::span<const std::uint8_t> bytes);

// The CRC-32 of `edited` from that of `original` without reading all of
// `edited` again: crc32(edited) == crc32(original) ^ crc32Change(original,
// edited). CRC-32 is affine in the bytes of a message of a given length, so
// the change is the CRC of the XOR of the two, less that of as many zeros,
// and only the blocks that differ are summed (equal blocks cost a memcmp).
// For files of different sizes, or ones that differ nearly everywhere, it
// sums `edited` whole and returns crc32(original) ^ crc32(edited).
[[nodiscard]] std::uint32_t crc32Change(std::span<const std::uint8_t> original,
                                        std::span<const std::uint8_t> edited);
// The same change where it comes from a few blocks; nothing where the sizes
// differ or the files differ nearly everywhere, so that a caller who has
// crc32(original) already sums only `edited`.
[[nodiscard]] std::optional<std::uint32_t> crc32ChangeOfFewBlocks(std::span<const std::uint8_t> original,
                                                                  std::span<const std::uint8_t> edited);

} // namespace rq::patch
