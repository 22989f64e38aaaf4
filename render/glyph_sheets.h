// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The two glyph sheets the canvas draws from (letters and icons), read from
// the embedded bitmaps the build makes from res/glyphs/.

#include <QImage>
#include <QString>

#include <variant>

namespace rq::render {

inline constexpr auto kTextSheetResource = ":/bitmaps/101.bmp";
inline constexpr auto kSymbolSheetResource = ":/bitmaps/102.bmp";

struct GlyphSheets {
    QImage imgText; // 768x8, codes 160..255
    QImage imgSymb; // 128x8, codes 32..47
};

// A sheet that could not be read: its path and the reader's reason.
struct GlyphSheetError {
    QString path;
    QString reason;

    [[nodiscard]] QString message() const;
};

using GlyphSheetRead = std::variant<QImage, GlyphSheetError>;

// One sheet from a file or resource, in Format_RGB32 so that drawing never
// converts, or why it cannot be read.
[[nodiscard]] GlyphSheetRead readGlyphSheet(const QString &path);

// Both sheets, the embedded bitmaps unless told otherwise. An unreadable
// sheet is a broken build and is handled as an unreadable embedded string
// table is: its message goes to the warning log and the sheet is left
// empty, so that every glyph of it draws as a black cell and the fault is
// plain to see.
[[nodiscard]] GlyphSheets
loadGlyphSheets(const QString &textPath = QString::fromLatin1(kTextSheetResource),
                const QString &symbolPath = QString::fromLatin1(kSymbolSheetResource));

} // namespace rq::render
