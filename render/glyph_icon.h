// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The symbol menu's icons: each glyph drawn in whole pixels at any size.

#include "text/name_code.h"

#include <QIcon>
#include <QImage>

namespace rq::render {

// The glyph the canvas draws for `code`, from the same two sheets, as an
// icon. At every size and device pixel ratio each glyph pixel becomes a
// square of whole device pixels (the largest whole factor that fits,
// nearest neighbour), centred on a transparent ground of the size asked.
[[nodiscard]] QIcon glyphIcon(const QImage &imgText, const QImage &imgSymb, text::NameCode code);
// The same of cell `cell` of one sheet (a team's, whose cell n draws code n).
[[nodiscard]] QIcon glyphIcon(const QImage &sheet, int cell);

} // namespace rq::render
