// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace rq::rom {

// The text as it may be shown in a message: UTF-8 characters as they are,
// every control byte and every byte that is not part of a UTF-8 character
// as \xNN, so that no NUL, escape sequence or broken character reaches the
// user's terminal or message box.
[[nodiscard]] std::string printable(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
[[nodiscard]] bool isUtf8(std::string_view text);

} // namespace rq::rom
