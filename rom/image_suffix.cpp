// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/image_suffix.h"

#include "file/path_text.h"

#include <algorithm>
#include <string>

namespace rq::rom {

// The separator before entry k depends on its place: none before the first, " or " before the last
// and ", " before the others, so the list follows kImageSuffixes when an entry is added.
std::string imageSuffixList() {
    std::string list;
    for (std::size_t k = 0; k < kImageSuffixes.size(); ++k)
        list += (k == 0                           ? ""
                 : k + 1 == kImageSuffixes.size() ? " or "
                                                  : ", ") +
                std::string(kImageSuffixes[k].suffix);
    return list;
}

bool hasImageSuffix(const std::filesystem::path &path) {
    // Only the last path component is tested, so a folder called x.smc does not make a file inside
    // it count as an image.
    const std::string name = file::utf8Of(path.filename());
    return std::any_of(kImageSuffixes.begin(), kImageSuffixes.end(),
                       [&](const ImageSuffix &image) { return file::hasSuffix(name, image.suffix); });
}

} // namespace rq::rom
