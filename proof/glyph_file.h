// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A team's redrawn glyphs, for the proof sheet and the editor to draw names
// as the team's image shows them. Two forms: the text form of the program's
// own artwork (res/glyphs: a line with the code in hex and a label, then 8
// rows of 8 pixels in the four inks . W K G), or a PNG sheet of 8x8 cells,
// 16 to a row in code order from code 00, as tile editors export a font.
// A PNG's pixels are read by brightness: each becomes the ink nearest to it
// in brightness (black, teal, grey, white), and a sheet of more than four
// colours is refused. Every cell of a PNG sheet is a glyph the team gives.

#include "text/glyph_art.h"
#include "text/name_code.h"

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace rq::proof {

struct TeamGlyphs {
    std::map<text::NameCode, text::CellPixels> cells;

    [[nodiscard]] bool redraws(text::NameCode code) const { return cells.contains(code); }
    // The pixels `code` is drawn with: the team's glyph, or the stock one (glyphPixels).
    [[nodiscard]] const text::CellPixels &pixels(text::NameCode code) const;
};

// A glyph file that cannot be read; what() is "FILE: reason" or "FILE:LINE: reason".
class GlyphFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The glyphs in `bytes`, a PNG sheet (by its signature) or the text form;
// `name` names the file in messages.
[[nodiscard]] TeamGlyphs readGlyphFile(std::span<const std::uint8_t> bytes, const std::string &name);

// The stock art of `codes` in the text form, each under its header line
// (the code in hex, its text as label): a starting point for an artist,
// which readGlyphFile reads back.
[[nodiscard]] std::string stockArtText(std::span<const text::NameCode> codes);

// The codes `operands` name, each two hexadecimal digits (F5) or a range
// (F0-FD); with none, every code that has a glyph. Throws GlyphFileError
// naming the first operand that is no code.
[[nodiscard]] std::vector<text::NameCode> codesNamed(std::span<const std::string> operands);

} // namespace rq::proof
