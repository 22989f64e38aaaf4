// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The proof sheet: every item's name drawn in the game's font as the
// editor's canvas draws it (2x, in a one-pixel frame), in columns with the
// item numbers, translations beside the originals. A name that does not
// fit or cannot be read gets a red frame and a red "+N" (codes beyond the
// 11 cells) or "?"; a cell whose code has no glyph, or whose glyph a
// team's table redraws, a red bar below it.

#include "proof/glyph_file.h"
#include "proof/png_writer.h"
#include "text/name_code.h"
#include "text/name_text.h"
#include "text/text_table.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rq::proof {

struct SheetName {
    text::Name codes{};
    std::size_t length = text::kNameLength; // the cells its text takes: beyond 11 they do not fit
    bool unreadable = false;                // its text holds what the game cannot show
    // Where it does, with the reason: a cell drawn blank and crossed out.
    struct Unshowable {
        int cell;
        std::string reason;
    };
    std::vector<Unshowable> unshowable;
};

// A translation's text as the sheet shows it: each part of it that has no
// code (a character the game cannot show, an unknown token) takes a cell
// of its own where it stands, and the codes after it move on.
[[nodiscard]] SheetName sheetNameOf(const text::NameParse &parse);

struct SheetItem {
    std::size_t item = 0;
    SheetName original;
    std::optional<SheetName> translation; // nothing: not translated
};

// An item's number as the sheet shows it and its messages name it: "042".
[[nodiscard]] std::string itemLabel(std::size_t item);

// The cells whose codes have no glyph of their own (none in `glyphs`
// either) and show the blank cell.
[[nodiscard]] std::vector<int> cellsWithoutGlyph(const text::Name &name, const TeamGlyphs *glyphs = nullptr);
// The cells whose codes have a stock glyph that `texts` gives another text
// and `glyphs` does not redraw: a team's table names glyphs it has redrawn
// in the image, which the sheet, drawing the editor's font, shows as they were.
[[nodiscard]] std::vector<int> cellsRedrawn(const text::Name &name, const text::TextTable &texts,
                                            const TeamGlyphs *glyphs = nullptr);
[[nodiscard]] inline bool fits(const SheetName &name) { return name.length <= text::kNameLength; }
// What a marked name is marked for, as the list beside the sheet says it
// ("does not fit: 12 cells, at most 11"), or nothing. `texts`: the table
// the name was read through; `glyphs`: the team's glyphs it is drawn with.
[[nodiscard]] std::optional<std::string> markOf(const SheetName &name,
                                                const text::TextTable &texts = text::TextTable::builtIn(),
                                                const TeamGlyphs *glyphs = nullptr);
[[nodiscard]] bool isMarked(const SheetName &name, const text::TextTable &texts = text::TextTable::builtIn(),
                            const TeamGlyphs *glyphs = nullptr);

// The top left corner of a name's drawing area, 176x16 like the canvas's.
struct Place {
    int x;
    int y;
};

class NameSheet {
public:
    // A sheet of `entries` items, with a translation column when `translations`.
    NameSheet(std::size_t entries, bool translations);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    // Where entry `index` shows its original's name, or its translation.
    [[nodiscard]] Place nameArea(std::size_t index, bool translation) const;

    // The sheet's palette is the glyph sheets' black, teal, grey and white,
    // and red when something is marked. `translationTexts`: the table the
    // translations were read through.
    // `glyphs`: the team's, which the translations are drawn with. Below the
    // names, a legend of the marks.
    [[nodiscard]] IndexedPicture draw(std::span<const SheetItem> items,
                                      const text::TextTable &translationTexts = text::TextTable::builtIn(),
                                      const TeamGlyphs *glyphs = nullptr) const;

private:
    bool m_translations;
    int m_rows;
    int m_legendTop;
    int m_pitch; // from one column to the next
    int m_width;
    int m_height;
};

} // namespace rq::proof
