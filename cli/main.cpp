// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "rom/path_text.h"

#include <fcntl.h>
#include <io.h>

// Windows hands the arguments over in UTF-16 only through wmain; the program
// works in UTF-8 and writes the same bytes as everywhere else (no "\r\n").
int wmain(int argc, wchar_t **argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(rq::rom::utf8Of(argv[i]));
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::ios::sync_with_stdio(false);
#else
int main(int argc, char **argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    const int status = rq::cli::run(arguments, std::cout, std::cerr);
    std::cout.flush();
    // A full disk or a closed pipe on standard output is a failure too.
    if (!std::cout && status == rq::cli::kExitSuccess) {
        std::cerr << "rq-items: could not write to standard output\n";
        return rq::cli::kExitRefused;
    }
    return status;
}
