// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace rq::text {

// The text as it may be shown in a message: UTF-8 characters as they are,
// every control byte and every byte that is not part of a UTF-8 character
// as \xNN, so that no NUL, escape sequence or broken character reaches the
// user's terminal or message box.
[[nodiscard]] std::string printable(std::string_view text);

// The length in bytes of the well-formed UTF-8 character `text` starts with
// (1 for ASCII), or 0 when it starts with none: a stray continuation byte,
// a cut-off sequence, an overlong form or a surrogate.
[[nodiscard]] std::size_t characterLength(std::string_view text);

// The number of characters in `text` as an editor counts them for columns:
// each well-formed character once, and each byte that starts none once.
[[nodiscard]] std::size_t characterCount(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
[[nodiscard]] bool isUtf8(std::string_view text);

} // namespace rq::text
