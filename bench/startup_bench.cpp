// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Time and peak memory from process start until the editor is ready, beside
// a bare Qt main window program, both measured in the same run, alternately.
#include "tests/support/synthetic_image.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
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

} // namespace

int main(int argc, char **argv) {
    const std::string folder =
        argc > 0 ? std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1) : "";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;

    rq::testing::TempDir dir;
    const auto image = dir.file("bench.smc");
    rq::testing::SyntheticImage().save(image);

    std::vector<double> editorTime, bareTime;
    std::vector<long> editorMemory, bareMemory;
    runOnce(folder + "startup_editor", image.string()); // warm the page cache
    runOnce(folder + "startup_bare", "");
    for (int i = 0; i < rounds; ++i) {
        const Run editor = runOnce(folder + "startup_editor", image.string());
        const Run bare = runOnce(folder + "startup_bare", "");
        editorTime.push_back(editor.milliseconds);
        editorMemory.push_back(editor.peakKiB);
        bareTime.push_back(bare.milliseconds);
        bareMemory.push_back(bare.peakKiB);
    }
    const double te = median(editorTime), tb = median(bareTime);
    const long me = median(editorMemory), mb = median(bareMemory);
    std::printf("Start until ready, median of %d runs (platform %s)\n", rounds,
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default");
    std::printf("%-22s %12s %14s\n", "", "wall ms", "peak RSS KiB");
    std::printf("%-22s %12.1f %14ld\n", "editor", te, me);
    std::printf("%-22s %12.1f %14ld\n", "bare Qt main window", tb, mb);
    std::printf("%-22s %12.2fx %+13ld  (targets: at most 1.35x, at most +6144 KiB)\n", "editor vs bare",
                te / tb, me - mb);
    return 0;
}
