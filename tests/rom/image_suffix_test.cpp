// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Which files are images by their names: the name itself in any case, or
// the name a symbolic link ends at, made on disk so that the file system
// resolves the links.
#include "rom/image_suffix.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ImageFile, TheNameOrTheNameALinkEndsAt) {
    const rq::testing::TempDir dir;
    for (const char *name : {"game.smc", "notes.txt"})
        std::ofstream(dir.file(name)) << name;
    const struct {
        const char *name;
        const char *linkTo; // a symbolic link to this file, or none
        bool image;
    } cases[] = {
        {"game.smc", nullptr, true},
        {"GAME.SFC", nullptr, true},
        {"copy.Fig", nullptr, true},
        {"not-there.fig", nullptr, true},
        {"notes.txt", nullptr, false},
        {"game.smc.bak", nullptr, false},
        {"smc", nullptr, false},
        {"game-smc", nullptr, false},
        {"to-game.bin", "game.smc", true},
        {"to-notes.smc", "notes.txt", true},
        {"to-notes.bin", "notes.txt", false},
    };
    for (const auto &c : cases) {
        if (c.linkTo) {
#ifdef _WIN32
            continue; // no symbolic links for a plain user
#else
            fs::create_symlink(dir.file(c.linkTo), dir.file(c.name));
#endif
        }
        EXPECT_EQ(rq::rom::isImageFile(dir.file(c.name)), c.image) << c.name;
    }
}

} // namespace
