// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/dump_format.h"
#include "cli/hex.h"
#include "cli/name_text.h"
#include "cli/whole_file.h"
#include "rom/item_types.h"

#include <string>
#include <vector>

namespace rq::cli {
namespace {

// A dump of every item is some 10 KB; anything far beyond is not a dump.
constexpr std::uint64_t kMaxTextFileSize = 16 * 1024 * 1024;

void reportBadWords(TextOut &stream, const std::filesystem::path &image, rom::TableLayout layout,
                    const std::vector<rom::BadPointerWord> &bad) {
    for (const auto &word : bad)
        stream << describeBadWord(image, layout, word) << '\n';
}

struct Changes {
    int names = 0;
    int types = 0;
    std::vector<std::size_t> items;
};

Changes applyEdits(rom::ItemTable &table, const std::vector<Edit> &edits) {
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
                     std::size_t item) {
    out << '-' << dumpLine(before, item) << "\n+" << dumpLine(after, item) << '\n';
}

} // namespace

std::string describeBadWord(const std::filesystem::path &image, rom::TableLayout layout,
                            const rom::BadPointerWord &bad) {
    return quoted(image) + ": item " + std::to_string(bad.item) + ": pointer word " + hexNumber(bad.word, 4) +
           " at offset " + hexNumber(layout.pointersOffset() + 2 * bad.item, 6) +
           " is none of the five item types";
}

int runDump(const Invocation &invocation, Output io) {
    const std::filesystem::path image = invocation.operands[0];
    const auto layout = layoutOf(invocation);
    const auto table = rom::readTables(image, layout);
    io.out << (invocation.json ? dumpJson(table) : dumpText(table));
    // The names are dumped all the same; a '?' type marks each bad word.
    const auto bad = rom::findBadPointerWords(table);
    reportBadWords(io.err, image, layout, bad);
    return bad.empty() ? kExitSuccess : kExitRefused;
}

int runInsert(const Invocation &invocation, Output io) {
    const std::filesystem::path image = invocation.operands[0];
    const std::filesystem::path textFile = invocation.operands[1];
    const auto layout = layoutOf(invocation);
    const auto bytes = readWholeFile(textFile, kMaxTextFileSize);
    const auto parse = parseDump({reinterpret_cast<const char *>(bytes.data()), bytes.size()});
    if (!parse.ok()) {
        for (const auto &problem : parse.problems)
            io.err << textFile.string() << ':' << problem.line << ':' << problem.column << ": "
                   << problem.reason << '\n';
        io.err << "rq-items: " << plural(static_cast<int>(parse.problems.size()), "problem") << " in "
               << quoted(textFile) << "; nothing written.\n";
        return kExitRefused;
    }

    auto table = rom::readTables(image, layout);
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
            printDifference(io.out, before, table, item);
        io.out << quoted(image) << ": would change " << summary << " (dry run: nothing written).\n";
        return kExitSuccess;
    }
    if (!changes.items.empty()) rom::writeTables(image, table, layout);
    io.out << quoted(image) << ": " << summary << " changed.\n";
    return kExitSuccess;
}

int runTable(const Invocation &, Output io) {
    std::string text;
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<text::NameCode>(code);
        if (hasOwnText(c)) text += hexNumber(c, 2).substr(2) + "=" + codeText(c) + "\n";
    }
    io.out << text;
    return kExitSuccess;
}

int runDiff(const Invocation &invocation, Output io) {
    const auto layout = layoutOf(invocation);
    const auto a = rom::readTables(invocation.operands[0], layout);
    const auto b = rom::readTables(invocation.operands[1], layout);
    int differing = 0;
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        const bool typed = item < rom::kTypedItemCount;
        if (a.ItemNames[item] != b.ItemNames[item] ||
            (typed && a.ItemTypePointers[item] != b.ItemTypePointers[item])) {
            printDifference(io.out, a, b, item);
            ++differing;
        }
    }
    return differing == 0 ? kExitSuccess : kExitRefused;
}

} // namespace rq::cli
