// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A picture reduced to a palette, as the GIF and ICO writers take it.

#include <QImage>
#include <QList>
#include <QRgb>

#include <optional>

namespace rq::icons {

// A picture as palette indexes, the form GIF and 8-bit ICO images store.
// Index 0 is the transparent colour when the picture has transparency.
struct IndexedImage {
    int width = 0;
    int height = 0;
    QList<QRgb> palette;      // at most the size asked for, not padded
    QList<uchar> pixels;      // row by row, top first
    bool transparent = false; // index 0 stands for "no pixel"

    [[nodiscard]] uchar at(int x, int y) const { return pixels[y * width + x]; }
};

// Fails when the picture has more than maxColours colours (transparency
// counted as one of them). Colours are numbered in order of first use.
[[nodiscard]] std::optional<IndexedImage> toIndexed(const QImage &image, int maxColours);

// The same picture as an 8-bit indexed QImage with a 256-entry palette.
[[nodiscard]] QImage toQImage(const IndexedImage &image);

} // namespace rq::icons
