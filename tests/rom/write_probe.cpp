// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Reads the tables of the image named on the command line, inverts every
// name byte and every pointer word, and writes them back, so that a tracer
// can interfere with the write and the result can be compared.
#include "rom/image_file.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    try {
        auto table = rq::rom::readTables(argv[1]);
        for (auto &name : table.ItemNames)
            for (auto &code : name)
                code = static_cast<std::uint8_t>(~code);
        for (auto &word : table.ItemTypePointers)
            word = static_cast<std::int16_t>(~word);
        rq::rom::writeTables(argv[1], table);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
