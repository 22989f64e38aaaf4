// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Which glyph each name code is drawn with, the size of a glyph and of a
// canvas cell, and the colours glyphs are drawn in. No toolkit types: the
// build-time tools and the proof sheet use it as well as the canvas.
// hasGlyph() says whether a code has a glyph at all.

#include "text/name_code.h"

#include <array>
#include <cstdint>

namespace rq::text {

enum class Sheet { Text, Symbol };

struct GlyphCell {
    Sheet sheet;
    int cell;
    friend constexpr bool operator==(const GlyphCell &, const GlyphCell &) = default;
};

// A glyph is 8x8 pixels in its sheet; the canvas draws it at double size,
// one 16x16 cell per code.
inline constexpr int kGlyphSize = 8;
inline constexpr int kCellScale = 2;
inline constexpr int kCellPixels = kGlyphSize * kCellScale;

inline constexpr int kTextSheetCells = 96;
inline constexpr int kFirstTextCode = 160;
inline constexpr int kBlankCell = 95;

// Whether the game draws the code with a glyph of its own: the icons and
// marks, and the text sheet's codes. Any other code is drawn as a blank,
// which the game cannot show as anything.
[[nodiscard]] constexpr bool hasGlyph(NameCode code) {
    return (code >= kFirstSymbol && code < kFirstSymbol + kSymbolCount) || code >= kFirstTextCode;
}

// Which codes a sheet holds: cell k draws code firstCode + k. The sheet tool
// draws each bitmap to this layout, and the canvas reads it back the same way.
struct SheetLayout {
    int firstCode;
    int cells;
};

[[nodiscard]] constexpr SheetLayout sheetLayout(Sheet sheet) {
    return sheet == Sheet::Symbol ? SheetLayout{kFirstSymbol, kSymbolCount}
                                  : SheetLayout{kFirstTextCode, kTextSheetCells};
}

// The colours of the glyph sheets: the standard 16-colour palette in the
// classic VGA/Windows order, which the sheets' bitmaps carry and the canvas
// shows, and the four entries the artwork draws with.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr std::array<Rgb, 16> kSheetPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

enum Ink : std::uint8_t { kBlack = 0, kTeal = 6, kGrey = 8, kWhite = 15 };

[[nodiscard]] constexpr GlyphCell glyphCellFor(NameCode code) {
    if (!hasGlyph(code)) return {Sheet::Text, kBlankCell};
    if (code < kFirstTextCode) return {Sheet::Symbol, code - kFirstSymbol};
    return {Sheet::Text, code - kFirstTextCode};
}

// The code whose glyph sits in a sheet's cell.
[[nodiscard]] constexpr int codeOfCell(GlyphCell glyph) {
    return (glyph.sheet == Sheet::Symbol ? kFirstSymbol : kFirstTextCode) + glyph.cell;
}

} // namespace rq::text
