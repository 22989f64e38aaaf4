// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

namespace rq::cli {

// CRC-32 as the patch formats use it (reflected 0xEDB88320), computed by zlib.
[[nodiscard]] std::uint32_t crc32(std::span<const std::uint8_t> bytes);

} // namespace rq::cli
