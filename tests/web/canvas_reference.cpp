// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The desktop canvas's drawing of a name, for the page's test to hold the
// page's canvas against: canvas_reference OUT CODE... draws the codes (up to
// 11, in decimal) from cell 0 with the editor's NameCanvas and its embedded
// glyph sheets, and writes the 176x16 picture as raw RGB, row by row.

#include "render/glyph_sheets.h"
#include "render/name_canvas.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    if (argc < 3 || argc > 3 + rq::render::NameCanvas::kCells - 1) {
        std::fprintf(stderr, "usage: %s OUT CODE...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<rq::text::NameCode> codes;
    for (int k = 2; k < argc; ++k)
        codes.push_back(static_cast<rq::text::NameCode>(std::stoi(argv[k])));
    const auto sheets = rq::render::loadGlyphSheets();
    rq::render::NameCanvas canvas;
    canvas.setSheets(sheets.imgText, sheets.imgSymb);
    canvas.Paint_Text(codes, 0);
    const QImage picture = canvas.image().convertToFormat(QImage::Format_RGB888);
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (int y = 0; y < picture.height(); ++y)
        std::fwrite(picture.constScanLine(y), 3, static_cast<std::size_t>(picture.width()), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
