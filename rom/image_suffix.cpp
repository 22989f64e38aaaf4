// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/image_suffix.h"

#include "file/path_text.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rq::rom {

bool hasImageSuffix(const std::filesystem::path &path) {
    std::string extension = file::utf8Of(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kImageSuffixes.begin(), kImageSuffixes.end(),
                       [&](const ImageSuffix &image) { return image.suffix == extension; });
}

} // namespace rq::rom
