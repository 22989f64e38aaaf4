// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The lines of a translator's text file (a dump, a table file) as Windows
// and Unix editors save them: a UTF-8 byte-order mark in front is not part
// of the first line, and a line may end in CR LF. A CR alone ends no line.

#include <optional>
#include <string_view>

namespace rq::translation {

[[nodiscard]] inline bool startsWithByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF");
}

[[nodiscard]] inline std::string_view withoutByteOrderMark(std::string_view text) {
    return startsWithByteOrderMark(text) ? text.substr(3) : text;
}

// A file saved as UTF-16 (Notepad's "Unicode" puts FF FE in front, its
// "Unicode big endian" FE FF) has a NUL beside every ASCII character, so no
// line of it would read as what it says. Refused whole rather than read:
// every text of this program is UTF-8. Why, in words, or nothing.
[[nodiscard]] inline std::optional<std::string_view> utf16Reason(std::string_view text) {
    if (text.starts_with("\xFF\xFE"))
        return "is UTF-16 text (it starts with FF FE, as Notepad saves \"Unicode\"), not UTF-8";
    if (text.starts_with("\xFE\xFF"))
        return "is UTF-16 text (it starts with FE FF, as Notepad saves \"Unicode big endian\"), not UTF-8";
    return std::nullopt;
}

// Takes the next line off `text`, without its line end.
[[nodiscard]] inline std::string_view takeLine(std::string_view &text) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

} // namespace rq::translation
