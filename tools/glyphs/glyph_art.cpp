// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "glyph_art.h"

#include "text/hex_digits.h"

#include <fstream>
#include <sstream>

namespace rq::glyphs {

namespace {

[[noreturn]] void fail(const std::string &path, int line, const std::string &what) {
    throw ArtError(path + ":" + std::to_string(line) + ": " + what);
}

[[nodiscard]] bool inkOf(char letter, std::uint8_t &ink) {
    switch (letter) {
    case '.': ink = kTeal; return true;
    case 'W': ink = kWhite; return true;
    case 'K': ink = kBlack; return true;
    case 'G': ink = kGrey; return true;
    default: return false;
    }
}

[[nodiscard]] char letterOf(std::uint8_t ink) {
    switch (ink) {
    case kWhite: return 'W';
    case kBlack: return 'K';
    case kGrey: return 'G';
    default: return '.';
    }
}

[[nodiscard]] bool isBlankOrComment(const std::string &line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

[[nodiscard]] ArtCell parseHeader(const std::string &path, int lineNo, const std::string &line) {
    ArtCell cell;
    cell.line = lineNo;
    const int high = line.size() >= 2 ? text::hexValue(line[0]) : -1;
    const int low = line.size() >= 2 ? text::hexValue(line[1]) : -1;
    if (high < 0 || low < 0 || (line.size() > 2 && line[2] != ' '))
        fail(path, lineNo, "expected a cell header: two hex digits, then a label, got \"" + line + "\"");
    cell.code = high * 16 + low;
    if (line.size() > 2) cell.label = line.substr(3);
    return cell;
}

void parseRow(const std::string &path, int lineNo, const std::string &line, ArtCell &cell, int row) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (static_cast<int>(text.size()) != kCellSize)
        fail(path, lineNo,
             "row " + std::to_string(row) + " of cell " + cell.label + " has " + std::to_string(text.size()) +
                 " pixels, expected 8");
    for (int x = 0; x < kCellSize; ++x) {
        if (!inkOf(text[x], cell.pixels[row][x]))
            fail(path, lineNo,
                 std::string("unknown letter '") + text[x] + "' (use . W K G for teal, white, black, grey)");
    }
}

} // namespace

ArtFile readArt(const std::string &path) {
    std::ifstream in(path);
    if (!in) throw ArtError(path + ": cannot open the artwork");
    ArtFile art;
    art.path = path;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (isBlankOrComment(line)) {
            if (art.cells.empty()) art.preamble.push_back(line);
            continue;
        }
        ArtCell cell = parseHeader(path, lineNo, line);
        for (int row = 0; row < kCellSize; ++row) {
            if (!std::getline(in, line))
                fail(path, lineNo,
                     "cell " + cell.label + " ends after " + std::to_string(row) + " rows, expected 8");
            ++lineNo;
            parseRow(path, lineNo, line, cell, row);
        }
        if (art.cells.contains(cell.code))
            fail(path, cell.line,
                 "code " + std::to_string(cell.code) + " drawn twice, first at line " +
                     std::to_string(art.cells.at(cell.code).line));
        art.cells.emplace(cell.code, cell);
    }
    return art;
}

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
    const auto at = [&body](int y, int x) { return y >= 0 && x >= 0 ? body[y][x] : std::uint8_t{kTeal}; };
    CellPixels out = body;
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            if (body[y][x] != kTeal) continue;
            if (at(y, x - 1) == kWhite || at(y - 1, x) == kWhite) out[y][x] = kBlack;
        }
    }
    // A second pass, so that corners see the shadow laid in the first one.
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            if (out[y][x] != kTeal) continue;
            const bool diagonalWhite = y > 0 && x > 0 && body[y - 1][x - 1] == kWhite;
            const bool shadowCorner = x > 0 && y > 0 && out[y][x - 1] == kBlack && out[y - 1][x] == kBlack;
            if (diagonalWhite || shadowCorner) out[y][x] = kGrey;
        }
    }
    return out;
}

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
