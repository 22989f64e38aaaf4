// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/app_icon.h"

// The icon resources live in a static library; naming the initialiser here
// makes the linker keep them.
static void initIconResources() { Q_INIT_RESOURCE(rq_icons); }

namespace rq::ui {

QIcon applicationIcon() {
    initIconResources();
    QIcon icon;
    icon.addFile(QString::fromLatin1(kIcon16Path), QSize(16, 16));
    icon.addFile(QString::fromLatin1(kIcon32Path), QSize(32, 32));
    return icon;
}

} // namespace rq::ui
