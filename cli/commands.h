// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The commands of rq-items, each a function of its invocation that writes
// through TextOut. patch reads both images mapped and checks the patch it
// made against the edited image on a thread of its own while the patch's
// unnamed file is written, and puts that file in place only once the check
// holds; apply hands the mapped image to the patch library as spans, so an
// image with a copier header is not copied more than one without. The
// messages about headers are the front end's, the decisions the libraries'.

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/text_out.h"
#include "file/path_text.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "text/text_table.h"

#include <filesystem>
#include <string>

namespace rq::cli {

[[nodiscard]] inline rom::TableLayout layoutOf(const Invocation &invocation) {
    return rom::TableLayout::withHeader(invocation.header);
}

// A file's name as messages show it: in double quotes, control bytes as \xNN.
[[nodiscard]] inline std::string quoted(const std::filesystem::path &path) { return file::quotedPath(path); }

// Prints the summary of a command that has written `file` (`what` says
// what it holds: "the image"); when standard output fails, the error says
// that the file was written all the same.
inline void reportWritten(Output io, const std::filesystem::path &file, const char *what,
                          const std::string &summary) {
    io.out << summary;
    if (!io.out.flush())
        throw CommandError(quoted(file) + ": " + what +
                           " was written; only this summary could not be printed, because standard "
                           "output failed.");
}

// The table of --table merged with the built-in texts, or the built-in one.
// A table file with problems is reported line by line and the command ends
// before it reads an image.
[[nodiscard]] text::TextTable textTableOf(const Invocation &invocation, Output io);

// The commands' handlers (CommandHandler), which the command table names.
[[nodiscard]] int runDump(const Invocation &invocation, Output io);
[[nodiscard]] int runInsert(const Invocation &invocation, Output io);
[[nodiscard]] int runTable(const Invocation &invocation, Output io);
[[nodiscard]] int runCheck(const Invocation &invocation, Output io);
[[nodiscard]] int runDiff(const Invocation &invocation, Output io);
[[nodiscard]] int runPatch(const Invocation &invocation, Output io);
[[nodiscard]] int runChecksum(const Invocation &invocation, Output io);
[[nodiscard]] int runPo(const Invocation &invocation, Output io);
[[nodiscard]] int runApply(const Invocation &invocation, Output io);
[[nodiscard]] int runProof(const Invocation &invocation, Output io);
[[nodiscard]] int runGlyphs(const Invocation &invocation, Output io);

} // namespace rq::cli
