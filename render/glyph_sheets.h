// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace rq::render {

inline constexpr auto kTextSheetResource = ":/bitmaps/101.bmp";
inline constexpr auto kSymbolSheetResource = ":/bitmaps/102.bmp";

struct GlyphSheets {
    QImage imgText; // 768x8, codes 160..255
    QImage imgSymb; // 128x8, codes 32..47
};

// Both sheets from the embedded bitmaps, in Format_RGB32 so that drawing
// never converts. Throws std::runtime_error naming the resource when one
// cannot be read, which only a broken build can cause.
[[nodiscard]] GlyphSheets loadGlyphSheets();

} // namespace rq::render
