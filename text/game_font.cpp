// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/game_font.h"

#include <string_view>

namespace rq::text {

namespace art {
// In the source made from the artwork files (game_font_art.cpp.in).
extern const std::string_view kTextSheet;
extern const std::string_view kSymbolSheet;
} // namespace art

namespace {

using Font = std::array<CellPixels, 256>;

// A cell the build's own artwork lacks is a broken build; the tests and the
// bitmaps made from the same files catch it before a user can.
Font readFont() {
    const ArtFile text = parseArt(art::kTextSheet, "res/glyphs/text_sheet.txt");
    const ArtFile symbols = parseArt(art::kSymbolSheet, "res/glyphs/symbol_sheet.txt");
    Font font{};
    for (int code = 0; code < 256; ++code) {
        const GlyphCell glyph = glyphCellFor(static_cast<NameCode>(code));
        const ArtFile &sheet = glyph.sheet == Sheet::Symbol ? symbols : text;
        const auto cell = sheet.cells.find(codeOfCell(glyph));
        if (cell == sheet.cells.end())
            throw ArtError(sheet.path + ": no cell for code " + std::to_string(codeOfCell(glyph)));
        font[static_cast<std::size_t>(code)] = cell->second.pixels;
    }
    return font;
}

} // namespace

const CellPixels &glyphPixels(NameCode code) {
    static const Font font = readFont();
    return font[code];
}

} // namespace rq::text
