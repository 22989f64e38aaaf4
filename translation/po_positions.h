// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Where each entry of a PO file stands. The PO library says where a syntax
// error is, but not where an entry it accepted came from; a problem with an
// entry's content (a name too long, a character the game cannot show) is
// reported on the line and column of that character all the same. This only
// walks a file the library has already accepted, in the same order.

#include <cstddef>
#include <optional>
#include <string>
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
    // The msgctxt (when there is one) and the msgid as the library decodes
    // them, up to a NUL as it reads them: they tie this place to the
    // library's entry.
    std::optional<std::string> contextText;
    std::string msgidText;
    // The place of each byte of the msgstr as the library decodes it: an
    // escape's bytes stand at its backslash.
    std::vector<PoPosition> msgstrBytes;
    // Each NUL in the msgstr, written as an escape or as a raw byte: the
    // library hands the string over only up to the first of them.
    std::vector<PoPosition> nulBytes;
    // The bytes of the msgstr (as indexes into msgstrBytes) that a \x
    // escape of more than two digits made: gettext reads every hex digit
    // that follows and keeps the last two, so "\x41bc" is the one byte 0xBC.
    std::vector<std::size_t> longHexEscapes;
};

// The header entry included, in the order of the file.
[[nodiscard]] std::vector<PoEntryPlace> locatePoEntries(std::string_view text);

// The first carriage return that ends a line without a line feed after it,
// which gettext does not read as a line end at all.
[[nodiscard]] std::optional<PoPosition> loneCarriageReturn(std::string_view text);

// The places of a decoded msgstr's characters, found in one walk for columns
// asked in ascending order (an earlier one starts again from the front).
class MsgstrCursor {
public:
    MsgstrCursor(const PoEntryPlace &place, std::string_view text) : m_place(place), m_text(text) {}

    // The byte that starts the `column`th character (1-based), or the
    // text's length past its end.
    [[nodiscard]] std::size_t byteOf(int column);
    // Where that character stands; past the end, just after the last one.
    [[nodiscard]] PoPosition placeOf(int column);

private:
    const PoEntryPlace &m_place;
    std::string_view m_text;
    std::size_t m_byte = 0;
    int m_column = 1;
};

} // namespace rq::translation
