// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The pieces of the BPS format that its writer and its reader share.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rq::patch::bps {

inline constexpr std::string_view kMagic = "BPS1";
inline constexpr std::size_t kFooterSize = 12; // CRC-32 of the source, of the target, of the patch

// An action is a number: ((length - 1) << 2) | kind. The copies then carry
// their offset's move: (distance << 1) | 1 when it goes backwards.
enum Action : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

} // namespace rq::patch::bps
