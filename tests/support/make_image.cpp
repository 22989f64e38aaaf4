// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Writes a synthetic image for the end-to-end tests, benchmarks and
// screenshots: make_image PATH [SEED] [SIZE]. Item names read "Item 0",
// "Item 1", ... with type i % 5, so that a screen shows something legible.
#include "tests/support/synthetic_image.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s PATH [SEED] [SIZE]\n", argv[0]);
        return 2;
    }
    rq::testing::ImageOptions options;
    if (argc > 2) options.seed = static_cast<std::uint32_t>(std::stoul(argv[2]));
    if (argc > 3) options.size = std::stoull(argv[3]);
    rq::testing::SyntheticImage image(options);
    static const char *const kWords[] = {"Sword", "Potion", "Helm", "Ring", "Bow", "Elixir", "Mail"};
    for (std::size_t i = 0; i < rq::rom::kItemCount; ++i) {
        auto name = rq::testing::typedName(std::string(kWords[i % 7]) + " " + std::to_string(i));
        if (i % 7 == 0) name[0] = 36; // a sword icon in front
        image.setName(i, name);
        if (i < rq::rom::kTypedItemCount) image.setType(i, static_cast<std::uint8_t>(i % 5));
    }
    image.save(argv[1]);
    return 0;
}
