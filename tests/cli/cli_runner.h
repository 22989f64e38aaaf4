// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Runs rq-items in the test's own process and keeps what it printed.

#include "cli/cli.h"
#include "tests/support/synthetic_image.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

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

// For the commands that outside tools and real pipes run.
[[nodiscard]] inline int shell(const std::string &command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

[[nodiscard]] inline std::string quote(const std::filesystem::path &path) {
    return "'" + path.string() + "'";
}

// A shell command's exit status and what it printed on both streams.
[[nodiscard]] inline CliRun shellOutput(const std::string &command) {
    CliRun run{0, {}, {}};
    FILE *pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {127, {}, "cannot start a shell"};
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace rq::testing
