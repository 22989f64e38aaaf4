// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The item names as a PO catalog and back: one entry per named item,
// msgctxt "item 042", the original's name in the dump's text form as msgid,
// the translation as msgstr. Types stay with the dump.
// parsePoNames() also keeps every translation with its own problems, for the
// proof sheet, and checks each msgid against the original's names when it
// is given one.

#include "rom/item_table.h"
#include "text/name_text.h"
#include "translation/dump_format.h"
#include "translation/po_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace rq::translation {

struct PoExport {
    PoCatalog catalog;
    int leftOut = 0; // items whose original name is empty
    int translated = 0;
};

// A template (.pot) without `translated`; the names in the text form of `texts`.
[[nodiscard]] PoExport poCatalogOf(const rom::ItemTable &original, const rom::ItemTable *translated,
                                   const std::optional<std::string> &language,
                                   const text::TextTable &texts = text::TextTable::builtIn());

// A translation as the file holds it, whether it reads or not.
struct PoTranslation {
    std::size_t item;
    text::NameParse name; // what the text reads as, and its own problems
};

struct PoNamesParse {
    DumpParse parse;                   // edits without types; problems with the PO file's line and column
    std::vector<DumpProblem> warnings; // what the PO library noted without refusing the file
    int fuzzy = 0;                     // entries skipped because they are marked fuzzy
    bool refused = false;              // the PO library could not read the file at all
    // Every non-empty translation of an entry that is not fuzzy, in the
    // file's order, also those whose text has problems (which parse.problems
    // places in the file): for the proof sheet, which shows them all.
    std::vector<PoTranslation> translations;
    int stale = 0; // entries skipped because their msgid is not the original's name
};

struct PoNamesInput {
    const text::TextTable &texts = text::TextTable::builtIn();
    // When given, the msgid of each entry that is neither fuzzy nor obsolete
    // must be this image's name of its item in the text form: an entry of
    // another release is refused, or with `skipStale` skipped and counted.
    const rom::ItemTable *original = nullptr;
    bool skipStale = false;
    // False: only the file's form and its entries' contexts are checked, not
    // what the translations read as (an update keeps them as they are).
    bool readNames = true;
};

[[nodiscard]] PoNamesParse parsePoNames(std::span<const std::uint8_t> bytes, const PoNamesInput &input = {});

// A team's PO file brought up to a new release's original (updatePoFile,
// keyed by the item's msgctxt), in the text form of `texts`. A file that
// insert would not read as a PO file of item names (a syntax error, an
// entry without an item's context, a context given twice, another
// charset) gives its problems and no bytes.
struct PoNamesUpdate {
    PoUpdated updated;
    DumpParse parse;                   // the problems, with the PO file's line and column
    std::vector<DumpProblem> warnings; // what the PO library noted without refusing the file
    // What was done, for the user: "350 entries kept, 2 made fuzzy, ...".
    [[nodiscard]] std::string summary() const;
};
[[nodiscard]] PoNamesUpdate updatePoNames(std::span<const std::uint8_t> bytes, const rom::ItemTable &original,
                                          const text::TextTable &texts = text::TextTable::builtIn());
// The same for the PO file at `path`, replaced (file::writeNewFile) when the
// update changes it; throws file::FileError.
[[nodiscard]] PoNamesUpdate updatePoFileAt(const std::filesystem::path &path, const rom::ItemTable &original,
                                           const text::TextTable &texts);

} // namespace rq::translation
