// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Build-time proof pictures of the glyph sheets.
//   rq_glyph_contact_sheet TEXT.bmp SYMBOL.bmp SHEET.png NAMES.png
// SHEET.png shows every cell at 8x in a grid, labelled with its code in hex
// (drawn with the sheet's own digits); NAMES.png shows sample names at the
// canvas's 2x, as the editor draws them.

#include "text/glyph_cell.h"
#include "text/hex_digits.h"
#include "text/name_code.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using rq::text::kGlyphSize;

// Draws two proof pictures from the sheet bitmaps and saves them as PNG. main loads both sheets
// into one Sheets value, which the drawing functions read and leave unchanged. The contact sheet
// walks the cells of each bitmap in order, while its labels and the sample names start from codes
// and find their cells through glyph.
constexpr int kZoom = 8;
constexpr int kColumns = 16;
constexpr int kCellBox = kGlyphSize * kZoom;
// The label's digits are drawn at zoom 2; the other 4 pixels leave 2 above and 2 below them.
constexpr int kLabelHeight = 2 * kGlyphSize + 4;
// The extra pixel, here and in kSlotHeight, lets the background show as a grid line between cells.
constexpr int kSlotWidth = kCellBox + 1;
constexpr int kSlotHeight = kCellBox + kLabelHeight + 1;
constexpr int kNameCells = static_cast<int>(rq::text::kNameLength);

struct Sheets {
    QImage text;
    QImage symbol;
};

// Relies on the cells lying side by side in a single row, so that the cell number alone gives the
// left edge.
[[nodiscard]] QImage glyph(const Sheets &sheets, rq::text::NameCode code) {
    const auto cell = rq::text::glyphCellFor(code);
    const QImage &sheet = cell.sheet == rq::text::Sheet::Symbol ? sheets.symbol : sheets.text;
    return sheet.copy(cell.cell * kGlyphSize, 0, kGlyphSize, kGlyphSize);
}

// Places the codes from left to right, each scaled up by zoom. No smoothing hint is set on the
// painter, so enlarged pixels keep hard edges.
void drawCodes(QPainter &painter, const Sheets &sheets, QPoint at,
               const std::vector<rq::text::NameCode> &codes, int zoom) {
    const int size = kGlyphSize * zoom;
    for (std::size_t i = 0; i < codes.size(); ++i)
        painter.drawImage(QRect(at + QPoint(static_cast<int>(i) * size, 0), QSize(size, size)),
                          glyph(sheets, codes[i]));
}

// Uses keyboardCode's result unchecked, so each hex digit must have a keyboard code. Two digits
// are enough for codes up to 255: 65 gives the glyphs of 4 and 1.
[[nodiscard]] std::vector<rq::text::NameCode> hexCodes(int code) {
    const auto high = static_cast<unsigned char>(rq::text::hexDigit(static_cast<unsigned>(code) >> 4));
    const auto low = static_cast<unsigned char>(rq::text::hexDigit(static_cast<unsigned>(code)));
    return {*rq::text::keyboardCode(high), *rq::text::keyboardCode(low)};
}

// Takes cell k to be code firstCode + k, so the sheet must hold its codes without gaps. Cell 17
// lands in column 1 of row 1 (17 % 16 and 17 / 16).
void drawSection(QPainter &painter, const Sheets &sheets, const QImage &sheet, int firstCode, int top) {
    const int cells = sheet.width() / kGlyphSize;
    for (int k = 0; k < cells; ++k) {
        const QPoint slot(1 + (k % kColumns) * kSlotWidth, top + 1 + (k / kColumns) * kSlotHeight);
        painter.drawImage(QRect(slot, QSize(kCellBox, kCellBox)),
                          sheet.copy(k * kGlyphSize, 0, kGlyphSize, kGlyphSize));
        // Two digits at zoom 2 are 4 * kGlyphSize wide; half of the width left over centres them
        // under the cell.
        drawCodes(painter, sheets, slot + QPoint((kCellBox - 4 * kGlyphSize) / 2, kCellBox + 2),
                  hexCodes(firstCode + k), 2);
    }
}

[[nodiscard]] QImage contactSheet(const Sheets &sheets) {
    // Rounds up: 17 cells take (17 + 15) / 16 = 2 rows. The symbols get the one row added to the
    // height below, which has room for kColumns cells.
    const int textRows = (sheets.text.width() / kGlyphSize + kColumns - 1) / kColumns;
    const int gap = 12;
    QImage out(kColumns * kSlotWidth + 1, (textRows + 1) * kSlotHeight + 1 + gap, QImage::Format_RGB32);
    out.fill(QColor(40, 40, 40));
    QPainter painter(&out);
    drawSection(painter, sheets, sheets.text, rq::text::kFirstTextCode, 0);
    drawSection(painter, sheets, sheets.symbol, rq::text::kFirstSymbol, textRows * kSlotHeight + gap);
    return out;
}

// A character without a keyboard code becomes a blank, so the ones after it keep their positions.
[[nodiscard]] std::vector<rq::text::NameCode> typed(const std::string &text) {
    std::vector<rq::text::NameCode> codes;
    for (const char c : text)
        codes.push_back(rq::text::keyboardCode(static_cast<unsigned char>(c)).value_or(rq::text::kBlank));
    return codes;
}

[[nodiscard]] QImage namesPreview(const Sheets &sheets) {
    std::vector<std::vector<rq::text::NameCode>> names = {
        typed("Broadsword"),  typed("Potion"),      typed("Hi-Potion"),   typed("Mythril"),
        typed("0123456789"),  typed("ABCDEFGHIJK"), typed("LMNOPQRSTUV"), typed("WXYZ!?/&:+-"),
        typed("abcdefghijk"), typed("lmnopqrstuv"), typed("wxyz.,'=%#*"), typed("jumpy quog"),
        typed("Elixir x99")};
    // The leading space only holds the place that the symbol takes on the next line.
    auto katana = typed(" Katana");
    katana[0] = rq::text::kFirstSymbol;
    names.push_back(katana);
    names.push_back({32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 255});
    names.push_back({42, 43, 44, 45, 46, 47, 255, 240, 241, 242, 243});
    names.push_back({244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254});
    names.push_back({225, 211, 197, 208, 226, 229, 189, 184, 230, 231, 255});

    const int rowHeight = rq::text::kCellPixels + 4;
    QImage out(kNameCells * rq::text::kCellPixels + 8, static_cast<int>(names.size()) * rowHeight + 4,
               QImage::Format_RGB32);
    out.fill(QColor(240, 240, 240));
    QPainter painter(&out);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto name = names[i];
        // Brings each name to the full width: a short one is filled up with blanks, a longer one
        // would be cut.
        name.resize(kNameCells, rq::text::kBlank);
        drawCodes(painter, sheets, QPoint(4, 4 + static_cast<int>(i) * rowHeight), name,
                  rq::text::kCellScale);
    }
    return out;
}

} // namespace

// Returns 2 for a wrong number of arguments and 1 when a file cannot be read or written. No
// QGuiApplication is created, and Qt needs one to draw text with a font.
int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: rq_glyph_contact_sheet TEXT.bmp SYMBOL.bmp SHEET.png NAMES.png\n");
        return 2;
    }
    const Sheets sheets{QImage(QString::fromLocal8Bit(argv[1])), QImage(QString::fromLocal8Bit(argv[2]))};
    if (sheets.text.isNull() || sheets.symbol.isNull()) {
        std::fprintf(stderr, "rq_glyph_contact_sheet: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    // Both pictures are drawn before the first is saved. When the second save fails, the first
    // file stays on disk.
    for (const auto &[image, path] :
         {std::pair{contactSheet(sheets), argv[3]}, std::pair{namesPreview(sheets), argv[4]}}) {
        if (!image.save(QString::fromLocal8Bit(path), "PNG")) {
            std::fprintf(stderr, "rq_glyph_contact_sheet: cannot write %s\n", path);
            return 1;
        }
    }
    return 0;
}
