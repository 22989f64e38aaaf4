// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The window icon of the editor.

#include <QIcon>

namespace rq::ui {

// The program's icon, 16 and 32 pixels, 256 colours.
[[nodiscard]] QIcon applicationIcon();

inline constexpr auto kIcon16Path = ":/icons/app_icon_16.png";
inline constexpr auto kIcon32Path = ":/icons/app_icon_32.png";

} // namespace rq::ui
