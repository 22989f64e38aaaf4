// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Build-time tool for the glyph sheets.
//   rq_glyph_bmp sheet ART FIRST_CODE CELLS OUT.bmp   writes one sheet bitmap
//   rq_glyph_bmp shade ART                            adds the drop shadow, in
//       place, to every cell drawn as a white body alone (. and W only)

#include "bmp_writer.h"
#include "glyph_art.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: rq_glyph_bmp sheet ART FIRST_CODE CELLS OUT.bmp\n"
                 "       rq_glyph_bmp shade ART\n";
    return 2;
}

int writeSheet(const std::string &artPath, int first, int count, const std::string &outPath) {
    const auto art = rq::glyphs::readArt(artPath);
    rq::glyphs::writeFile(outPath, rq::glyphs::encodeSheetBmp(rq::glyphs::sheetCells(art, first, count)));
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
        if (command == "sheet" && argc == 6)
            return writeSheet(argv[2], std::stoi(argv[3], nullptr, 0), std::stoi(argv[4]), argv[5]);
        if (command == "shade" && argc == 3) return shade(argv[2]);
        return usage();
    } catch (const std::exception &error) {
        std::cerr << "rq_glyph_bmp: " << error.what() << '\n';
        return 1;
    }
}
