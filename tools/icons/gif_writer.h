// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The icon tool's GIF writer, for the About box's picture.

#include "encoded.h"
#include "indexed_image.h"

namespace rq::icons {

// A GIF89a file of one frame, its global palette padded to paletteSize
// entries (a power of two, 2 to 256). Index 0 is marked transparent when the
// picture has transparency. An error when the palette size is not one of
// those, the picture has more colours than that, or a side is outside 1 to
// 65535 pixels.
[[nodiscard]] Encoded writeGif(const IndexedImage &image, int paletteSize);

} // namespace rq::icons
