// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The real executable and outside tools run through a POSIX shell (the
// Linux-only tests: strace, gettext's tools, real pipes).

#include "cli_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace rq::testing {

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
