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
    const auto original = rom::readTables(originalPath, layout);
    std::optional<rom::ItemTable> translated;
    if (invocation.operands.size() == 2)
        translated = rom::readTables(file::pathFromUtf8(invocation.operands[1]), layout);

    const auto made =
        translation::poCatalogOf(original, translated ? &*translated : nullptr, invocation.language, texts);
    const auto bytes = translation::writePoFile(made.catalog);
    std::string written = "standard output";
    if (invocation.output) {
        const std::filesystem::path output = file::pathFromUtf8(*invocation.output);
        if (translated)
            refuseOutputThatIsAnInput(output,
                                      {{originalPath, "original image"},
                                       {file::pathFromUtf8(invocation.operands[1]), "translated image"}},
                                      "the PO file");
        else
            refuseOutputThatIsAnInput(output, {{originalPath, "original image"}}, "the PO file");
        file::writeNewFile(output, bytes);
        written = quoted(output);
    } else {
        io.out << std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }
    const auto entries = std::to_string(made.catalog.entries.size());
    io.err << "rq-items: "
           << (translated ? entries + " entries, " + std::to_string(made.translated) + " of them translated,"
                          : "template of " + entries + " entries")
           << " written to " << written << "; " << made.leftOut << " item" << (made.leftOut == 1 ? "" : "s")
           << " with an empty name left out.\n";
    return kExitSuccess;
}

} // namespace rq::cli
