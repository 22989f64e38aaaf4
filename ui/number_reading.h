// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// How the string loader reads a string ID from a design text.

#include <QStringView>

#include <optional>

namespace mdlStringLoad {

// The two ways the loader reads a string ID out of a caption, tag or tooltip.
// A number is an optional sign, digits and an optional fraction ("12",
// "-3", "9.5", ".5"); a fraction rounds to the nearest whole number, exact
// halves to the even one, and the result must fit a signed 16-bit integer.

// The whole text, blanks around it aside, must be such a number.
[[nodiscard]] std::optional<qint16> readStrict(QStringView text);

// The number at the start of the text (after leading blanks); 0 when the
// text does not start with one. Fails only when the value is out of range.
[[nodiscard]] std::optional<qint16> readLeading(QStringView text);

} // namespace mdlStringLoad
