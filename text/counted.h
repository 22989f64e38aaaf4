// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Counting a noun in messages, as every front end words it.

#include <cstddef>
#include <string>
#include <string_view>

namespace rq::text {

// "1 name", "2 names": `count` and its noun; `many` where that is not `one`
// with an "s".
[[nodiscard]] inline std::string counted(std::size_t count, std::string_view one,
                                         std::string_view many = {}) {
    const std::string noun = count == 1     ? std::string(one)
                             : many.empty() ? std::string(one) + "s"
                                            : std::string(many);
    return std::to_string(count) + " " + noun;
}

} // namespace rq::text
