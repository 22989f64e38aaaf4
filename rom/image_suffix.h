// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The endings of image files' names, in the order messages list them
// (".smc, .sfc or .fig"): the copiers' .smc and .fig, the two the editor's
// Open dialog offers, and .sfc, which later tools give an image.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace rq::rom {

struct ImageSuffix {
    std::string_view suffix; // in small letters
    bool inOpenDialog;
};

inline constexpr std::array<ImageSuffix, 3> kImageSuffixes = {
    {{".smc", true}, {".sfc", false}, {".fig", true}}};

// ".smc, .sfc or .fig".
[[nodiscard]] std::string imageSuffixList();

// Whether the file's name ends in one of them, in any case.
[[nodiscard]] bool hasImageSuffix(const std::filesystem::path &path);

} // namespace rq::rom
