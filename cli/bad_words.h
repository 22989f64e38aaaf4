// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// How the commands that read the tables report a pointer word that is none
// of the five item types.

#include "rom/image_file.h"
#include "rom/item_types.h"

#include <filesystem>
#include <string>

namespace rq::cli {

// One sentence, without its full stop, saying which item's word is bad and where.
[[nodiscard]] std::string describeBadWord(const std::filesystem::path &image, rom::TableLayout layout,
                                          const rom::BadPointerWord &bad);

} // namespace rq::cli
