// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The process's standard output and standard error, written as bytes: the
// same UTF-8 on every system. On Windows they are put in binary mode (no
// "\r\n"), and a console gets the text as UTF-16 through WriteConsoleW,
// since it would read the bytes in its own code page (437, 850 and the
// like) and garble every character beyond ASCII; a file, a pipe or NUL gets
// the bytes as they are.

#include <cstddef>
#include <string_view>

namespace rq::file {

enum class StandardStream { Output, Error };

// Binary mode for both, where the system has another one; call it first.
void useBinaryStandardStreams();

// Writes the start of `text` (all of it to a console) and says how many
// bytes went out, or -1 with errno set. `text` holds whole characters, so
// that none is cut between two writes to a console.
[[nodiscard]] std::ptrdiff_t writeSome(StandardStream stream, std::string_view text);

// Whether the process runs on a console of its own, which closes when it
// ends: how Explorer starts a console program (a Command Prompt or
// PowerShell shares its console with it), its input and output that
// console, no pipe or file. Always false outside Windows.
[[nodiscard]] bool aloneOnConsole();
// Reads the console until Enter is pressed (at once outside Windows, or
// without a console).
void waitForEnter();

} // namespace rq::file
