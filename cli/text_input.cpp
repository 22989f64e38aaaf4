// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/text_input.h"

#include "rom/file_handle.h"
#include "rom/path_text.h"

namespace rq::cli {

InputFile readInput(const std::string &operand, std::uint64_t limit) {
    if (operand == "-") return {rom::FileHandle::standardInput().readToEnd(limit), "<stdin>"};
    rom::FileHandle file(rom::pathFromUtf8(operand), rom::FileHandle::Mode::ReadStream);
    return {file.readToEnd(limit), operand};
}

} // namespace rq::cli
