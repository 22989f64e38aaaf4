// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/utf8.h"

#include "text/hex_digits.h"

#include <algorithm>

namespace rq::text {
// Walks text one UTF-8 character at a time to validate it, count its editor columns or make it fit
// to show. characterLength decides what is well formed, and the loops of the other functions take
// the bytes it reports off the front of their view. Its 0 means that no character starts here, so
// a loop must turn it into a stop or a one-byte step, or it would not end.
std::size_t characterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 would start a code point past U+10FFFF, the last one in Unicode.
        if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        if (byte >= 0x20 && byte < 0x7F) {
            shown += text[0];
        } else if (byte >= 0x80 && (length = characterLength(text)) != 0) {
            shown += text.substr(0, length);
        } else {
            shown += "\\x";
            shown += text::hexDigit(byte >> 4);
            shown += text::hexDigit(byte);
            // For a broken byte the test above left 0 in length, and removing nothing would loop
            // forever.
            length = 1;
        }
        text.remove_prefix(length);
    }
    return shown;
}

int columnCount(std::string_view text) {
    int count = 0;
    // ASCII, most of any text, without the decoder.
    while (!text.empty()) {
        const std::size_t length = static_cast<unsigned char>(text[0]) < 0x80 ? 1 : columnLength(text);
        text.remove_prefix(length);
        ++count;
    }
    return count;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace rq::text
