// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Time and peak memory from process start until the editor started with a
// FILE has painted item 0, beside a bare Qt main window program, both
// measured in the same run, alternately: once on Qt's offscreen platform and
// once on an X display of its own (Xvfb), under a Spanish locale so that
// Qt's translations are loaded and counted.
#include "tests/support/synthetic_image.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    double milliseconds;
    long peakKiB;
};

Run runOnce(const std::string &program, const std::string &argument) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // Qt's start-up chatter is not part of the figures.
        if (std::FILE *quiet = std::freopen("/dev/null", "w", stderr); !quiet) ::_exit(126);
        if (argument.empty())
            ::execl(program.c_str(), program.c_str(), nullptr);
        else
            ::execl(program.c_str(), program.c_str(), argument.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct XDisplay {
    pid_t server;
    std::string name;
};

// An Xvfb of our own; nothing when it cannot be started.
std::optional<XDisplay> startXvfb() {
    int ready[2];
    if (::pipe(ready) != 0) return std::nullopt;
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(ready[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const std::string fd = std::to_string(ready[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                 nullptr);
        ::_exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes the display's number once it accepts clients.
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(ready[0]);
    if (number.empty()) {
        ::waitpid(server, nullptr, 0);
        return std::nullopt;
    }
    return XDisplay{server, ":" + number};
}

void measure(const std::string &folder, const std::string &image, const char *platform, int rounds) {
    ::setenv("QT_QPA_PLATFORM", platform, 1);
    std::vector<double> editorTime, bareTime;
    std::vector<long> editorMemory, bareMemory;
    runOnce(folder + "startup_editor", image); // warm the page cache
    runOnce(folder + "startup_bare", "");
    for (int i = 0; i < rounds; ++i) {
        const Run editor = runOnce(folder + "startup_editor", image);
        const Run bare = runOnce(folder + "startup_bare", "");
        editorTime.push_back(editor.milliseconds);
        editorMemory.push_back(editor.peakKiB);
        bareTime.push_back(bare.milliseconds);
        bareMemory.push_back(bare.peakKiB);
    }
    const double te = median(editorTime), tb = median(bareTime);
    const long me = median(editorMemory), mb = median(bareMemory);
    std::printf("Start until painted, median of %d runs, platform %s, locale %s\n", rounds, platform,
                std::getenv("LC_ALL"));
    std::printf("%-26s %12s %14s\n", "", "wall ms", "peak RSS KiB");
    std::printf("%-26s %12.1f %14ld\n", "rq-item-name-edit FILE", te, me);
    std::printf("%-26s %12.1f %14ld\n", "bare Qt main window", tb, mb);
    std::printf("%-26s %12.2fx %+13ld  (targets: at most 1.30x, at most +6144 KiB)\n\n", "editor vs bare",
                te / tb, me - mb);
}

} // namespace

int main(int argc, char **argv) {
    const std::string folder =
        argc > 0 ? std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1) : "";
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;

    rq::testing::TempDir dir;
    const auto image = dir.file("bench.smc");
    rq::testing::SyntheticImage().save(image);
    const auto runtime = dir.file("run");
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Spanish: the editor loads Qt's translations as well as its own table.
    ::setenv("LC_ALL", "es_ES.UTF-8", 1);
    ::setenv("LANG", "es_ES.UTF-8", 1);

    measure(folder, image.string(), "offscreen", rounds);
    if (const auto display = startXvfb()) {
        ::setenv("DISPLAY", display->name.c_str(), 1);
        measure(folder, image.string(), "xcb", rounds);
        ::kill(display->server, SIGTERM);
        ::waitpid(display->server, nullptr, 0);
    } else {
        std::printf("Xvfb could not be started: no figures on an X display\n");
    }
    return 0;
}
