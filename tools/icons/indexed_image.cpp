// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "indexed_image.h"

#include <QHash>

namespace rq::icons {

// Converts between full-colour QImages and palette-indexed pictures. toIndexed scans the picture
// twice, first for transparency and then to number the colours, and gives up at the first
// half-transparent pixel or surplus colour. toQImage goes the other way, copying the indexes
// unchanged beside a padded palette.
std::optional<IndexedImage> toIndexed(const QImage &source, int maxColours) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.reserve(qsizetype(out.width) * out.height);

    QHash<QRgb, uchar> indexOf;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                out.transparent = true;
                break;
            }
        }
    }
    // Index 0 is taken before the numbering pass, since an opaque pixel may come ahead of the
    // first transparent one and would otherwise claim it.
    if (out.transparent) {
        out.palette.append(qRgba(0, 0, 0, 0));
        indexOf.insert(qRgba(0, 0, 0, 0), 0);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb colour = image.pixel(x, y);
            if (qAlpha(colour) == 0)
                colour = qRgba(0, 0, 0, 0);
            else if (qAlpha(colour) != 255)
                return std::nullopt; // no partial transparency in these formats
            auto it = indexOf.constFind(colour);
            if (it == indexOf.cend()) {
                // With a limit of 256 the last new colour gets index 255, the highest a uchar
                // holds; a larger limit would let index 256 wrap to 0.
                if (out.palette.size() >= maxColours) return std::nullopt;
                it = indexOf.insert(colour, uchar(out.palette.size()));
                out.palette.append(colour);
            }
            out.pixels.append(*it);
        }
    }
    return out;
}

QImage toQImage(const IndexedImage &image) {
    QImage out(image.width, image.height, QImage::Format_Indexed8);
    QList<QRgb> table = image.palette;
    while (table.size() < 256)
        table.append(qRgb(0, 0, 0));
    out.setColorTable(table);
    for (int y = 0; y < image.height; ++y) {
        // QImage aligns each row to four bytes while the pixel list is packed, so rows are copied
        // one at a time.
        uchar *line = out.scanLine(y);
        for (int x = 0; x < image.width; ++x)
            line[x] = image.at(x, y);
    }
    return out;
}

} // namespace rq::icons
