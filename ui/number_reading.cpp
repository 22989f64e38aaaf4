// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/number_reading.h"

#include <limits>

namespace mdlStringLoad {
namespace {

[[nodiscard]] bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

[[nodiscard]] bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct Scan {
    qsizetype end = 0; // one past the number's last character; 0 for none
    std::optional<qint16> value;
};

// Reads one number at the start of the text. Digits are folded in exactly,
// without floating point, so "32767.5" rounds to 32768 and fails, and a long
// run of digits cannot overflow.
[[nodiscard]] Scan scanNumber(QStringView text) {
    constexpr qint64 kLimit = 1 << 20; // beyond any 16-bit value
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    qint64 whole = 0;
    qsizetype digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        whole = qMin(kLimit, whole * 10 + (text[i].unicode() - u'0'));

    int firstFraction = -1;   // the first digit after the point
    bool restNonZero = false; // any non-zero digit after that one
    if (i < text.size() && text[i] == u'.') {
        qsizetype j = i + 1;
        for (; j < text.size() && isDigit(text[j]); ++j, ++digits) {
            const int d = text[j].unicode() - u'0';
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
        }
        if (j > i + 1 || digits > 0) i = j;
    }
    if (digits == 0) return {};

    const bool up = firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
    if (up) whole = qMin(kLimit, whole + 1);
    const qint64 value = negative ? -whole : whole;
    Scan scan{i, std::nullopt};
    if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        scan.value = static_cast<qint16>(value);
    return scan;
}

[[nodiscard]] QStringView skipBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}

} // namespace

std::optional<qint16> readStrict(QStringView text) {
    text = skipBlanks(text);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    const Scan scan = scanNumber(text);
    if (scan.end == 0 || scan.end != text.size()) return std::nullopt;
    return scan.value;
}

std::optional<qint16> readLeading(QStringView text) {
    const Scan scan = scanNumber(skipBlanks(text));
    if (scan.end == 0) return qint16{0};
    return scan.value;
}

} // namespace mdlStringLoad
