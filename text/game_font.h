// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The game's font without the toolkit: the glyph artwork of res/glyphs,
// compiled into the program when the build is configured, for drawing names
// where there are no glyph sheets as images (the proof sheet).
// The artwork is compiled in as text (game_font_art.cpp.in), so that a build
// without Qt, or a cross build, has it without running a tool.

#include "text/glyph_art.h"

namespace rq::text {

// The 8x8 palette entries of the cell that draws `code` (glyphCellFor):
// the pixels the canvas shows for it, at half size.
[[nodiscard]] const CellPixels &glyphPixels(NameCode code);

} // namespace rq::text
