// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Prints the OPTIONS section of rq-items(1).

#include "manual_options.h"

#include <cstdio>

int main() {
    const auto text = rq::manual::optionsSection();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0
                                                                                                       : 1;
}
