// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The proof sheet: every item's name drawn in the game's font as the
// editor's canvas draws it (2x, in a one-pixel frame), in columns with the
// item numbers, translations beside the originals. A name that does not
// fit or cannot be read gets a red frame and a red "+N" (codes beyond the
// 11 cells) or "?"; a cell whose code has no glyph, or whose glyph a
// team's table redraws, a red bar below it.

#include "proof/png_writer.h"
#include "text/name_code.h"
#include "text/text_table.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rq::proof {

struct SheetName {
    text::Name codes{};
    std::size_t length = text::kNameLength; // the codes its text holds: beyond 11 they do not fit
    bool unreadable = false;                // its text holds what the game cannot show
};

struct SheetItem {
    std::size_t item = 0;
    SheetName original;
    std::optional<SheetName> translation; // nothing: not translated
};

// An item's number as the sheet shows it and its messages name it: "042".
[[nodiscard]] std::string itemLabel(std::size_t item);

// The cells whose codes have no glyph of their own and show the blank cell.
[[nodiscard]] std::vector<int> cellsWithoutGlyph(const text::Name &name);
// The cells whose codes have a glyph that `texts` gives another text: a
// team's table names glyphs it has redrawn in the image, which the sheet,
// drawing the editor's font, shows as they were.
[[nodiscard]] std::vector<int> cellsRedrawn(const text::Name &name, const text::TextTable &texts);
[[nodiscard]] inline bool fits(const SheetName &name) { return name.length <= text::kNameLength; }
// What a marked name is marked for, as the list beside the sheet says it
// ("does not fit: 12 codes for 11 cells"), or nothing.
// `texts`: the table the name was read through.
[[nodiscard]] std::optional<std::string> markOf(const SheetName &name,
                                                const text::TextTable &texts = text::TextTable::builtIn());
[[nodiscard]] bool isMarked(const SheetName &name, const text::TextTable &texts = text::TextTable::builtIn());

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
    [[nodiscard]] IndexedPicture
    draw(std::span<const SheetItem> items,
         const text::TextTable &translationTexts = text::TextTable::builtIn()) const;

private:
    bool m_translations;
    int m_rows;
    int m_pitch; // from one column to the next
    int m_width;
    int m_height;
};

} // namespace rq::proof
