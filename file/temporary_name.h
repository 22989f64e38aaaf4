// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Where a ReplacementFile puts a new file while it is written,
// on every platform: beside the file it replaces, under a short hidden name.

#include <filesystem>

namespace rq::file {

// The folder `file` lies in; "." for a bare name.
[[nodiscard]] std::filesystem::path folderOf(const std::filesystem::path &file);

// A name in `folder` nobody uses, most likely (the caller creates it
// exclusively and asks again when it is taken): ".rq" and six letters or
// digits, so that a long output name still fits beside it.
[[nodiscard]] std::filesystem::path shortHiddenName(const std::filesystem::path &folder);

} // namespace rq::file
