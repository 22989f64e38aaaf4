// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/bad_words.h"

#include "cli/commands.h"
#include "cli/hex.h"

namespace rq::cli {

std::string describeBadWord(const std::filesystem::path &image, rom::TableLayout layout,
                            const rom::BadPointerWord &bad) {
    return quoted(image) + ": item " + std::to_string(bad.item) + ": pointer word " + hexNumber(bad.word, 4) +
           " at offset " + hexNumber(layout.pointersOffset() + 2 * bad.item, 6) +
           " is none of the five item types";
}

} // namespace rq::cli
