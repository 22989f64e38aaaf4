// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/glyph_icon.h"

#include "text/glyph_cell.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace rq::render {
namespace {

using text::kGlyphSize;

// Any pixmap scaled by QIcon's own engine is smoothed at sizes that are not
// whole multiples; this one draws every size itself.
class GlyphIconEngine final : public QIconEngine {
public:
    explicit GlyphIconEngine(QImage glyph) : m_glyph(std::move(glyph)) {}

    QIconEngine *clone() const override { return new GlyphIconEngine(m_glyph); }
    QString key() const override { return QStringLiteral("rq-glyph"); }

    // QIcon asks for the size in device pixels and sets the pixmap's device
    // pixel ratio from what it gets.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        const int factor = std::max(1, std::min(size.width(), size.height()) / kGlyphSize);
        const int side = factor * kGlyphSize;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side),
                              m_glyph);
        }
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        if (mode != QIcon::Normal && mode != QIcon::Active) {
            // Disabled and selected looks are the style's, as for any icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
        shown.setDevicePixelRatio(scale);
        painter->drawPixmap(rect.topLeft(), shown);
    }

private:
    QImage m_glyph;
};

} // namespace

QIcon glyphIcon(const QImage &imgText, const QImage &imgSymb, text::NameCode code) {
    const text::GlyphCell cell = text::glyphCellFor(code);
    return glyphIcon(cell.sheet == text::Sheet::Symbol ? imgSymb : imgText, cell.cell);
}

QIcon glyphIcon(const QImage &sheet, int cell) {
    // Outside the sheet reads as black, as on the canvas.
    return QIcon(new GlyphIconEngine(sheet.copy(cell * kGlyphSize, 0, kGlyphSize, kGlyphSize)));
}

} // namespace rq::render
