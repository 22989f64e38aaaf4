// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/text_input.h"

#include "cli/command_error.h"
#include "file/file_handle.h"
#include "file/path_text.h"
#include "text/utf8.h"
#include "translation/text_lines.h"

namespace rq::cli {

// The bytes are complete on return, so callers may parse them without going back to the file.
InputFile readInput(const std::string &operand, std::uint64_t limit) {
    InputFile input;
    if (operand == "-") {
        input = {file::InputStream::standardInput().readToEnd(limit), "<stdin>"};
    } else {
        file::InputStream file(file::pathFromUtf8(operand));
        // The name is kept as it was typed, not as a path, because the messages print it in front
        // of line numbers.
        input = {file.readToEnd(limit), operand};
    }
    // Checked here so that each kind of text input, be it table, dump or PO file, gets this one
    // message instead of parse errors.
    if (const auto reason = translation::utf16Reason(text::asText(input.bytes)))
        throw CommandError(file::quotedPath(file::pathFromUtf8(input.name)) + " " + std::string(*reason) +
                           "; save it as UTF-8 (Notepad: Save As, Encoding UTF-8).");
    return input;
}

void reportProblems(TextOut &err, const InputFile &input,
                    const std::vector<translation::DumpProblem> &problems, std::string_view kind) {
    for (const auto &problem : problems)
        err << translation::problemLine(input.name, problem, kind) << '\n';
}

// Prints nothing for zero, so callers pass their count unchecked.
void reportUnlisted(TextOut &err, const InputFile &input, std::size_t unlisted) {
    if (unlisted > 0) err << translation::unlistedLine(input.name, unlisted) << '\n';
}

} // namespace rq::cli
