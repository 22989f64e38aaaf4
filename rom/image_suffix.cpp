// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/image_suffix.h"

#include "file/path_text.h"

#include <algorithm>
#include <string>

namespace rq::rom {

bool hasImageSuffix(const std::filesystem::path &path) {
    const std::string name = file::utf8Of(path.filename());
    return std::any_of(kImageSuffixes.begin(), kImageSuffixes.end(),
                       [&](const ImageSuffix &image) { return file::hasSuffix(name, image.suffix); });
}

} // namespace rq::rom
