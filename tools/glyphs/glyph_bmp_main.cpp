// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Build-time tool for the glyph sheets.
//   rq_glyph_bmp sheet text|symbol ART OUT.bmp   writes one sheet bitmap, its
//       codes and cells as text/glyph_cell.h lays that sheet out
//   rq_glyph_bmp shade ART                            adds the drop shadow, in
//       place, to every cell drawn as a white body alone (. and W only)

#include "bmp_writer.h"
#include "glyph_art.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

int usage() {
    std::cerr << "usage: rq_glyph_bmp sheet text|symbol ART OUT.bmp\n"
                 "       rq_glyph_bmp shade ART\n";
    return 2;
}

std::optional<rq::text::Sheet> sheetNamed(std::string_view name) {
    if (name == "text") return rq::text::Sheet::Text;
    if (name == "symbol") return rq::text::Sheet::Symbol;
    return std::nullopt;
}

int writeSheet(rq::text::Sheet sheet, const std::string &artPath, const std::string &outPath) {
    const auto art = rq::glyphs::readArt(artPath);
    const rq::text::SheetLayout layout = rq::text::sheetLayout(sheet);
    rq::glyphs::writeFile(
        outPath, rq::glyphs::encodeSheetBmp(rq::glyphs::sheetCells(art, layout.firstCode, layout.cells)));
    return 0;
}

int shade(const std::string &artPath) {
    auto art = rq::glyphs::readArt(artPath);
    int shaded = 0;
    for (auto &[code, cell] : art.cells) {
        if (!rq::glyphs::hasShading(cell.pixels)) {
            cell.pixels = rq::glyphs::withShadow(cell.pixels);
            ++shaded;
        }
    }
    const auto text = rq::glyphs::formatArt(art);
    rq::glyphs::writeFile(artPath, {text.begin(), text.end()});
    std::cout << artPath << ": shaded " << shaded << " cells\n";
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "sheet" && argc == 5) {
            if (const auto sheet = sheetNamed(argv[2])) return writeSheet(*sheet, argv[3], argv[4]);
        }
        if (command == "shade" && argc == 3) return shade(argv[2]);
        return usage();
    } catch (const std::exception &error) {
        std::cerr << "rq_glyph_bmp: " << error.what() << '\n';
        return 1;
    }
}
