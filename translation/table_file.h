// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A team's table file, the format dumpers, inserters and table-aware hex
// editors read: one "XX=text" line per code (two hexadecimal digits in
// either case, "=", the text to the end of the line). Blank lines and lines
// starting with "#" are skipped; a UTF-8 byte-order mark and CR LF line
// ends are accepted (translation/text_lines.h), a CR alone ends no line.
// Its entries take the place of the built-in texts of their codes
// (text/text_table.h); the table in force is written back in the same
// format.
// This is the one reader of such files for every command.

#include "text/text_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rq::translation {

struct TableFileProblem {
    int line;
    std::string reason;
};

// "NAME:LINE: REASON", the name shown printable.
[[nodiscard]] std::string problemLine(std::string_view name, const TableFileProblem &problem);

// The problems as a user reads them, each line ending in a newline: the
// first kMaxListedProblems (translation/dump_format.h), then the count of
// the rest as unlistedLine says it.
[[nodiscard]] std::string problemLines(std::string_view name, std::span<const TableFileProblem> problems);

struct TableFileRead {
    text::TextTable table;                  // the built-in one where there are problems
    std::vector<TableFileProblem> problems; // in the order of their lines

    [[nodiscard]] bool ok() const { return problems.empty(); }
};

[[nodiscard]] TableFileRead readTableFile(std::string_view text);

// Every code with a text of its own, "XX=text\n" in the order of the codes;
// readTableFile gives the same table back.
[[nodiscard]] std::string tableFileText(const text::TextTable &table);

} // namespace rq::translation
