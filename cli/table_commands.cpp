// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bad_words.h"
#include "cli/cli.h"
#include "cli/text_input.h"
#include "rom/item_types.h"
#include "text/hex_digits.h"
#include "text/name_text.h"
#include "text/utf8.h"
#include "translation/dump_format.h"
#include "translation/file_form.h"
#include "translation/po_file.h"
#include "translation/po_names.h"
#include "translation/table_file.h"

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

// A file in the other form than the one insert reads it as.
std::optional<std::string> otherFormHint(const InputFile &input, bool po) {
    // The first line with content decides alone. A file that is recognised as neither form, or as
    // the expected one, gets no hint and goes on to the parser, which reports its own problems.
    const auto first = translation::firstContentLine(text::asText(input.bytes));
    const std::string name = quoted(file::pathFromUtf8(input.name));
    const std::string where = " (line " + std::to_string(first.number) + " starts with ";
    if (!po && first.form == translation::FileForm::Po)
        return name + " is a PO file" + where + std::string(first.start) +
               "), not the text dump; --po reads it as one. Nothing written.";
    if (po && first.form == translation::FileForm::Dump)
        return name + " is the text dump" + where +
               "an item number and a tab), not a PO file; insert reads it as one without --po, "
               "under a name that does not end in .po or .pot. Nothing written.";
    return std::nullopt;
}

// Prints one item as a pair of lines, the old state after '-' and the new one after '+'. Both use
// the same text table, so a difference between the lines comes from the images and not from the
// table.
void printDifference(TextOut &out, const rom::ItemTable &before, const rom::ItemTable &after,
                     std::size_t item, const text::TextTable &texts) {
    out << '-' << translation::dumpLine(before, item, texts) << "\n+"
        << translation::dumpLine(after, item, texts) << '\n';
}

// An option that only makes sense with another, named as a usage error.
int usageProblem(Output io, const std::string &reason) {
    // Returns the exit code as well, so that a caller can report and leave in one statement.
    errorLine(io.err) << reason << "\nTry \"" << kProgramName << " insert --help\" for its options.\n";
    return kExitUsage;
}

} // namespace

// Every command that reads or writes names gets its table here. It either returns a table without
// problems or throws CommandError after listing what is wrong, so callers need no check of their
// own.
text::TextTable textTableOf(const Invocation &invocation, Output io) {
    if (!invocation.table) return text::TextTable::builtIn();
    const auto input = readInput(*invocation.table, kMaxTableFileSize);
    auto read = translation::readTableFile(text::asText(input.bytes));
    // The move is spelled out because a member of a local variable is not moved implicitly on
    // return; without it the table would be copied.
    if (read.ok()) return std::move(read.table);
    // The smaller of the two counts keeps the subtraction below from wrapping around. With 5
    // problems more than the limit, the limit's worth are printed and reportUnlisted tells of the
    // other 5.
    const auto listed = std::min(read.problems.size(), translation::kMaxListedProblems);
    for (std::size_t k = 0; k < listed; ++k)
        io.err << translation::problemLine(input.name, read.problems[k]) << '\n';
    reportUnlisted(io.err, input, read.problems.size() - listed);
    throw CommandError(counted(read.problems.size(), "problem") + " in the table " +
                       quoted(file::pathFromUtf8(input.name)) + "; no image was read.");
}

// The dump is written in full even when the exit code is kExitRefused, so a script has to look at
// the code, not at whether there was output.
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

// Works in stages: usage checks, then reading and parsing the text, and only then opening the
// image. A text that is refused therefore leaves before the image has been opened or locked.
int runInsert(const Invocation &invocation, Output io) {
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[0]);
    const auto layout = layoutOf(invocation);
    // Either the option or the file name selects the PO parser. Standard input has no telling
    // name, so a PO file piped in needs --po.
    const bool po = invocation.po || translation::hasPoFileName(invocation.operands[1]);
    if (invocation.original && !po)
        return usageProblem(io, "--original checks the msgid of a PO file's entries; " +
                                    quoted(file::pathFromUtf8(invocation.operands[1])) +
                                    " is read as a dump (--po reads it as a PO file)");
    if (invocation.skipStale && !invocation.original)
        return usageProblem(io, "--skip-stale skips the entries that --original ORIGINAL finds stale; "
                                "give ORIGINAL");
    // Standard input can be read to its end only once: the table would take all of it and leave
    // nothing for the names. An option that was not given compares unequal to "-".
    if (invocation.table == "-" && invocation.operands[1] == "-")
        return usageProblem(io, "--table and TEXTFILE cannot both be standard input");
    if (po) translation::requirePoFiles(); // before a pipe is read for nothing
    const auto texts = textTableOf(invocation, io);
    (void)io.err.flush(); // reading a pipe may wait for its writer: what came before is seen now
    const auto input = readInput(invocation.operands[1], kMaxTextFileSize);
    // Asked before parsing, so that a file in the wrong form gets one clear message instead of a
    // problem for line after line.
    if (const auto hint = otherFormHint(input, po)) {
        errorLine(io.err) << *hint << '\n';
        return kExitRefused;
    }
    // Declared outside the branch because its warnings and its fuzzy and stale counts are read
    // further down for both forms; for a dump it stays as constructed and has nothing to tell.
    translation::PoNamesParse poParse;
    if (po) {
        // Lives only for this block: parsePoNames gets a pointer to it, or null without
        // --original. It is read with the same layout as the image to be changed.
        std::optional<rom::ItemTable> original;
        if (invocation.original) original = rom::readTables(file::pathFromUtf8(*invocation.original), layout);
        poParse = translation::parsePoNames(
            input.bytes,
            {.texts = texts, .original = original ? &*original : nullptr, .skipStale = invocation.skipStale});
    }
    // Moves out just the parse member; the warnings and counts beside it in poParse stay usable
    // below. From here on both forms are handled alike.
    const auto parse =
        po ? std::move(poParse.parse) : translation::parseDump(text::asText(input.bytes), texts);
    reportProblems(io.err, input, poParse.warnings, "warning: ");
    if (!parse.ok()) {
        reportProblems(io.err, input, parse.problems, "");
        reportUnlisted(io.err, input, parse.unlisted);
        errorLine(io.err) << counted(parse.count(), "problem") << " in "
                          << cli::quoted(file::pathFromUtf8(input.name)) << "; nothing written.\n";
        return kExitRefused;
    }
    if (poParse.fuzzy > 0)
        errorLine(io.err) << counted(poParse.fuzzy, "fuzzy entry", "fuzzy entries") << " of "
                          << cli::quoted(file::pathFromUtf8(input.name)) << " skipped.\n";
    // The message dereferences the original option. That holds because entries are skipped as
    // stale only with --skip-stale, which was refused above unless --original came with it.
    if (poParse.stale > 0)
        errorLine(io.err) << counted(poParse.stale, "stale entry", "stale entries") << " of "
                          << cli::quoted(file::pathFromUtf8(input.name)) << " skipped (msgid not "
                          << quoted(file::pathFromUtf8(*invocation.original)) << "'s name).\n";

    // A dry run only reads. A real one reads and writes through one open
    // file, locked from the read to the write, so that it replaces exactly
    // the tables it read.
    std::optional<rom::TableWriter> file;
    if (!invocation.dryRun) file.emplace(image, layout);
    // A separate table object in both cases: the edits below change this one, and the image stays
    // as it is until write is called.
    auto table = file ? file->onDisk() : rom::readTables(image, layout);
    // Checked before any edit is applied, and for a dry run too, so that a dry run refuses the
    // same images as a real one.
    if (const auto bad = rom::findBadPointerWords(table); !bad.empty()) {
        reportBadWords(io.err, image, layout, bad);
        errorLine(io.err) << quoted(image) << " is not an image this tool understands; nothing written.\n";
        return kExitRefused;
    }
    // Has to be copied before applyEdits, which changes the table in place; the dry run prints its
    // '-' lines from this copy.
    const auto before = table;
    const auto changes = translation::applyEdits(table, parse.edits);

    const std::string summary = counted(changes.names, "name") + " and " + counted(changes.types, "type");
    if (invocation.dryRun) {
        for (const auto item : changes.items)
            printDifference(io.out, before, table, item, texts);
        io.out << quoted(image) << ": would change " << summary << " (dry run: nothing written).\n";
        return kExitSuccess;
    }
    // Edits that match what the image already holds leave nothing to write, so the command
    // succeeds without touching the file.
    if (changes.items.empty()) {
        io.out << quoted(image) << ": " << summary << " changed.\n";
        return kExitSuccess;
    }
    // The writer is always present here, since a dry run, the one case that leaves it empty, has
    // returned above.
    file->write(table);
    reportWritten(io, image, "the image", quoted(image) + ": " + summary + " changed.\n");
    return kExitSuccess;
}

// The table goes through textTableOf first, so a file given with --table is printed as it was
// parsed, and a faulty one throws before anything is output.
int runTable(const Invocation &invocation, Output io) {
    io.out << translation::tableFileText(textTableOf(invocation, io));
    return kExitSuccess;
}

// The first operand supplies the '-' lines and the second the '+' lines. The exit code tells the
// result too: success only when no item differs, kExitRefused from one difference on.
int runDiff(const Invocation &invocation, Output io) {
    const auto texts = textTableOf(invocation, io);
    const auto layout = layoutOf(invocation);
    const auto a = rom::readTables(file::pathFromUtf8(invocation.operands[0]), layout);
    const auto b = rom::readTables(file::pathFromUtf8(invocation.operands[1]), layout);
    int differing = 0;
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        if (rom::itemDiffers(a, b, item)) {
            printDifference(io.out, a, b, item, texts);
            ++differing;
        }
    return differing == 0 ? kExitSuccess : kExitRefused;
}

} // namespace rq::cli
