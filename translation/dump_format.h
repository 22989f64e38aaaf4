// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The dump: one line per item, "NNN<TAB>T<TAB>name", and its JSON twin; and
// the reader that turns a translator's file of such lines back into edits.

#include "rom/item_table.h"
#include "text/text_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rq::translation {

// The type of an item as its pointer word says: nothing for items without a
// type and for a word that is none of the five.
[[nodiscard]] std::optional<std::uint8_t> storedType(const rom::ItemTable &table, std::size_t item);

// One dump line, without its line feed. The type is '-' for an item without
// type and '?' for a bad pointer word.
// The names in the text form of `texts`.
[[nodiscard]] std::string dumpLine(const rom::ItemTable &table, std::size_t item,
                                   const text::TextTable &texts = text::TextTable::builtIn());
[[nodiscard]] std::string dumpText(const rom::ItemTable &table,
                                   const text::TextTable &texts = text::TextTable::builtIn());
[[nodiscard]] std::string dumpJson(const rom::ItemTable &table,
                                   const text::TextTable &texts = text::TextTable::builtIn());

struct Edit {
    std::size_t item;
    std::optional<std::uint8_t> type; // nothing: keep the type as it is
    text::Name name;
    int line;
};

struct DumpProblem {
    int line;
    int column;
    std::string reason;
};

// "NAME:LINE:COLUMN: KINDREASON", the name shown printable; `kind` is ""
// or "warning: ".
[[nodiscard]] std::string problemLine(std::string_view name, const DumpProblem &problem,
                                      std::string_view kind = {});

// What applyEdits changed: how many names and types, and which items, in
// the order of the edits.
struct EditChanges {
    int names = 0;
    int types = 0;
    std::vector<std::size_t> items;
};

// Makes `edits` in `table` as the image holds it: its pointer words become
// types, the edits are made, and the types become words again. Throws
// rom::FatalDataError, before any name or word is changed, for a word that
// is none of the five.
EditChanges applyEdits(rom::ItemTable &table, std::span<const Edit> edits);

// As many problems as a user reads (a compiler stops about here too);
// the rest of a file that is wrong throughout is only counted. The same for
// every translator's file: a dump, a PO file, a table file.
inline constexpr std::size_t kMaxListedProblems = 100;

// "NAME: and N more problems, not listed", the name shown printable.
[[nodiscard]] std::string unlistedLine(std::string_view name, std::size_t unlisted);

// Every edit of a file, valid only when no problem was found; the problems
// of the file, not only the first: the first kMaxListedProblems in the
// order of the file, and the count of the rest.
struct DumpParse {
    std::vector<Edit> edits;
    std::vector<DumpProblem> problems;
    std::size_t unlisted = 0;

    [[nodiscard]] bool ok() const { return problems.empty() && unlisted == 0; }
    [[nodiscard]] std::size_t count() const { return problems.size() + unlisted; }
    // How many more may be listed.
    [[nodiscard]] std::size_t room() const {
        return problems.size() < kMaxListedProblems ? kMaxListedProblems - problems.size() : 0;
    }
    void add(DumpProblem problem) {
        if (room() > 0)
            problems.push_back(std::move(problem));
        else
            ++unlisted;
    }
};

[[nodiscard]] DumpParse parseDump(std::string_view text,
                                  const text::TextTable &texts = text::TextTable::builtIn());

} // namespace rq::translation
