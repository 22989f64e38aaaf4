// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = rq::cli::run(arguments, std::cout, std::cerr);
    std::cout.flush();
    // A full disk or a closed pipe on standard output is a failure too.
    if (!std::cout && status == rq::cli::kExitSuccess) {
        std::cerr << "rq-items: could not write to standard output\n";
        return rq::cli::kExitRefused;
    }
    return status;
}
