// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items as a user meets it: whole processes on a 4 MiB image, beside xxd
// printing the same names table in the same run as the baseline.

#include "cli/dump_format.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "tests/support/synthetic_image.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using rq::testing::SyntheticImage;

// One image and two full dumps that differ in every name, shared by all runs.
struct Files {
    rq::testing::TempDir dir;
    std::filesystem::path image = dir.file("image.smc");
    std::filesystem::path dumpA = dir.file("a.txt");
    std::filesystem::path dumpB = dir.file("b.txt");

    Files() {
        SyntheticImage(rq::testing::ImageOptions{.seed = 42}).save(image);
        auto table = rq::rom::readTables(image);
        writeDump(dumpA, table, 160);
        writeDump(dumpB, table, 186);
    }

    static void writeDump(const std::filesystem::path &path, rq::rom::ItemTable table, int letter) {
        for (auto &name : table.ItemNames)
            name = {static_cast<rq::text::NameCode>(letter), 37, 0, 229, 255, 212, 213, 214, 215, 216, 217};
        const auto text = rq::cli::dumpText(table);
        SyntheticImage::writeFile(path, {text.begin(), text.end()});
    }
};

Files &files() {
    static Files shared;
    return shared;
}

// Runs a program with its output thrown away, as a shell pipeline's end would.
void runProcess(benchmark::State &state, std::vector<std::string> arguments) {
    std::vector<char *> argv;
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        state.SkipWithError(("cannot start " + arguments[0]).c_str());
        return;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError((arguments[0] + " failed").c_str());
}

void BM_XxdNamesBaseline(benchmark::State &state) {
    const auto image = files().image.string();
    for (auto _ : state)
        runProcess(state, {"xxd", "-s", "0xC0D69", "-l", "3938", image});
}
BENCHMARK(BM_XxdNamesBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DumpProcess(benchmark::State &state) {
    const auto image = files().image.string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "dump", image});
}
BENCHMARK(BM_DumpProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every run changes all 358 names, so every run writes both tables and flushes.
void BM_InsertFullDumpProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const std::string dumps[2] = {files().dumpA.string(), files().dumpB.string()};
    std::size_t turn = 0;
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", image, dumps[turn++ % 2]});
}
BENCHMARK(BM_InsertFullDumpProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_InsertFullDumpDryRunProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto dump = files().dumpA.string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", "--dry-run", image, dump});
}
BENCHMARK(BM_InsertFullDumpDryRunProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same work without the process around it.
void BM_DumpTextInMemory(benchmark::State &state) {
    const auto table = rq::rom::readTables(files().image);
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::cli::dumpText(table));
}
BENCHMARK(BM_DumpTextInMemory)->Unit(benchmark::kMicrosecond);

void BM_ParseFullDumpInMemory(benchmark::State &state) {
    const auto bytes = SyntheticImage::readFile(files().dumpA);
    const std::string text(bytes.begin(), bytes.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::cli::parseDump(text));
}
BENCHMARK(BM_ParseFullDumpInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
