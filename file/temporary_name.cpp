// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/temporary_name.h"

#include <random>
#include <string>

namespace rq::file {

// Builds the path for a replacement file from its destination's folder and a random name, without
// looking at the disk.
std::filesystem::path folderOf(const std::filesystem::path &file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

std::filesystem::path shortHiddenName(const std::filesystem::path &folder) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Kept between calls, so asking again continues the sequence.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive and sizeof counts the closing zero: 63 - 2 = 61, the index of '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".rq";
    for (int k = 0; k < 6; ++k)
        name += kLetters[pick(random)];
    return folder / name;
}

} // namespace rq::file
