// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The icon tool's Windows icon (.ico) writer.

#include "encoded.h"
#include "indexed_image.h"

#include <QList>

namespace rq::icons {

// A Windows icon file holding each picture as a 256-colour bitmap with its
// transparency mask. An error when there is no picture or a side of one is
// outside 1 to 256 pixels.
[[nodiscard]] Encoded writeIco(const QList<IndexedImage> &images);

} // namespace rq::icons
