// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The glyph artwork files for the build-time tools: reading one, the cells of
// a sheet, the house drop shadow, and writing the artwork back. The format
// itself is read by text/glyph_art.h.

#include "text/glyph_art.h"

#include <string>
#include <vector>

namespace rq::glyphs {

inline constexpr int kCellSize = text::kGlyphSize;

using text::ArtCell;
using text::ArtError;
using text::ArtFile;
using text::CellPixels;
using text::Ink;
using text::kBlack;
using text::kGrey;
using text::kTeal;
using text::kWhite;

[[nodiscard]] ArtFile readArt(const std::string &path);

// The cells for codes first .. first + count - 1, in order; throws ArtError
// when one is missing or the file holds a code outside that range.
[[nodiscard]] std::vector<CellPixels> sheetCells(const ArtFile &art, int first, int count);

// The drop shadow of the house style, derived from the white body: black right
// of and below white, grey where two shadow runs meet at a corner. Only
// teal pixels change, so hand-drawn pixels stay.
[[nodiscard]] CellPixels withShadow(const CellPixels &body);

[[nodiscard]] bool hasShading(const CellPixels &pixels);

[[nodiscard]] std::string formatArt(const ArtFile &art);

} // namespace rq::glyphs
