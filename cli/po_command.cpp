// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/cli.h"
#include "cli/output_guard.h"
#include "file/whole_file.h"
#include "translation/po_file.h"
#include "translation/po_names.h"

#include <optional>

namespace rq::cli {

int runPo(const Invocation &invocation, Output io) {
    translation::requirePoFiles();
    const auto texts = textTableOf(invocation, io);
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
    writeOutput(output, bytes, io.out, io.err);
    const std::string written = output.shown();
    const auto entries = std::to_string(made.catalog.entries.size());
    errorLine(io.err) << (translated ? entries + " entries, " + std::to_string(made.translated) +
                                           " of them translated,"
                                     : "template of " + entries + " entries")
                      << " written to " << written << "; " << counted(made.leftOut, "item")
                      << " with an empty name left out.\n";
    return kExitSuccess;
}

} // namespace rq::cli
