// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include "indexed_image.h"

#include <QByteArray>

namespace rq::icons {

// A GIF89a file of one frame, its global palette padded to paletteSize
// entries (a power of two, 2 to 256). Index 0 is marked transparent when the
// picture has transparency. Empty when the picture does not fit the palette.
[[nodiscard]] QByteArray writeGif(const IndexedImage &image, int paletteSize);

} // namespace rq::icons
