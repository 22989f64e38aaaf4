// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The build tool's writer of the glyph sheets' 4-bit Windows bitmaps.

#include "glyph_art.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rq::glyphs {

// A Windows bitmap of the cells side by side: BITMAPINFOHEADER, BI_RGB,
// 4 bits per pixel, the standard 16-colour palette.
[[nodiscard]] std::vector<std::uint8_t> encodeSheetBmp(const std::vector<CellPixels> &cells);

// Throws ArtError naming the path when the file cannot be written.
void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes);

} // namespace rq::glyphs
