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

// PO_FILE brought up to the release ORIGINAL, in place.
int updatePo(const Invocation &invocation, const text::TextTable &texts, Output io) {
    // Both dereferences rest on the caller: runPo calls this only when the update option holds a
    // value, with ORIGINAL as the first operand.
    const std::filesystem::path po = file::pathFromUtf8(*invocation.update);
    const std::filesystem::path original = file::pathFromUtf8(invocation.operands[0]);
    // Only a regular file is read and replaced; an image given for it reads as no PO file.
    const auto update =
        translation::updatePoFileAt(po, rom::readTables(original, layoutOf(invocation)), texts);
    // Only the name of this InputFile is used by the report, so its bytes stay empty. Warnings are
    // told in either outcome and do not change the exit code; problems do.
    reportProblems(io.err, {{}, *invocation.update}, update.warnings, "warning: ");
    reportProblems(io.err, {{}, *invocation.update}, update.parse.problems, "");
    if (!update.parse.ok()) {
        errorLine(io.err) << counted(update.parse.count(), "problem") << " in " << quoted(po)
                          << "; it is left as it was.\n";
        return kExitRefused;
    }
    errorLine(io.err) << quoted(po) << " updated for " << quoted(original) << ": " << update.summary()
                      << ".\n";
    return kExitSuccess;
}

} // namespace

// Two modes share this entry: --update hands over to updatePo, anything else makes a new catalog
// from one image, or from two when a second operand supplies the translated names.
int runPo(const Invocation &invocation, Output io) {
    translation::requirePoFiles();
    if (invocation.update && (invocation.operands.size() == 2 || invocation.output || invocation.language)) {
        errorLine(io.err)
            << "--update rewrites PO_FILE from ORIGINAL alone: no TRANSLATED, -o or --language\n"
               "Try \"rq-items po --help\" for its options.\n";
        return kExitUsage;
    }
    // Read before any image, because a faulty table throws CommandError and ends the command here.
    const auto texts = textTableOf(invocation, io);
    if (invocation.update) return updatePo(invocation, texts, io);
    const auto layout = layoutOf(invocation);
    const std::filesystem::path originalPath = file::pathFromUtf8(invocation.operands[0]);
    const bool twoImages = invocation.operands.size() == 2;
    // With one operand "-" merely fills the place in the list for checkOutput; no image is read
    // from it, since the read below depends on twoImages.
    const std::filesystem::path translatedPath = twoImages ? file::pathFromUtf8(invocation.operands[1]) : "-";
    const auto output = checkOutput(invocation.output.value_or("-"),
                                    {{originalPath, "original image"}, {translatedPath, "translated image"}},
                                    "the PO file", true);
    const auto original = rom::readTables(originalPath, layout);
    std::optional<rom::ItemTable> translated;
    if (twoImages) translated = rom::readTables(translatedPath, layout);

    // A null second argument stands for a run with one image, which the summary below calls a
    // template.
    const auto made =
        translation::poCatalogOf(original, translated ? &*translated : nullptr, invocation.language, texts);
    const auto bytes = translation::writePoFile(made.catalog);
    // The summary only once the file is out: after a failed write it would be untrue.
    writeOutput(output, bytes, io.out, io.err);
    const std::string written = output.shown();
    const auto entries = std::to_string(made.catalog.entries.size());
    // Goes to the error stream because the PO text itself may be on standard output. With 250
    // entries, one image gives "template of 250 entries", and two images with 100 translated give
    // "250 entries, 100 of them translated,".
    errorLine(io.err) << (translated ? entries + " entries, " + std::to_string(made.translated) +
                                           " of them translated,"
                                     : "template of " + entries + " entries")
                      << " written to " << written << "; " << counted(made.leftOut, "item")
                      << " with an empty name left out.\n";
    return kExitSuccess;
}

} // namespace rq::cli
