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
#include <string_view>
#include <vector>

namespace rq::text {

using CellPixels = std::array<std::array<std::uint8_t, kGlyphSize>, kGlyphSize>;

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

// The artwork in `text`; `path` names it in messages.
[[nodiscard]] ArtFile parseArt(std::string_view text, const std::string &path);

} // namespace rq::text
