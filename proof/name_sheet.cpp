// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "proof/name_sheet.h"

#include "text/game_font.h"
#include "text/hex_digits.h"
#include "text/name_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace rq::proof {
namespace {

using text::kCellPixels;
using text::kCellScale;
using text::kGlyphSize;

// Lays out and draws a picture of item names as the game's cells show them, with red marks on
// names that need a look. sheetNameOf turns a parsed name into the codes to draw; markOf gathers
// what is wrong with it, and isMarked, the frame colour and the palette all follow from that.
// NameSheet's constructor fixes the columns, rows and size, nameArea places an entry, and draw
// paints the entries and then the legend. Glyphs are packed once per sheet and copied as whole
// bytes, which is why the layout keeps drawing areas on multiples of 8 pixels.
constexpr int kCanvasWidth = static_cast<int>(text::kNameLength) * kCellPixels; // 176
constexpr int kFramed = kCanvasWidth + 2;                                       // the canvas in its frame
// Drawing areas start on a multiple of 8 pixels, so that a glyph's rows are
// whole bytes at every bit depth.
constexpr int kAlign = 8;
constexpr int kMargin = 8;
constexpr int kNumberWidth = 3 * kCellPixels;
constexpr int kNumberGap = 7;                   // to the frame: the drawing area at 56
constexpr int kTranslationGap = 6;              // between the frames: the next area 184 further
constexpr int kMarkWidth = 4 + 4 * kCellPixels; // "+99?"
constexpr int kColumnGap = 10;
// From the top of a name, the bars take rows 19 and 20, and a marked name's outer frame in the
// next row starts at 22, so one row stays free between them.
constexpr int kRowPitch = 24; // frame, gap, the bars below cells without a glyph, gap
constexpr int kBarOffset = kCellPixels + 3;
constexpr int kBarHeight = 2;
constexpr int kCrossWidth = 2;
// Below the names: one line for each kind of mark, its sample and its meaning.
constexpr int kLegendGap = 8;
constexpr int kLegendPitch = 22;
constexpr int kLegendLines = 5;
constexpr int kLegendText = 3 * kCellPixels;
// With the margin of 8 the first area starts at 8 + 48 + 7 + 1 = 64, and its translation 178 + 6 =
// 184 further, both multiples of 8. Changing a width or gap alone fails here instead of shifting
// glyphs.
static_assert((kNumberWidth + kNumberGap + 1) % kAlign == 0 && (kFramed + kTranslationGap) % kAlign == 0);

// Joins the palette only on a sheet with a marked name, as the fifth entry, which is what kRedMark
// indexes.
constexpr text::Rgb kRed = text::kSheetPalette[9];

// The sheet's own indexes of the colours it draws with.
enum Colour : std::uint8_t { kBlack, kTeal, kGrey, kWhite, kRedMark };
constexpr std::uint8_t kPage = kWhite;

// What the canvas shows for each ink of the artwork.
constexpr std::array<std::uint8_t, 16> canvasColours() {
    std::array<std::uint8_t, 16> colours{};
    // Any ink not set below, white among them, shows as white.
    colours.fill(kWhite);
    colours[text::kBlack] = kBlack;
    colours[text::kTeal] = kTeal;
    colours[text::kGrey] = kGrey;
    return colours;
}

// The sheet's lettering: the glyphs' white bodies alone, black on the page.
constexpr std::array<std::uint8_t, 16> letteringColours() {
    std::array<std::uint8_t, 16> colours{};
    // Shadow and background take the page's colour, so copying a whole cell leaves only the
    // letter's body visible.
    colours.fill(kPage);
    colours[text::kWhite] = kBlack;
    return colours;
}

// Each code's glyph rows at double size (every pixel twice), in the colours
// given for the artwork's inks, packed at the picture's bit depth: 16
// pixels, at most 8 bytes.
class PackedGlyphs {
public:
    // Only the codes in `used` are packed; a code `team` gives, in its glyph.
    PackedGlyphs(int depth, const std::array<std::uint8_t, 16> &colours, const std::array<bool, 256> &used,
                 const TeamGlyphs *team = nullptr)
        : m_bytes(kCellPixels * depth / 8) {
        for (int code = 0; code < 256; ++code) {
            // A code left out keeps zero bytes, which would draw as a cell of colour 0, so the
            // caller must mark each code it will draw.
            if (!used[static_cast<std::size_t>(code)]) continue;
            const auto c = static_cast<text::NameCode>(code);
            const auto &pixels = team ? team->pixels(c) : text::glyphPixels(c);
            for (int v = 0; v < kGlyphSize; ++v) {
                auto &packed = m_rows[static_cast<std::size_t>(code)][static_cast<std::size_t>(v)];
                for (int x = 0; x < kCellPixels; ++x) {
                    const int bit = x * depth;
                    // At 4 bits, x = 3 gives bit 12: byte 1, shifted by 8 - 4 - 4 = 0, with the
                    // colour of artwork column 3 / 2 = 1. The OR relies on m_rows starting at zero
                    // and on colours that fit the depth.
                    packed[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(
                        colours[pixels[v][x / kCellScale]] << (8 - depth - bit % 8));
                }
            }
        }
    }

    void draw(IndexedPicture &picture, int x, int y, text::NameCode code) const {
        // x times the depth must be a whole number of bytes: 64 at 4 bits gives byte 32. Any other
        // x would be rounded down and the glyph drawn too far left.
        const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(picture.bitDepth()) / 8;
        for (int v = 0; v < kGlyphSize; ++v) {
            const auto &packed = m_rows[code][static_cast<std::size_t>(v)];
            for (int b = 0; b < kCellScale; ++b) {
                // Each artwork row goes to two picture rows, which doubles the height as packing
                // doubled the width.
                std::uint8_t *to = picture.row(y + kCellScale * v + b).data() + at;
                // Copies of a known length, which the compiler makes single moves.
                if (m_bytes == 4)
                    std::memcpy(to, packed.data(), 4);
                else
                    std::memcpy(to, packed.data(), m_bytes == 8 ? 8 : m_bytes);
            }
        }
    }

private:
    // Bytes in one packed row: 4 at a depth of 2, 8 at a depth of 4. The rows below hold 8, so the
    // depth may not exceed 4.
    std::size_t m_bytes;
    std::array<std::array<std::array<std::uint8_t, 8>, kGlyphSize>, 256> m_rows{};
};

// The glyphs' white bodies alone, in one colour on the page, at any place.
void letter(IndexedPicture &picture, int x, int y, const std::string &text, int scale, std::uint8_t colour) {
    // Paints pixel by pixel with fill, so unlike PackedGlyphs::draw it needs no alignment and
    // leaves the rest of the cell as it was.
    for (const char c : text) {
        if (const auto code = text::keyboardCode(static_cast<unsigned char>(c))) {
            const auto &pixels = text::glyphPixels(*code);
            for (int v = 0; v < kGlyphSize; ++v)
                for (int u = 0; u < kGlyphSize; ++u)
                    if (pixels[v][u] == text::kWhite)
                        picture.fill(x + scale * u, y + scale * v, scale, scale, colour);
        }
        // Moves on even for a byte without a keyboard code, which leaves an empty cell.
        x += scale * kGlyphSize;
    }
}

// The frame lies inside the w by h box; the sides skip the first and last row, which the
// horizontal lines already cover.
void frame(IndexedPicture &picture, int x, int y, int w, int h, std::uint8_t colour) {
    picture.fill(x, y, w, 1, colour);
    picture.fill(x, y + h - 1, w, 1, colour);
    picture.fill(x, y + 1, 1, h - 2, colour);
    picture.fill(x + w - 1, y + 1, 1, h - 2, colour);
}

// A cell crossed out corner to corner: what stands there has no code.
void cross(IndexedPicture &picture, int x, int y) {
    for (int i = 0; i < kCellPixels; ++i) {
        picture.fill(x + i, y + i, 1, 1, kRedMark);
        picture.fill(x + kCellPixels - 1 - i, y + i, 1, 1, kRedMark);
        // The second pixel thickens each diagonal towards the other side. It is left out in the
        // last row, where it would fall just outside the cell.
        if (i + 1 < kCellPixels) {
            picture.fill(x + i + 1, y + i, kCrossWidth - 1, 1, kRedMark);
            picture.fill(x + kCellPixels - 2 - i, y + i, kCrossWidth - 1, 1, kRedMark);
        }
    }
}

// Draws one name around `area`, the top left of its first cell: frame, glyphs, then crosses and
// bars, and the count to the right. Crosses must follow the glyphs, whose copies overwrite whole
// cells.
void drawName(IndexedPicture &picture, const PackedGlyphs &glyphs, Place area, const SheetName &name,
              const text::TextTable &texts, const TeamGlyphs *team) {
    if (isMarked(name, texts, team)) {
        // Twice as thick as the canvas's own frame, outward.
        frame(picture, area.x - 2, area.y - 2, kFramed + 2, kCellPixels + 4, kRedMark);
        frame(picture, area.x - 1, area.y - 1, kFramed, kCellPixels + 2, kRedMark);
    } else {
        frame(picture, area.x - 1, area.y - 1, kFramed, kCellPixels + 2, kBlack);
    }
    for (std::size_t cell = 0; cell < name.codes.size(); ++cell)
        glyphs.draw(picture, area.x + static_cast<int>(cell) * kCellPixels, area.y, name.codes[cell]);
    // In a name that is too long, such a cell may lie past the canvas; it has no place to be
    // crossed out.
    for (const auto &unshowable : name.unshowable)
        if (unshowable.cell < static_cast<int>(text::kNameLength))
            cross(picture, area.x + unshowable.cell * kCellPixels, area.y);
    // The two lists never share a cell: one takes codes without a stock glyph, the other only
    // codes with one.
    auto bars = cellsWithoutGlyph(name.codes, team);
    const auto redrawn = cellsRedrawn(name.codes, texts, team);
    bars.insert(bars.end(), redrawn.begin(), redrawn.end());
    for (const int cell : bars)
        picture.fill(area.x + cell * kCellPixels, area.y + kBarOffset, kCellPixels, kBarHeight, kRedMark);
    std::string mark;
    // A name of 14 cells gives "+3". The cap at 99 keeps the mark to the four characters
    // kMarkWidth has room for.
    if (!fits(name)) mark = "+" + std::to_string(std::min<std::size_t>(name.length - text::kNameLength, 99));
    if (name.unreadable) mark += "?";
    letter(picture, area.x + kCanvasWidth + 5, area.y, mark, kCellScale, kRedMark);
}

// One line for each kind of mark; on a sheet without any, that it has none.
void drawLegend(IndexedPicture &picture, int top, bool marks) {
    // One pixel off the margin, so not on a whole byte at every depth; the legend therefore uses
    // letter and fill, not packed glyphs.
    const int x = kMargin + 1;
    // The room for all five lines is kept even then, since the height is set before any name is
    // seen.
    if (!marks) {
        letter(picture, x, top, "No name is marked.", kCellScale, kBlack);
        return;
    }
    const int text = x + kLegendText;
    auto line = [&](int index) { return top + index * kLegendPitch; };
    frame(picture, x - 2, line(0) - 2, 2 * kCellPixels + 4, kCellPixels + 4, kRedMark);
    frame(picture, x - 1, line(0) - 1, 2 * kCellPixels + 2, kCellPixels + 2, kRedMark);
    letter(picture, text, line(0), "a name to look at, listed on standard error too", kCellScale, kBlack);
    letter(picture, x, line(1), "+3", kCellScale, kRedMark);
    letter(picture, text, line(1), "3 cells too many: 11 at most", kCellScale, kBlack);
    letter(picture, x, line(2), "?", kCellScale, kRedMark);
    letter(picture, text, line(2), "text the game cannot show", kCellScale, kBlack);
    cross(picture, x, line(3));
    letter(picture, text, line(3), "where such text stands: its own cell", kCellScale, kBlack);
    // Comes to 19 - 16 + 4 = 7 below the line's top, so the sample bar sits in the middle of its
    // text line, not under it.
    picture.fill(x, line(4) + kBarOffset - kCellPixels + 4, kCellPixels, kBarHeight, kRedMark);
    letter(picture, text, line(4), "no glyph, or redrawn by the table and not by --glyphs", kCellScale,
           kBlack);
}

} // namespace

// Puts a blank cell where each piece of unshowable text stood, which moves the cells after it
// along. With three parsed cells and a problem at cell 2, cells 0 and 1 are copied, cell 2 is
// blank, the third goes to cell 3 and the length is 4. Problems must come in order of their cell,
// because the copying never goes back.
SheetName sheetNameOf(const text::NameParse &parse) {
    SheetName name;
    name.codes.fill(text::kBlank);
    std::size_t from = 0;
    std::size_t cell = 0;
    auto put = [&](text::NameCode code) {
        // Counts cells beyond the canvas without storing them, so the length shows by how much a
        // name is too long.
        if (cell < name.codes.size()) name.codes[cell] = code;
        ++cell;
    };
    for (const auto &problem : parse.problems) {
        // A negative cell means the problem has no place in the name, so it takes no cell.
        if (problem.cell < 0) continue;
        for (; from < static_cast<std::size_t>(problem.cell); ++from)
            put(from < parse.name.size() ? parse.name[from] : text::kBlank);
        // The position recorded is the one on the sheet, with earlier blanks counted, not the
        // parser's.
        name.unshowable.push_back({static_cast<int>(cell), problem.reason});
        put(text::kBlank);
    }
    for (; from < parse.length; ++from)
        put(from < parse.name.size() ? parse.name[from] : text::kBlank);
    name.length = cell;
    name.unreadable = !name.unshowable.empty() || parse.unlisted > 0;
    return name;
}

// Three digits, which is the room kNumberWidth gives: 7 becomes "007". The remainder keeps the
// length at three or less, so the subtraction cannot wrap.
std::string itemLabel(std::size_t item) {
    const std::string digits = std::to_string(item % 1000);
    return std::string(3 - digits.size(), '0') + digits;
}

// A null `glyphs` means no team artwork, and then the stock font alone decides.
std::vector<int> cellsWithoutGlyph(const text::Name &name, const TeamGlyphs *glyphs) {
    std::vector<int> cells;
    for (std::size_t cell = 0; cell < name.size(); ++cell)
        if (!text::hasGlyph(name[cell]) && !(glyphs && glyphs->redraws(name[cell])))
            cells.push_back(static_cast<int>(cell));
    return cells;
}

// Finds codes whose text in `texts` differs from the built-in table's while the picture still
// shows the stock glyph. With the built-in table itself the result is empty.
std::vector<int> cellsRedrawn(const text::Name &name, const text::TextTable &texts,
                              const TeamGlyphs *glyphs) {
    std::vector<int> cells;
    for (std::size_t cell = 0; cell < name.size(); ++cell)
        if (const auto code = name[cell]; text::hasGlyph(code) && !(glyphs && glyphs->redraws(code)) &&
                                          texts.text(code) != text::TextTable::builtIn().text(code))
            cells.push_back(static_cast<int>(cell));
    return cells;
}

// The reasons joined with "; ", or nothing for a name without a mark. Cells are counted from 0
// inside and from 1 in the text.
std::optional<std::string> markOf(const SheetName &name, const text::TextTable &texts,
                                  const TeamGlyphs *glyphs) {
    std::string reasons;
    auto add = [&reasons](const std::string &reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
    if (!fits(name))
        add("does not fit: " + std::to_string(name.length) + " cells, at most " +
            std::to_string(text::kNameLength));
    for (const auto &unshowable : name.unshowable)
        add(unshowable.reason + " in cell " + std::to_string(unshowable.cell + 1));
    // Reached when the parser left problems unlisted and none that is listed has a cell: there is
    // no position to name, yet the name must still be marked.
    if (name.unreadable && name.unshowable.empty())
        add("holds what the game cannot show (the problems above)");
    std::string glyphless;
    for (const int cell : cellsWithoutGlyph(name.codes, glyphs))
        glyphless += (glyphless.empty() ? "" : ", ") +
                     text::codeText(name.codes[static_cast<std::size_t>(cell)]) + " in cell " +
                     std::to_string(cell + 1);
    if (!glyphless.empty()) add("no glyph for " + glyphless);
    // The table's own line for each, as the team wrote it: E4=ó.
    std::string redrawn;
    for (const int cell : cellsRedrawn(name.codes, texts, glyphs)) {
        const auto code = name.codes[static_cast<std::size_t>(cell)];
        redrawn += (redrawn.empty() ? "" : ", ") + text::hexDigits(code, 2) + "=" + texts.text(code) +
                   " in cell " + std::to_string(cell + 1) + " (drawn here as the editor's \"" +
                   text::TextTable::builtIn().text(code) + "\")";
    }
    if (!redrawn.empty()) add("redrawn in the table: " + redrawn);
    if (reasons.empty()) return std::nullopt;
    return reasons;
}

// Asks markOf, so a red frame and a written reason cannot disagree.
bool isMarked(const SheetName &name, const text::TextTable &texts, const TeamGlyphs *glyphs) {
    return markOf(name, texts, glyphs).has_value();
}

NameSheet::NameSheet(std::size_t entries, bool translations) : m_translations(translations) {
    const int columns = translations ? 3 : 4;
    // Rounded up: 10 entries in 4 columns need 3 rows. At least one row, because nameArea divides
    // by it.
    m_rows = std::max(1, static_cast<int>((entries + columns - 1) / columns));
    int entryWidth = kNumberWidth + kNumberGap + kFramed;
    if (translations) entryWidth += kTranslationGap + kFramed + kMarkWidth;
    // Rounded up to a multiple of 8, so that each column stays aligned like the first: 233 + 10
    // gives 248, and 485 + 10 with translations gives 496.
    m_pitch = (entryWidth + kColumnGap + kAlign - 1) / kAlign * kAlign;
    // The last column needs no gap after it, so it counts with its bare width.
    m_width = 2 * kMargin + (columns - 1) * m_pitch + entryWidth;
    m_legendTop = kMargin + m_rows * kRowPitch + kLegendGap;
    m_height = m_legendTop + kLegendLines * kLegendPitch + kMargin;
}

// Entries run down a column before the next one starts. With 3 rows, index 4 is column 1, row 1:
// without translations x = 8 + 248 + 48 + 7 + 1 = 312 and y = 8 + 24 + 1 = 33. The added 1 steps
// inside the frame.
Place NameSheet::nameArea(std::size_t index, bool translation) const {
    const int column = static_cast<int>(index) / m_rows;
    const int row = static_cast<int>(index) % m_rows;
    const int x = kMargin + column * m_pitch + kNumberWidth + kNumberGap +
                  (translation ? kFramed + kTranslationGap : 0);
    return {x + 1, kMargin + row * kRowPitch + 1};
}

// `items` must not outnumber the entries the sheet was laid out for, or later ones get places
// beyond its width.
IndexedPicture NameSheet::draw(std::span<const SheetItem> items, const text::TextTable &translationTexts,
                               const TeamGlyphs *glyphs) const {
    // Settled first, because the palette handed to the picture depends on it.
    const bool marks = std::any_of(items.begin(), items.end(), [&](const SheetItem &item) {
        return isMarked(item.original) ||
               (m_translations && item.translation && isMarked(*item.translation, translationTexts, glyphs));
    });
    std::vector<text::Rgb> palette;
    // The order must match Colour: black, teal, grey and white are indexes 0 to 3, and red is 4.
    for (const auto ink : {text::kBlack, text::kTeal, text::kGrey, text::kWhite})
        palette.push_back(text::kSheetPalette[ink]);
    if (marks) palette.push_back(kRed);
    IndexedPicture picture(m_width, m_height, std::move(palette), kPage);
    std::array<bool, 256> used{};
    std::array<bool, 256> usedTranslated{};
    for (const auto &item : items) {
        for (const auto code : item.original.codes)
            used[code] = true;
        if (item.translation)
            for (const auto code : item.translation->codes)
                usedTranslated[code] = true;
    }
    // Without team glyphs one stock set draws both names, so it needs the translations' codes too.
    if (!glyphs)
        for (std::size_t code = 0; code < used.size(); ++code)
            used[code] = used[code] || usedTranslated[code];
    std::array<bool, 256> digits{};
    for (char digit = '0'; digit <= '9'; ++digit)
        digits[*text::keyboardCode(static_cast<unsigned char>(digit))] = true;
    // Packed only once the picture exists, since the rows must have its bit depth.
    const PackedGlyphs stock(picture.bitDepth(), canvasColours(), used);
    // The translations in the team's glyphs, the originals in the game's own.
    const std::optional<PackedGlyphs> team =
        glyphs ? std::optional<PackedGlyphs>(std::in_place, picture.bitDepth(), canvasColours(),
                                             usedTranslated, glyphs)
               : std::nullopt;
    const PackedGlyphs lettering(picture.bitDepth(), letteringColours(), digits);
    for (std::size_t index = 0; index < items.size(); ++index) {
        const SheetItem &item = items[index];
        const Place original = nameArea(index, false);
        // Steps back over the frame, the gap and the three digits: from 64 to 8, again a multiple
        // of 8, as the packed digits need.
        int x = original.x - 1 - kNumberGap - kNumberWidth;
        for (const char digit : itemLabel(item.item)) {
            lettering.draw(picture, x, original.y, *text::keyboardCode(static_cast<unsigned char>(digit)));
            x += kCellPixels;
        }
        // Originals are judged by the built-in table and the stock font, so a team's table or
        // glyphs never mark them.
        drawName(picture, stock, original, item.original, text::TextTable::builtIn(), nullptr);
        if (m_translations && item.translation)
            drawName(picture, team ? *team : stock, nameArea(index, true), *item.translation,
                     translationTexts, glyphs);
    }
    drawLegend(picture, m_legendTop, marks);
    return picture;
}

} // namespace rq::proof
