// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A frame drawn as filled strips, sharp at any scale factor.

#include <QColor>
#include <QPainter>
#include <QRect>

namespace rq::render {

// A rectangular ring `thickness` pixels wide along the inside of `rect`, as
// four filled strips rather than a stroked pen: a pen is centred on its path
// and would smear over half pixels at fractional scale factors.
inline void fillPixelFrame(QPainter &painter, const QRect &rect, int thickness, const QColor &colour) {
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(rect.x(), rect.y(), w, thickness, colour);
    painter.fillRect(rect.x(), rect.y() + h - thickness, w, thickness, colour);
    painter.fillRect(rect.x(), rect.y() + thickness, thickness, h - 2 * thickness, colour);
    painter.fillRect(rect.x() + w - thickness, rect.y() + thickness, thickness, h - 2 * thickness, colour);
}

} // namespace rq::render
