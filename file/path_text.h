// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The one conversion between the program's UTF-8 text and file paths. On
// POSIX systems a path is bytes and passes through unchanged (so a name
// that is not valid UTF-8 still opens); on Windows it is UTF-16, and a plain
// std::string would go through the ANSI code page and lose every character
// outside it.

#include "text/utf8.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rq::file {

[[nodiscard]] inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

[[nodiscard]] inline std::string utf8Of(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Whether a file's name, as UTF-8 text, ends in `suffix` (".smc", written in
// small letters) in any case of its ASCII letters.
[[nodiscard]] inline bool hasSuffix(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    name.remove_prefix(name.size() - suffix.size());
    for (std::size_t k = 0; k < suffix.size(); ++k)
        if ((name[k] >= 'A' && name[k] <= 'Z' ? name[k] - 'A' + 'a' : name[k]) != suffix[k]) return false;
    return true;
}

// The path as messages show it: in double quotes, control bytes and bytes
// that are not UTF-8 as \xNN.
[[nodiscard]] inline std::string quotedPath(const std::filesystem::path &path) {
    return "\"" + text::printable(utf8Of(path)) + "\"";
}

} // namespace rq::file
