// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "text/glyph_art.h"

#include "text/hex_digits.h"

namespace rq::text {

namespace {

// Turns artwork text into an ArtFile in a single pass over its lines. parseArt takes a header
// line, then exactly eight rows of letters, and stores the cell under its code. Comments and blank
// lines are recognised only between cells, since the eight lines after a header are read as pixels
// whatever they hold. The first defect throws ArtError with path and line, so a caller gets the
// complete artwork or none.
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

[[nodiscard]] bool isBlankOrComment(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

[[nodiscard]] ArtCell parseHeader(const std::string &path, int lineNo, std::string_view line) {
    ArtCell cell;
    cell.line = lineNo;
    // With fewer than two characters both values become -1, so one test below refuses short lines
    // and wrong digits alike. "20 Katana" gives 2 and 0, hence code 32 with the label "Katana".
    const int high = line.size() >= 2 ? hexValue(line[0]) : -1;
    const int low = line.size() >= 2 ? hexValue(line[1]) : -1;
    if (high < 0 || low < 0 || (line.size() > 2 && line[2] != ' '))
        fail(path, lineNo,
             "expected a cell header: two hex digits, then a label, got \"" + std::string(line) + "\"");
    cell.code = high * 16 + low;
    if (line.size() > 2) cell.label = line.substr(3);
    return cell;
}

void parseRow(const std::string &path, int lineNo, std::string_view text, ArtCell &cell, int row) {
    // Lines splits at '\n' alone, so a row of a CRLF text still ends in '\r' and would count as
    // nine pixels.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (static_cast<int>(text.size()) != kGlyphSize)
        fail(path, lineNo,
             "row " + std::to_string(row) + " of cell " + cell.label + " has " + std::to_string(text.size()) +
                 " pixels, expected 8");
    for (int x = 0; x < kGlyphSize; ++x) {
        if (!inkOf(text[x], cell.pixels[row][x]))
            fail(path, lineNo,
                 std::string("unknown letter '") + text[x] + "' (use . W K G for teal, white, black, grey)");
    }
}

// The lines of a text one by one, as std::getline gives them.
class Lines {
public:
    explicit Lines(std::string_view text) : m_rest(text) {}

    bool next(std::string_view &line) {
        // A final '\n' yields no empty line after it: "a\n" gives just "a".
        if (m_rest.empty()) return false;
        const auto end = m_rest.find('\n');
        line = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
        return true;
    }

private:
    std::string_view m_rest;
};

} // namespace

ArtFile parseArt(std::string_view text, const std::string &path) {
    ArtFile art;
    art.path = path;
    Lines lines(text);
    std::string_view line;
    int lineNo = 0;
    while (lines.next(line)) {
        ++lineNo;
        if (isBlankOrComment(line)) {
            // Blank lines are kept here too; once a cell is stored, such lines are dropped.
            if (art.cells.empty()) art.preamble.emplace_back(line);
            continue;
        }
        ArtCell cell = parseHeader(path, lineNo, line);
        for (int row = 0; row < kGlyphSize; ++row) {
            if (!lines.next(line))
                fail(path, lineNo,
                     "cell " + cell.label + " ends after " + std::to_string(row) + " rows, expected 8");
            ++lineNo;
            parseRow(path, lineNo, line, cell, row);
        }
        // Tested first because emplace on a map would silently keep the first drawing and drop the
        // second.
        if (art.cells.contains(cell.code))
            fail(path, cell.line,
                 "code " + std::to_string(cell.code) + " drawn twice, first at line " +
                     std::to_string(art.cells.at(cell.code).line));
        art.cells.emplace(cell.code, cell);
    }
    return art;
}

} // namespace rq::text
