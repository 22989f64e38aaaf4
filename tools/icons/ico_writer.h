// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include "indexed_image.h"

#include <QByteArray>
#include <QList>

namespace rq::icons {

// A Windows icon file holding each picture as a 256-colour bitmap with its
// transparency mask. Empty when a picture is larger than 256 pixels a side.
[[nodiscard]] QByteArray writeIco(const QList<IndexedImage> &images);

} // namespace rq::icons
