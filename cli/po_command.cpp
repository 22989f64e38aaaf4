// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/output_guard.h"
#include "cli/text_input.h"
#include "file/whole_file.h"
#include "translation/po_file.h"
#include "translation/po_names.h"

#include <optional>

namespace rq::cli {
namespace {

std::string counted(int count, const char *what) {
    return std::to_string(count) + (count == 1 ? " entry " : " entries ") + what;
}

// FILE.po brought up to the release ORIGINAL, in place.
int updatePo(const Invocation &invocation, const text::TextTable &texts, Output io) {
    const std::string &poName = *invocation.update;
    const std::filesystem::path poPath = file::pathFromUtf8(poName);
    const std::filesystem::path originalPath = file::pathFromUtf8(invocation.operands[0]);
    const auto place = checkOutput(poName, {{originalPath, "original image"}}, "the PO file", true);
    if (place.kind != OutputPlace::Kind::File)
        throw CommandError(quoted(poPath) + ": --update rewrites a PO file in place; this is not a file.");
    const auto original = rom::readTables(originalPath, layoutOf(invocation));
    const auto input = readInput(poName, kMaxTextFileSize);
    const auto update = translation::updatePoNames(input.bytes, original, texts);
    if (!update.parse.ok()) {
        reportProblems(io.err, input, update.parse.problems, "");
        io.err << "rq-items: " << update.parse.count()
               << (update.parse.count() == 1 ? " problem" : " problems") << " in " << quoted(poPath)
               << "; it is left as it was.\n";
        return kExitRefused;
    }
    for (const auto &p : update.updated.problems)
        io.err << text::printable(input.name) << ':' << p.line << ':' << p.column << ": warning: " << p.reason
               << '\n';
    if (update.updated.bytes != input.bytes) file::writeNewFile(poPath, update.updated.bytes);
    const auto &counts = update.updated.counts;
    io.err << "rq-items: " << quoted(poPath) << " updated for " << quoted(originalPath) << ": "
           << counted(counts.kept, "kept") << ", " << counted(counts.fuzzy, "made fuzzy") << ", "
           << counted(counts.obsolete, "made obsolete") << ", " << counted(counts.added, "added") << ".\n";
    if (counts.fuzzy > 0)
        io.err << "rq-items: review the fuzzy entries (msgattrib --only-fuzzy " << text::printable(poName)
               << "); insert skips them until their mark is removed.\n";
    return kExitSuccess;
}

} // namespace

int runPo(const Invocation &invocation, Output io) {
    translation::requirePoFiles();
    if (invocation.update && (invocation.operands.size() == 2 || invocation.output || invocation.language)) {
        io.err << "rq-items: --update rewrites PO_FILE in place from ORIGINAL alone; it takes no TRANSLATED, "
                  "-o or --language\nTry \"rq-items po --help\" for its options.\n";
        return kExitUsage;
    }
    const auto texts = textTableOf(invocation, io);
    if (invocation.update) return updatePo(invocation, texts, io);
    const auto layout = layoutOf(invocation);
    const std::filesystem::path originalPath = file::pathFromUtf8(invocation.operands[0]);
    const bool twoImages = invocation.operands.size() == 2;
    const std::filesystem::path translatedPath = twoImages ? file::pathFromUtf8(invocation.operands[1]) : "-";
    const auto output = checkOutput(invocation.output.value_or("-"),
                                    {{originalPath, "original image"}, {translatedPath, "translated image"}},
                                    "the PO file", true);
    const auto original = rom::readTables(originalPath, layout);
    std::optional<rom::ItemTable> translated;
    if (twoImages) translated = rom::readTables(translatedPath, layout);

    const auto made =
        translation::poCatalogOf(original, translated ? &*translated : nullptr, invocation.language, texts);
    const auto bytes = translation::writePoFile(made.catalog);
    // The summary only once the file is out: after a failed write it would be untrue.
    writeOutput(output, bytes, io.out);
    const std::string written = output.shown();
    const auto entries = std::to_string(made.catalog.entries.size());
    io.err << "rq-items: "
           << (translated ? entries + " entries, " + std::to_string(made.translated) + " of them translated,"
                          : "template of " + entries + " entries")
           << " written to " << written << "; " << made.leftOut << " item" << (made.leftOut == 1 ? "" : "s")
           << " with an empty name left out.\n";
    return kExitSuccess;
}

} // namespace rq::cli
