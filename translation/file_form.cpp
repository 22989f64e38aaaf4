// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/file_form.h"

#include "file/path_text.h"
#include "translation/text_lines.h"

#include <algorithm>

namespace rq::translation {
namespace {

FileForm formOf(std::string_view line) {
    if (line.starts_with("msgid") || line.starts_with("msgctxt")) return FileForm::Po;
    // The size test comes first because it keeps line[3] and the three-character range inside the
    // line. "012" and a tab passes; "12" and a tab does not, since its tab is at index 2.
    const bool itemNumber =
        line.size() > 3 && line[3] == '\t' &&
        std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
    return itemNumber ? FileForm::Dump : FileForm::Neither;
}

} // namespace

bool hasPoFileName(std::string_view name) {
    return file::hasSuffix(name, ".po") || file::hasSuffix(name, ".pot");
}

FirstLine firstContentLine(std::string_view text) {
    text = withoutByteOrderMark(text);
    for (int number = 1; !text.empty(); ++number) {
        auto line = takeLine(text);
        // On a line of blanks the search gives npos; the minimum turns that into the line's
        // length, so the line becomes empty and is skipped, though still counted.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!line.empty() && line.front() != '#')
            return {number, line.substr(0, line.find(' ')), formOf(line)};
    }
    return {};
}

} // namespace rq::translation
