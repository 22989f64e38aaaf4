// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// What the patch writers and appliers give back: the bytes made or the
// reason there are none, the size limit and the magic-number test they
// share.

#include "patch/patch_error.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rq::patch {

// What a patch may make when the caller names no limit: the largest size
// BPS can declare that a program can still hold.
inline constexpr std::uint64_t kMaxPatchedSize = std::uint64_t{1} << 32;

// The bytes made (a patch, or a patched file), or why there are none.
using PatchOutcome = std::variant<std::vector<std::uint8_t>, PatchError>;

// Whether `bytes` start with a format's magic (kIpsMagic, kBpsMagic).
[[nodiscard]] inline bool startsWithMagic(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

} // namespace rq::patch
