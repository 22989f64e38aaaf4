// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Runs rq-items in the test's own process and keeps what it printed.

#include "cli/cli.h"
#include "tests/support/stream_cli.h"
#include "tests/support/synthetic_image.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace rq::testing {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun runCli(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run(arguments, out, err);
    return {status, out.str(), err.str()};
}

// The map-mode and ROM-size bytes of a HiROM internal header that fit the
// image's size, so that `checksum --fix` takes it for one.
inline void setInternalHeader(SyntheticImage &image, std::uint64_t shift) {
    image.bytes().at(shift + 0xFFD5) = 0x31;
    std::uint8_t romSize = 0;
    while ((std::uint64_t{1024} << romSize) < image.bytes().size() - shift)
        ++romSize;
    image.bytes().at(shift + 0xFFD7) = romSize;
}

inline void writeText(const std::filesystem::path &path, const std::string &text) {
    SyntheticImage::writeFile(path, {text.begin(), text.end()});
}

inline std::string readText(const std::filesystem::path &path) {
    const auto bytes = SyntheticImage::readFile(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace rq::testing
