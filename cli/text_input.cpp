// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/text_input.h"

#include "file/file_handle.h"
#include "file/path_text.h"

namespace rq::cli {

InputFile readInput(const std::string &operand, std::uint64_t limit) {
    if (operand == "-") return {file::FileHandle::standardInput().readToEnd(limit), "<stdin>"};
    file::FileHandle file(file::pathFromUtf8(operand), file::FileHandle::Mode::ReadStream);
    return {file.readToEnd(limit), operand};
}

} // namespace rq::cli
