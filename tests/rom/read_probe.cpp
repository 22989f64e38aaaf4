// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Reads the tables of the image named on the command line and nothing else,
// so that a tracer can count what the read takes from the file.
#include "rom/image_file.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    try {
        (void)rq::rom::readTables(argv[1]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
