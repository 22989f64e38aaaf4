// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The rounding of the editor's positions (a click's cell, the slider's
// step): halves to the even number.

#include <cmath>

// Nearest whole number, exact halves to the even one (0.5 -> 0, 1.5 -> 2).
[[nodiscard]] inline long roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    long result = static_cast<long>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2) != 0)) ++result;
    return result;
}
