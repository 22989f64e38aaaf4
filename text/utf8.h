// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Text in bytes: a file's bytes seen as text, and UTF-8 as the messages need
// it (bytes shown safely, the length of one well-formed character).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rq::text {

// Bytes read from a file as the text they hold, without a copy.
[[nodiscard]] inline std::string_view asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// The text as it may be shown in a message: UTF-8 characters as they are,
// every control byte and every byte that is not part of a UTF-8 character
// as \xNN, so that no NUL, escape sequence or broken character reaches the
// user's terminal or message box.
[[nodiscard]] std::string printable(std::string_view text);

// The length in bytes of the well-formed UTF-8 character `text` starts with
// (1 for ASCII), or 0 when it starts with none: a stray continuation byte,
// a cut-off sequence, an overlong form or a surrogate.
[[nodiscard]] std::size_t characterLength(std::string_view text);

// The length of the character `text` starts with as an editor steps over
// it: a well-formed UTF-8 character, or else one byte. 0 for no text.
[[nodiscard]] inline std::size_t columnLength(std::string_view text) {
    if (text.empty()) return 0;
    const std::size_t length = characterLength(text);
    return length == 0 ? 1 : length;
}

// How many characters an editor shows for `text`, which is what a column
// counts: each well-formed character one, each other byte one.
[[nodiscard]] int columnCount(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
[[nodiscard]] bool isUtf8(std::string_view text);

} // namespace rq::text
