// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bad_words.h"
#include "cli/cli.h"
#include "cli/text_input.h"
#include "rom/item_types.h"
#include "text/hex_digits.h"
#include "text/name_text.h"
#include "translation/dump_format.h"
#include "translation/po_file.h"
#include "translation/po_names.h"
#include "translation/table_file.h"
#include "translation/text_lines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rq::cli {

using text::hexNumber;

namespace {

// A table of all 256 codes is a few KB: a larger file is something else.
constexpr std::uint64_t kMaxTableFileSize = 1024 * 1024;
// Past this many, the problems of a table file (likely no table at all) are counted.
constexpr std::size_t kMaxTableProblemsShown = 20;

// The first line that says which form a file is in: not empty and not a
// comment, which both forms start with '#'. Its number, and the line.
std::pair<int, std::string_view> firstContentLine(std::string_view text) {
    text = translation::withoutByteOrderMark(text);
    for (int line = 1; !text.empty(); ++line) {
        const auto end = text.find('\n');
        auto content = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        content.remove_prefix(std::min(content.find_first_not_of(" \t"), content.size()));
        if (!content.empty() && content.front() != '#') return {line, content};
    }
    return {0, {}};
}

// Every PO file's entries start with msgid or msgctxt; every line of a dump
// with an item number and a tab. A file in the other form would give a
// problem a line, so its first line is enough to say what it is.
std::optional<std::string> otherFormHint(const InputFile &input, bool po) {
    const std::string_view text(reinterpret_cast<const char *>(input.bytes.data()), input.bytes.size());
    const auto [line, content] = firstContentLine(text);
    const std::string name = quoted(file::pathFromUtf8(input.name));
    const std::string where = " (line " + std::to_string(line) + " starts with ";
    if (!po && (content.starts_with("msgid") || content.starts_with("msgctxt")))
        return name + " is a PO file" + where + std::string(content.substr(0, content.find(' '))) +
               "), not the text dump; --po reads it as one. Nothing written.";
    if (po && content.size() > 3 && content[3] == '\t' &&
        std::all_of(content.begin(), content.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
        return name + " is the text dump" + where +
               "an item number and a tab), not a PO file; insert reads it as one without --po, "
               "under a name that does not end in .po or .pot. Nothing written.";
    return std::nullopt;
}

struct Changes {
    int names = 0;
    int types = 0;
    std::vector<std::size_t> items;
};

Changes applyEdits(rom::ItemTable &table, const std::vector<translation::Edit> &edits) {
    Changes changes;
    for (const auto &edit : edits) {
        const bool nameChanged = table.ItemNames[edit.item] != edit.name;
        const bool typeChanged = edit.type && table.ItemTypes[edit.item] != *edit.type;
        table.ItemNames[edit.item] = edit.name;
        if (edit.type) table.ItemTypes[edit.item] = *edit.type;
        changes.names += nameChanged;
        changes.types += typeChanged;
        if (nameChanged || typeChanged) changes.items.push_back(edit.item);
    }
    return changes;
}

std::string plural(int count, const char *noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void printDifference(TextOut &out, const rom::ItemTable &before, const rom::ItemTable &after,
                     std::size_t item, const text::TextTable &texts) {
    out << '-' << translation::dumpLine(before, item, texts) << "\n+"
        << translation::dumpLine(after, item, texts) << '\n';
}

// An option that only makes sense with another, named as a usage error.
int usageProblem(Output io, const std::string &reason) {
    io.err << "rq-items: " << reason << "\nTry \"rq-items insert --help\" for its options.\n";
    return kExitUsage;
}

} // namespace

text::TextTable textTableOf(const Invocation &invocation, Output io) {
    if (!invocation.table) return text::TextTable::builtIn();
    const auto input = readInput(*invocation.table, kMaxTableFileSize);
    auto read =
        translation::readTableFile({reinterpret_cast<const char *>(input.bytes.data()), input.bytes.size()});
    if (read.ok()) return std::move(read.table);
    const std::string shownName = text::printable(input.name);
    for (std::size_t k = 0; k < read.problems.size() && k < kMaxTableProblemsShown; ++k)
        io.err << shownName << ':' << read.problems[k].line << ": " << read.problems[k].reason << '\n';
    if (read.problems.size() > kMaxTableProblemsShown)
        io.err << shownName << ": and "
               << plural(static_cast<int>(read.problems.size() - kMaxTableProblemsShown), "problem")
               << " more\n";
    throw CommandError(plural(static_cast<int>(read.problems.size()), "problem") + " in the table " +
                       quoted(file::pathFromUtf8(input.name)) + "; no image was read.");
}

int runDump(const Invocation &invocation, Output io) {
    const auto texts = textTableOf(invocation, io);
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[0]);
    const auto layout = layoutOf(invocation);
    const auto table = rom::readTables(image, layout);
    io.out << (invocation.json ? translation::dumpJson(table, texts) : translation::dumpText(table, texts));
    // The names are dumped all the same; a '?' type marks each bad word.
    const auto bad = rom::findBadPointerWords(table);
    reportBadWords(io.err, image, layout, bad);
    return bad.empty() ? kExitSuccess : kExitRefused;
}

int runInsert(const Invocation &invocation, Output io) {
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[0]);
    const auto layout = layoutOf(invocation);
    const bool po = invocation.po || isPoName(invocation.operands[1]);
    if (invocation.original && !po)
        return usageProblem(io, "--original checks the msgid of a PO file's entries; " +
                                    quoted(file::pathFromUtf8(invocation.operands[1])) +
                                    " is read as a dump (--po reads it as a PO file)");
    if (invocation.skipStale && !invocation.original)
        return usageProblem(io, "--skip-stale skips the entries that --original ORIGINAL finds stale; "
                                "give ORIGINAL");
    if (invocation.table == "-" && invocation.operands[1] == "-")
        return usageProblem(io, "--table and TEXTFILE cannot both be standard input");
    if (po) translation::requirePoFiles(); // before a pipe is read for nothing
    const auto texts = textTableOf(invocation, io);
    (void)io.err.flush(); // reading a pipe may wait for its writer: what came before is seen now
    const auto input = readInput(invocation.operands[1], kMaxTextFileSize);
    if (const auto hint = otherFormHint(input, po)) {
        io.err << "rq-items: " << *hint << '\n';
        return kExitRefused;
    }
    translation::PoNamesParse poParse;
    if (po) {
        std::optional<rom::ItemTable> original;
        if (invocation.original) original = rom::readTables(file::pathFromUtf8(*invocation.original), layout);
        poParse = translation::parsePoNames(
            input.bytes,
            {.texts = texts, .original = original ? &*original : nullptr, .skipStale = invocation.skipStale});
    }
    const auto parse =
        po ? std::move(poParse.parse)
           : translation::parseDump({reinterpret_cast<const char *>(input.bytes.data()), input.bytes.size()},
                                    texts);
    reportProblems(io.err, input, poParse.warnings, "warning: ");
    if (!parse.ok()) {
        reportProblems(io.err, input, parse.problems, "");
        if (parse.unlisted > 0)
            io.err << text::printable(input.name) << ": and "
                   << plural(static_cast<int>(parse.unlisted), "more problem") << ", not listed\n";
        io.err << "rq-items: " << plural(static_cast<int>(parse.count()), "problem") << " in "
               << cli::quoted(file::pathFromUtf8(input.name)) << "; nothing written.\n";
        return kExitRefused;
    }
    if (poParse.fuzzy > 0)
        io.err << "rq-items: " << poParse.fuzzy << (poParse.fuzzy == 1 ? " fuzzy entry" : " fuzzy entries")
               << " of " << cli::quoted(file::pathFromUtf8(input.name)) << " skipped.\n";
    if (poParse.stale > 0)
        io.err << "rq-items: " << poParse.stale << (poParse.stale == 1 ? " stale entry" : " stale entries")
               << " of " << cli::quoted(file::pathFromUtf8(input.name)) << " skipped (msgid not "
               << quoted(file::pathFromUtf8(*invocation.original)) << "'s name).\n";

    // A dry run only reads. A real one reads and writes through one open
    // file, locked from the read to the write, so that it replaces exactly
    // the tables it read.
    std::optional<rom::TableWriter> file;
    if (!invocation.dryRun) file.emplace(image, layout);
    auto table = file ? file->onDisk() : rom::readTables(image, layout);
    if (const auto bad = rom::findBadPointerWords(table); !bad.empty()) {
        reportBadWords(io.err, image, layout, bad);
        io.err << "rq-items: " << quoted(image)
               << " is not an image this tool understands; nothing written.\n";
        return kExitRefused;
    }
    rom::decodeTypes(table);
    const auto before = table;
    const auto changes = applyEdits(table, parse.edits);
    rom::encodeTypes(table);

    const std::string summary = plural(changes.names, "name") + " and " + plural(changes.types, "type");
    if (invocation.dryRun) {
        for (const auto item : changes.items)
            printDifference(io.out, before, table, item, texts);
        io.out << quoted(image) << ": would change " << summary << " (dry run: nothing written).\n";
        return kExitSuccess;
    }
    if (changes.items.empty()) {
        io.out << quoted(image) << ": " << summary << " changed.\n";
        return kExitSuccess;
    }
    file->write(table);
    reportWritten(io, image, "the image", quoted(image) + ": " + summary + " changed.\n");
    return kExitSuccess;
}

int runTable(const Invocation &invocation, Output io) {
    io.out << translation::tableFileText(textTableOf(invocation, io));
    return kExitSuccess;
}

int runDiff(const Invocation &invocation, Output io) {
    const auto texts = textTableOf(invocation, io);
    const auto layout = layoutOf(invocation);
    const auto a = rom::readTables(file::pathFromUtf8(invocation.operands[0]), layout);
    const auto b = rom::readTables(file::pathFromUtf8(invocation.operands[1]), layout);
    int differing = 0;
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        const bool typed = item < rom::kTypedItemCount;
        if (a.ItemNames[item] != b.ItemNames[item] ||
            (typed && a.ItemTypePointers[item] != b.ItemTypePointers[item])) {
            printDifference(io.out, a, b, item, texts);
            ++differing;
        }
    }
    return differing == 0 ? kExitSuccess : kExitRefused;
}

} // namespace rq::cli
