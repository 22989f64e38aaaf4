// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Where each entry of a PO file stands. The PO library says where a syntax
// error is, but not where an entry it accepted came from; a problem with an
// entry's content (a name too long, a character the game cannot show) is
// reported on the line and column of that character all the same. This only
// walks a file the library has already accepted, in the same order.

#include <string_view>
#include <vector>

namespace rq::translation {

struct PoPosition {
    int line = 1;
    int column = 1; // counted in characters, as editors show it
};

struct PoEntryPlace {
    bool obsolete = false;
    PoPosition start;   // the entry's first keyword (msgctxt, or msgid without it)
    PoPosition context; // the msgctxt keyword, or `start`
    PoPosition msgid;   // the msgid keyword
    PoPosition msgstr;  // the (first) msgstr keyword
    // The place of each byte of the msgstr as the library decodes it: an
    // escape's bytes stand at its backslash.
    std::vector<PoPosition> msgstrBytes;
};

// The header entry included, in the order of the file.
[[nodiscard]] std::vector<PoEntryPlace> locatePoEntries(std::string_view text);

// The place of the `column`th character (1-based) of a decoded msgstr
// `text`; past its end, just after its last character.
[[nodiscard]] PoPosition placeOfCharacter(const PoEntryPlace &place, std::string_view text, int column);

} // namespace rq::translation
