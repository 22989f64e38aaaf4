// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// `patch` and `checksum` as whole processes beside outside programs doing the
// same job on the same files, measured in the same run, interleaved: Floating
// IPS (built from the source in the shared anchors by its own build.sh, a
// yardstick only) creating IPS and BPS patches in each of its modes, and
// coreutils' cksum reading the image that checksum sums. Figures are medians;
// ratios below 1 mean rq-items is ahead.
//
// usage: bench_patchers [ROUNDS]
#include "tests/support/synthetic_image.h"
#include "tests/support/translated_names.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using rq::testing::SyntheticImage;
using Bytes = std::vector<std::uint8_t>;

// Wall time of one process with its output thrown away; nothing when it fails.
std::optional<double> runOnce(const std::vector<std::string> &arguments, int expectedStatus = 0) {
    std::vector<char *> argv;
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus) return std::nullopt;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Floating IPS's build.sh in the shared anchors of a folder above the
// source (a checkout's or a worktree's), built into the benchmark's folder.
std::optional<std::string> buildFlips() {
    std::optional<fs::path> script;
    for (fs::path folder = fs::path(RQ_SOURCE_DIR).parent_path(); !script; folder = folder.parent_path()) {
        if (const auto candidate = folder / "shared/anchors/flips/build.sh"; fs::exists(candidate))
            script = candidate;
        if (folder == folder.parent_path()) break;
    }
    if (!script) {
        std::printf("Floating IPS: no shared/anchors/flips/build.sh above %s; its columns are skipped.\n\n",
                    RQ_SOURCE_DIR);
        return std::nullopt;
    }
    const std::string command = "bash '" + script->string() + "' '" RQ_FLIPS_DIR "' 2>/dev/null";
    std::string path;
    if (std::FILE *pipe = ::popen(command.c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, pipe))
            path = line;
        if (::pclose(pipe) != 0) path.clear();
    }
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    if (path.empty() || ::access(path.c_str(), X_OK) != 0) {
        std::printf("Floating IPS: %s could not build it; its columns are skipped.\n\n",
                    script->string().c_str());
        return std::nullopt;
    }
    return path;
}

struct Kind {
    const char *label;
    void (*edit)(Bytes &target);
};

// The changes a patch is made for: a translation's names, a few names, data
// cleared, a block of new data, scattered bytes, and an image made larger.
const Kind kKinds[] = {
    {"all names",
     [](Bytes &t) {
         SyntheticImage image(rq::testing::ImageOptions{.seed = 42});
         rq::testing::translateAllNames(image, 7);
         t = image.bytes();
     }},
    {"10 names",
     [](Bytes &t) {
         SyntheticImage image(rq::testing::ImageOptions{.seed = 42});
         std::mt19937 random(3);
         for (std::size_t item = 0; item < 10; ++item)
             image.setName(item * 31, rq::testing::translatedName(random));
         t = image.bytes();
     }},
    {"fill 200000", [](Bytes &t) { std::fill(t.begin() + 0x100000, t.begin() + 0x100000 + 200000, 0); }},
    {"1 MiB random",
     [](Bytes &t) {
         const Bytes fresh = rq::testing::noiseBytes(1 << 20, 99);
         std::copy(fresh.begin(), fresh.end(), t.begin() + 0x180000);
     }},
    {"every 4th byte",
     [](Bytes &t) {
         for (std::size_t i = 0; i < t.size(); i += 4)
             t[i] ^= 0x5A;
     }},
    {"grown 6 MiB random",
     [](Bytes &t) {
         const Bytes fresh = rq::testing::noiseBytes(2 << 20, 77);
         t.insert(t.end(), fresh.begin(), fresh.end());
     }},
    {"grown 6 MiB 0xFF", [](Bytes &t) { t.resize(6 << 20, 0xFF); }},
};

struct Figures {
    double milliseconds = 0;
    std::uintmax_t bytes = 0;
    bool failed = false;
};

struct Tool {
    const char *label;
    std::vector<std::string> arguments; // before the two images and the patch
    const char *extension;
    bool flips;
};

void comparePatches(const rq::testing::TempDir &dir, const std::optional<std::string> &flips, int rounds) {
    const fs::path original = dir.file("original.smc");
    const SyntheticImage image(rq::testing::ImageOptions{.seed = 42});
    image.save(original);
    std::vector<Tool> tools = {{"rq BPS", {RQ_ITEMS_PATH, "patch"}, ".bps", false},
                               {"rq IPS", {RQ_ITEMS_PATH, "patch"}, ".ips", false}};
    if (flips) {
        tools.push_back({"--ips", {*flips, "--create", "--ips"}, ".ips", true});
        tools.push_back({"--bps-linear", {*flips, "--create", "--bps-linear"}, ".bps", true});
        tools.push_back({"--bps", {*flips, "--create", "--bps"}, ".bps", true});
        tools.push_back({"--bps-delta-moremem", {*flips, "--create", "--bps-delta-moremem"}, ".bps", true});
    }
    std::printf(
        "Patch creation on a 4 MiB image, whole processes, median of %d interleaved runs (3 for runs of\n"
        "seconds)\n",
        rounds);
    std::printf("%-20s %-20s %10s %10s %10s %10s\n", "change", "program", "ms", "bytes", "rq/it time",
                "rq-it size");
    for (const auto &kind : kKinds) {
        Bytes target = image.bytes();
        kind.edit(target);
        const fs::path edited = dir.file("edited.smc");
        SyntheticImage::writeFile(edited, target);
        std::vector<std::vector<double>> times(tools.size());
        std::vector<Figures> figures(tools.size());
        for (int round = 0; round <= rounds; ++round) {
            for (std::size_t t = 0; t < tools.size(); ++t) {
                // Each round starts with another program, so that none always follows the same one.
                const std::size_t k = (t + static_cast<std::size_t>(round)) % tools.size();
                const Tool &tool = tools[k];
                // Runs of seconds each (the delta modes) are timed three times: enough for their ratio.
                if (times[k].size() >= 3 && times[k].front() > 1000) continue;
                const fs::path patch = dir.file("patch" + std::to_string(k) + tool.extension);
                auto arguments = tool.arguments;
                if (tool.flips)
                    arguments.insert(arguments.end(), {original.string(), edited.string(), patch.string()});
                else
                    arguments.insert(arguments.end(),
                                     {original.string(), edited.string(), "-o", patch.string()});
                const auto time = runOnce(arguments);
                if (!time) {
                    figures[k].failed = true;
                    continue;
                }
                if (round > 0) times[k].push_back(*time); // the first round warms the caches
                figures[k].bytes = fs::file_size(patch);
            }
        }
        for (std::size_t k = 0; k < tools.size(); ++k)
            figures[k].milliseconds = median(times[k]);
        // Floating IPS as the judge of rq-items' IPS patch: applied by it, the edited image.
        std::string judged;
        if (flips && !figures[1].failed) {
            const fs::path applied = dir.file("applied.smc");
            fs::remove(applied);
            const bool ran = runOnce({*flips, "--apply", dir.file("patch1.ips").string(), original.string(),
                                      applied.string()})
                                 .has_value();
            judged = ran && fs::exists(applied) && SyntheticImage::readFile(applied) == target
                         ? " (Floating IPS applies it: the edited image)"
                         : " (Floating IPS applies it: NOT the edited image)";
        }
        for (std::size_t k = 0; k < tools.size(); ++k) {
            const Tool &tool = tools[k];
            const bool ips = std::string(tool.extension) == ".ips";
            const Figures &mine = figures[ips ? 1 : 0];
            const Figures &it = figures[k];
            std::printf("%-20s %-20s", k == 0 ? kind.label : "", tool.label);
            if (it.failed || times[k].empty()) {
                std::printf(" %10s\n", it.failed ? "failed" : "n/a");
                continue;
            }
            std::printf(" %10.1f %10ju", it.milliseconds, it.bytes);
            if (tool.flips && !mine.failed && mine.bytes != 0)
                std::printf(" %9.2fx %+10jd", mine.milliseconds / it.milliseconds,
                            static_cast<std::intmax_t>(mine.bytes) - static_cast<std::intmax_t>(it.bytes));
            if (k == 1) std::printf("%s", judged.c_str());
            std::printf("\n");
        }
    }
    std::printf("(targets: rq BPS at most 1.00x --bps-linear's time on every change; rq IPS at most 1.00x "
                "--ips's time and no larger)\n\n");
}

void compareChecksum(const rq::testing::TempDir &dir, int rounds) {
    std::printf("checksum beside cksum of the same file, median of %d interleaved runs\n", rounds);
    std::printf("%-10s %12s %12s %10s\n", "image", "rq ms", "cksum ms", "ratio");
    for (const std::uint64_t mebibytes : {4, 16, 64}) {
        const fs::path path = dir.file("checksum.smc");
        SyntheticImage(rq::testing::ImageOptions{.size = mebibytes << 20}).save(path);
        std::vector<double> mine, theirs;
        bool failed = false;
        for (int round = 0; round <= rounds && !failed; ++round) {
            // The synthetic image's stored words are noise: checksum reports them wrong (status 1).
            const auto a = runOnce({RQ_ITEMS_PATH, "checksum", path.string()}, 1);
            const auto b = runOnce({"cksum", path.string()});
            failed = !a || !b;
            if (round > 0 && !failed) mine.push_back(*a), theirs.push_back(*b);
        }
        if (failed) {
            std::printf("%7ju MiB %12s\n", static_cast<std::uintmax_t>(mebibytes), "failed");
            continue;
        }
        std::printf("%7ju MiB %12.2f %12.2f %9.2fx\n", static_cast<std::uintmax_t>(mebibytes), median(mine),
                    median(theirs), median(mine) / median(theirs));
    }
    std::printf("(target: at most 1.20x at 4 and 64 MiB)\n");
}

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const rq::testing::TempDir dir;
    const auto flips = buildFlips();
    comparePatches(dir, flips, rounds);
    compareChecksum(dir, rounds);
    return 0;
}
