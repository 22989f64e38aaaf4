// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Prints the OPTIONS section of rq-items(1) from rq-items' own command
// table, so that the manual page cannot list an option the program lacks.

#include "cli/command_table.h"

#include <cstdio>

int main() {
    const auto text = rq::cli::manualOptions();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0
                                                                                                       : 1;
}
