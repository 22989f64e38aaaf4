// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/text_input.h"

#include "file/file_handle.h"
#include "file/path_text.h"
#include "text/utf8.h"

namespace rq::cli {

InputFile readInput(const std::string &operand, std::uint64_t limit) {
    if (operand == "-") return {file::InputStream::standardInput().readToEnd(limit), "<stdin>"};
    file::InputStream file(file::pathFromUtf8(operand));
    return {file.readToEnd(limit), operand};
}

void reportProblems(TextOut &err, const InputFile &input,
                    const std::vector<translation::DumpProblem> &problems, std::string_view kind) {
    for (const auto &problem : problems)
        err << translation::problemLine(input.name, problem, kind) << '\n';
}

void reportUnlisted(TextOut &err, const InputFile &input, std::size_t unlisted) {
    if (unlisted > 0) err << translation::unlistedLine(input.name, unlisted) << '\n';
}

} // namespace rq::cli
