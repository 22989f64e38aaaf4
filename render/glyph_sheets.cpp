// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/glyph_sheets.h"

#include <QImageReader>

#include <stdexcept>

namespace rq::render {
namespace {

QImage loadGlyphSheet(const QString &resourcePath) {
    QImageReader reader(resourcePath, "bmp");
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("cannot read the glyph sheet " + resourcePath.toStdString() + ": " +
                                 reader.errorString().toStdString());
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

GlyphSheets loadGlyphSheets() {
    // Text sheet first, then the symbols: a braced list is evaluated in order.
    return {loadGlyphSheet(QString::fromLatin1(kTextSheetResource)),
            loadGlyphSheet(QString::fromLatin1(kSymbolSheetResource))};
}

} // namespace rq::render
