// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/table_file.h"

#include "text/hex_digits.h"
#include "text/utf8.h"
#include "translation/text_lines.h"

#include <algorithm>
#include <optional>

namespace rq::translation {
namespace {

// Reads a table file line by line into entries, hands them to text::mergeTextTable, and writes a
// table back as lines of the same form. readTableFile passes each line through lineProblem before
// decoding it, so the decoding can index both digits and the text without further tests. A bad
// line is recorded and reading goes on, so one run reports the problems of the whole file.
constexpr std::size_t kMaxShownLine = 24;

bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string shownLine(std::string_view line) {
    if (line.size() <= kMaxShownLine) return text::printable(line);
    return text::printable(line.substr(0, kMaxShownLine)) + "...";
}

// Gives the first reason that applies. Without "=", find gives npos and the whole line counts as
// the code, so "41" is hexadecimal yet still refused by the first test. "4=A" passes that test and
// fails on length; "41=" fails last, since 2 + 1 equals its size.
std::optional<std::string> lineProblem(std::string_view line) {
    const auto equals = line.find('=');
    const auto code = line.substr(0, equals);
    const bool hex =
        !code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return text::hexValue(c) >= 0; });
    if (equals == std::string_view::npos || !hex)
        return "expected XX=text (two hexadecimal digits, \"=\", the text), not \"" + shownLine(line) + "\"";
    if (code.size() != 2)
        return "code " + text::printable(code) +
               " is not one byte: a name's codes are two hexadecimal digits";
    if (equals + 1 == line.size())
        return text::hexValue(code[0]) == 15 && text::hexValue(code[1]) == 15
                   ? "no text after \"=\" (code FF's text is a blank: \"FF= \", which an editor may have cut)"
                   : "no text after \"=\"";
    return std::nullopt;
}

} // namespace

TableFileRead readTableFile(std::string_view text) {
    TableFileRead result;
    text = withoutByteOrderMark(text);
    std::vector<text::TextEntry> entries;
    // lines[i] is the line of entries[i]; both must grow together, because the merge names its
    // problems by entry index.
    std::vector<int> lines;
    int line = 0;
    while (!text.empty()) {
        const auto content = takeLine(text);
        ++line;
        // An empty line counts as blank, so front() is never called on one.
        if (isBlankLine(content) || content.front() == '#') continue;
        if (auto reason = lineProblem(content)) {
            result.problems.push_back({line, std::move(*reason)});
            continue;
        }
        // "4A=x" gives 4 * 16 + 10 = 74, and its text starts at index 3, after the "=".
        const auto code =
            static_cast<text::NameCode>(text::hexValue(content[0]) * 16 + text::hexValue(content[1]));
        entries.push_back({code, std::string(content.substr(3)), "line " + std::to_string(line)});
        lines.push_back(line);
    }
    auto merge = text::mergeTextTable(entries);
    for (const auto &problem : merge.problems)
        result.problems.push_back({lines[problem.entry], problem.reason});
    // Merge problems were appended after the syntax ones, so the list needs sorting; problems of
    // one line keep their order.
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const auto &a, const auto &b) { return a.line < b.line; });
    if (result.ok()) result.table = std::move(merge.table);
    return result;
}

std::string tableFileText(const text::TextTable &table) {
    std::string out;
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<text::NameCode>(code);
        if (table.hasOwnText(c)) out += text::hexDigits(c, 2) + "=" + table.text(c) + "\n";
    }
    return out;
}

std::string problemLine(std::string_view name, const TableFileProblem &problem) {
    return text::printable(name) + ':' + std::to_string(problem.line) + ": " + problem.reason;
}

} // namespace rq::translation
