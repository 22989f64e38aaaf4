// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Which of the two forms a translator's file is in, told by its first line
// that is neither blank nor a comment (both forms start one with '#'): every
// PO file's entries start with msgid or msgctxt, every line of a dump with
// an item number and a tab. A file in the other form would give each of its
// lines a problem, so its first line is enough to say which it is.

#include <string_view>

namespace rq::translation {

enum class FileForm { Dump, Po, Neither };

struct FirstLine {
    int number = 0;         // 0: the file has no such line
    std::string_view start; // the line up to its first blank
    FileForm form = FileForm::Neither;
};

// A name that says a file is a PO file: .po, or .pot for a template, in any case.
[[nodiscard]] bool hasPoFileName(std::string_view name);

// A UTF-8 byte-order mark in front is not part of the first line.
[[nodiscard]] FirstLine firstContentLine(std::string_view text);

} // namespace rq::translation
