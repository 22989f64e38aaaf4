// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// An original image and an edited copy (one name, one type changed) on disk,
// for the commands that compare, patch and apply.

#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

namespace rq::testing {

class EditedImagePair : public ::testing::Test {
protected:
    void SetUp() override {
        edited = original;
        edited.setName(3, {160, 161, 162, 255, 255, 255, 255, 255, 255, 255, 255});
        edited.setType(200,
                       (original.word(200) == static_cast<std::uint16_t>(rom::kTypePointers[1])) ? 2 : 1);
        original.save(originalPath);
        edited.save(editedPath);
    }

    TempDir dir;
    SyntheticImage original;
    SyntheticImage edited;
    std::filesystem::path originalPath = dir.file("original.smc");
    std::filesystem::path editedPath = dir.file("edited.smc");
};

} // namespace rq::testing
