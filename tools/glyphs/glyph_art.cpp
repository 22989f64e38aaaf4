// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "glyph_art.h"

#include "text/hex_digits.h"

#include <fstream>
#include <sstream>

namespace rq::glyphs {

namespace {

// Reads glyph artwork, picks the cells of one sheet, adds drop shadows and turns the artwork back
// into text. Each function takes its input by const reference and returns a new value, so a caller
// has to store the result of withShadow in the cell before formatArt can write it. Failures leave
// as ArtError with the path in front.
[[noreturn]] void fail(const std::string &path, int line, const std::string &what) {
    throw ArtError(path + ":" + std::to_string(line) + ": " + what);
}

// Teal is written as a dot, and so would be a value outside the four inks.
[[nodiscard]] char letterOf(std::uint8_t ink) {
    switch (ink) {
    case kWhite: return 'W';
    case kBlack: return 'K';
    case kGrey: return 'G';
    default: return '.';
    }
}

} // namespace

ArtFile readArt(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError(path + ": cannot open the artwork");
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) throw ArtError(path + ": cannot read the artwork");
    return text::parseArt(content.str(), path);
}
// Looks for gaps first, then for strays. With first 32 and count 10 the file must hold exactly the
// codes 32 to 41.
std::vector<CellPixels> sheetCells(const ArtFile &art, int first, int count) {
    std::vector<CellPixels> cells;
    for (int code = first; code < first + count; ++code) {
        const auto it = art.cells.find(code);
        if (it == art.cells.end()) {
            throw ArtError(art.path + ": no cell for code " +
                           text::hexDigits(static_cast<unsigned>(code), 2));
        }
        cells.push_back(it->second.pixels);
    }
    for (const auto &[code, cell] : art.cells) {
        if (code < first || code >= first + count)
            fail(art.path, cell.line, "code " + std::to_string(code) + " does not belong to this sheet");
    }
    return cells;
}

CellPixels withShadow(const CellPixels &body) {
    // The shadow falls right and down, so lookups only go left and up, and only those two edges
    // need a guard. Outside the cell counts as teal.
    const auto at = [&body](int y, int x) { return y >= 0 && x >= 0 ? body[y][x] : std::uint8_t{kTeal}; };
    CellPixels out = body;
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            if (body[y][x] != kTeal) continue;
            // Tests body and writes to out, so the result does not depend on the scan order. A
            // lone white pixel at (0, 0) blackens (0, 1) and (1, 0), and the second pass greys (1,
            // 1).
            if (at(y, x - 1) == kWhite || at(y - 1, x) == kWhite) out[y][x] = kBlack;
        }
    }
    // A second pass, so that corners see the shadow laid in the first one.
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            if (out[y][x] != kTeal) continue;
            const bool diagonalWhite = y > 0 && x > 0 && body[y - 1][x - 1] == kWhite;
            // This pass reads out while changing it, but it tests for black and writes grey, so
            // its own pixels cannot spread.
            const bool shadowCorner = x > 0 && y > 0 && out[y][x - 1] == kBlack && out[y - 1][x] == kBlack;
            if (diagonalWhite || shadowCorner) out[y][x] = kGrey;
        }
    }
    return out;
}

// One black or grey pixel is enough, so a partly shaded cell counts as shaded.
bool hasShading(const CellPixels &pixels) {
    for (const auto &row : pixels) {
        for (const auto ink : row) {
            if (ink == kBlack || ink == kGrey) return true;
        }
    }
    return false;
}

std::string formatArt(const ArtFile &art) {
    std::ostringstream out;
    for (const auto &line : art.preamble)
        out << line << '\n';
    for (const auto &[code, cell] : art.cells) {
        out << text::hexDigits(static_cast<unsigned>(code), 2);
        // Leaving the space out with an empty label keeps the code line free of a trailing blank.
        if (!cell.label.empty()) out << ' ' << cell.label;
        out << '\n';
        for (const auto &row : cell.pixels) {
            for (const auto ink : row)
                out << letterOf(ink);
            out << '\n';
        }
        out << '\n';
    }
    return out.str();
}

} // namespace rq::glyphs
