// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// How the commands that read the tables report a pointer word that is none
// of the five item types.
// looksHeadered() is the copier-header hint every command gives.

#include "rom/image_file.h"
#include "rom/item_types.h"

#include "cli/text_out.h"
#include <cstdint>
#include <filesystem>

#include <string>
#include <vector>

namespace rq::cli {

// The hint of every command that meets a file whose size suggests a copier
// header (rom::suggestsCopierHeader): "\"IMAGE\": it looks like it has a
// 512-byte copier header in front (its size, N bytes, is 512 more than a
// multiple of 1024)", without a full stop.
[[nodiscard]] std::string looksHeadered(const std::filesystem::path &image, std::uint64_t size);

using rom::describeBadWord;

// The bad words of dump and insert, one line each; but when the image looks
// like it has a copier header that --header was not given for, that hint
// once and then their count (check still lists every one).
void reportBadWords(TextOut &stream, const std::filesystem::path &image, rom::TableLayout layout,
                    const std::vector<rom::BadPointerWord> &bad);

} // namespace rq::cli
