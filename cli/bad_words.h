// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// How the commands that read the tables report a pointer word that is none
// of the five item types.
// The copier-header hint every command gives is rom::looksHeadered().

#include "rom/copier_header_text.h"
#include "rom/image_file.h"
#include "rom/item_types.h"

#include "cli/text_out.h"
#include <cstdint>
#include <filesystem>

#include <string>
#include <vector>

namespace rq::cli {

using rom::describeBadWord;
using rom::looksHeadered;

// The bad words of dump and insert, one line each; but when the image looks
// like it has a copier header that --header was not given for, that hint
// once and then their count (check still lists every one).
void reportBadWords(TextOut &stream, const std::filesystem::path &image, rom::TableLayout layout,
                    const std::vector<rom::BadPointerWord> &bad);

} // namespace rq::cli
