// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rq::patch {

// What a patch may make when the caller names no limit: the largest size
// BPS can declare that a program can still hold.
inline constexpr std::uint64_t kMaxPatchedSize = std::uint64_t{1} << 32;

struct PatchError {
    std::string reason;
};

// The bytes made (a patch, or a patched file), or why there are none.
using PatchOutcome = std::variant<std::vector<std::uint8_t>, PatchError>;

} // namespace rq::patch
