// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Synthetic glyph sheets whose every pixel has a colour of its own, so that
// each canvas pixel tells which sheet, cell and pixel it came from.

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QRect>

#include "text/name_code.h"

#include <initializer_list>
#include <span>

namespace rq::render::testing {

enum class SheetId { Text, Symbol };

[[nodiscard]] inline QRgb markOf(SheetId sheet, int cell, int u, int v) {
    return qRgb((sheet == SheetId::Symbol ? 128 : 0) + cell, u * 16 + v, 0x5A);
}

[[nodiscard]] inline QImage syntheticSheet(SheetId sheet, int cells) {
    QImage image(cells * 8, 8, QImage::Format_RGB32);
    for (int k = 0; k < cells; ++k) {
        for (int v = 0; v < 8; ++v) {
            for (int u = 0; u < 8; ++u)
                image.setPixel(8 * k + u, v, markOf(sheet, k, u, v));
        }
    }
    return image;
}

// The whole 16x16 block at column x shows sheet cell `cell` doubled.
[[nodiscard]] inline bool showsCell(const QImage &canvas, int x, SheetId sheet, int cell) {
    for (int y = 0; y < 16; ++y) {
        for (int dx = 0; dx < 16; ++dx) {
            if (canvas.pixel(x + dx, y) != markOf(sheet, cell, dx / 2, y / 2)) return false;
        }
    }
    return true;
}

[[nodiscard]] inline int pixelsOutside(const QImage &canvas, QRect drawn, QRgb background) {
    int changed = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            changed += !drawn.contains(x, y) && canvas.pixel(x, y) != background;
    }
    return changed;
}

// A run of codes held in a QByteArray, as Paint_Text takes it.
[[nodiscard]] inline std::span<const text::NameCode> codes(const QByteArray &run) {
    return text::codesOf({run.constData(), static_cast<std::size_t>(run.size())});
}

[[nodiscard]] inline QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray out;
    for (const int code : codes)
        out.append(static_cast<char>(code));
    return out;
}

} // namespace rq::render::testing

Q_DECLARE_METATYPE(rq::render::testing::SheetId)
