// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Which glyph each name code is drawn with. No toolkit types: the build-time
// tools use it as well as the canvas.

#include "text/name_code.h"

namespace rq::render {

enum class Sheet { Text, Symbol };

struct GlyphCell {
    Sheet sheet;
    int cell;
    friend constexpr bool operator==(const GlyphCell &, const GlyphCell &) = default;
};

inline constexpr int kGlyphSize = 8;
inline constexpr int kTextSheetCells = 96;
inline constexpr int kSymbolSheetCells = 16;
inline constexpr int kFirstTextCode = 160;
inline constexpr int kBlankCell = 95;

[[nodiscard]] constexpr GlyphCell glyphCellFor(text::NameCode code) {
    if (code >= text::kFirstSymbol && code < text::kFirstSymbol + kSymbolSheetCells)
        return {Sheet::Symbol, code - text::kFirstSymbol};
    if (code >= kFirstTextCode) return {Sheet::Text, code - kFirstTextCode};
    return {Sheet::Text, kBlankCell};
}

} // namespace rq::render
