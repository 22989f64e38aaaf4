// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The glyph artwork as kept in res/glyphs: one 8x8 grid of palette letters per
// cell, each under a header line giving the cell's code in hexadecimal.

#include "text/glyph_cell.h"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rq::glyphs {

inline constexpr int kCellSize = text::kGlyphSize;

// Palette entries of the standard 16-colour palette that the artwork uses.
enum Ink : std::uint8_t { kBlack = 0, kTeal = 6, kGrey = 8, kWhite = 15 };

using CellPixels = std::array<std::array<std::uint8_t, kCellSize>, kCellSize>;

struct ArtCell {
    int code = 0;
    std::string label; // the rest of the header line, for the reader
    int line = 0;      // line of the header, for messages
    CellPixels pixels{};
};

// Malformed artwork; what() names the file and the line.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArtFile {
    std::string path;
    std::vector<std::string> preamble; // comment lines before the first cell
    std::map<int, ArtCell> cells;      // by code
};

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
