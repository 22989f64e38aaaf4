// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/glyph_sheets.h"

#include <QFile>
#include <QImageReader>

#include <utility>

namespace rq::render {
namespace {

QImage sheetOrEmpty(const QString &path) {
    GlyphSheetRead read = readGlyphSheet(path);
    if (const auto *error = std::get_if<GlyphSheetError>(&read)) {
        qWarning("%s", qUtf8Printable(error->message()));
        return QImage();
    }
    return std::get<QImage>(std::move(read));
}

} // namespace

QString GlyphSheetError::message() const {
    return QStringLiteral("cannot read the glyph sheet %1: %2").arg(path, reason);
}

GlyphSheetRead readGlyphSheet(const QString &path) {
    // Opened here, as the string table is, so that a file that cannot be
    // opened gets the system's reason rather than the reader's guess.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return GlyphSheetError{path, file.errorString()};
    QImageReader reader(&file, "bmp");
    QImage image = reader.read();
    if (image.isNull()) return GlyphSheetError{path, reader.errorString()};
    return image.convertToFormat(QImage::Format_RGB32);
}

GlyphSheets loadGlyphSheets(const QString &textPath, const QString &symbolPath) {
    // Text sheet first, then the symbols: a braced list is evaluated in order.
    return {sheetOrEmpty(textPath), sheetOrEmpty(symbolPath)};
}

} // namespace rq::render
