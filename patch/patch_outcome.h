// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rq::patch {

struct PatchError {
    std::string reason;
    bool otherSource = false; // the patch is sound but made for another file
};

// The bytes made (a patch, or a patched file), or why there are none.
using PatchOutcome = std::variant<std::vector<std::uint8_t>, PatchError>;

} // namespace rq::patch
