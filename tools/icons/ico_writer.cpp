// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ico_writer.h"

namespace rq::icons {
namespace {

void put16(QByteArray &out, quint32 value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

[[nodiscard]] int padded(int bytes) { return (bytes + 3) & ~3; }

// BITMAPINFOHEADER, palette, colour rows and mask rows, both bottom row first.
// The bitmap is twice as high as the icon because the mask follows it.
[[nodiscard]] QByteArray bitmap(const IndexedImage &image) {
    const int colourRow = padded(image.width);
    const int maskRow = padded((image.width + 7) / 8);
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(image.width));
    put32(out, quint32(image.height * 2));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, quint32((colourRow + maskRow) * image.height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 0);
    for (int i = 0; i < 256; ++i) {
        // Transparent pixels must be black: the screen is ANDed with the
        // mask and then XORed with the colour.
        const QRgb colour = i < image.palette.size() && qAlpha(image.palette[i]) != 0 ? image.palette[i] : 0;
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }
    for (int y = image.height - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < image.width; ++x)
            row[x] = char(image.at(x, y));
        out.append(row);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < image.width; ++x) {
            if (image.transparent && image.at(x, y) == 0)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

} // namespace

Encoded writeIco(const QList<IndexedImage> &images) {
    if (images.isEmpty()) return EncodeError{QStringLiteral("an icon needs at least one picture")};
    QList<QByteArray> bitmaps;
    for (const IndexedImage &image : images) {
        if (image.width <= 0 || image.height <= 0 || image.width > 256 || image.height > 256)
            return EncodeError{
                QStringLiteral("a %1 x %2 picture does not fit an icon (1 to 256 pixels a side)")
                    .arg(image.width)
                    .arg(image.height)};
        bitmaps.append(bitmap(image));
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint32(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        out.append(char(images[i].width & 0xFF)); // 256 is written as 0
        out.append(char(images[i].height & 0xFF));
        out.append(char(0)); // 0: 256 colours or more
        out.append(char(0));
        put16(out, 1);
        put16(out, 8);
        put32(out, quint32(bitmaps[i].size()));
        put32(out, offset);
        offset += quint32(bitmaps[i].size());
    }
    for (const QByteArray &data : bitmaps)
        out.append(data);
    return out;
}

} // namespace rq::icons
