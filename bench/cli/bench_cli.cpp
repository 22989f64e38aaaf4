// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items as a user meets it: whole processes on a 4 MiB image, beside
// baselines measured in the same run: xxd printing the same names table for
// dump, dump and insert of the text form for po and insert of a PO file, and
// cmp -s of the same two images (reading both once) for patch.

#include "cli/cli.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "tests/support/synthetic_image.h"
#include "tests/support/translated_names.h"
#include "text/hex_digits.h"
#include "translation/dump_format.h"
#include "translation/po_names.h"
#include "translation/table_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using rq::testing::SyntheticImage;

// One image, two full dumps that differ in every name and the same two as PO
// files; and a translation of all 358 names for the patches. Shared by all runs.
struct Files {
    rq::testing::TempDir dir;
    std::filesystem::path image = dir.file("image.smc");
    std::filesystem::path dumpA = dir.file("a.txt");
    std::filesystem::path dumpB = dir.file("b.txt");
    std::filesystem::path poA = dir.file("a.po");
    std::filesystem::path poB = dir.file("b.po");
    std::filesystem::path translated = dir.file("translated.smc");
    // A team's table of 40 entries, and the two dumps again in its texts.
    std::filesystem::path teamTable = dir.file("team.tbl");
    std::filesystem::path tableDumpA = dir.file("ta.txt");
    std::filesystem::path tableDumpB = dir.file("tb.txt");

    Files() {
        const SyntheticImage original(rq::testing::ImageOptions{.seed = 42});
        original.save(image);
        auto table = rq::rom::readTables(image);
        writeDump(dumpA, table, 160);
        writeDump(dumpB, table, 186);
        const auto texts = writeTable(teamTable);
        writeDump(tableDumpA, table, 160, texts);
        writeDump(tableDumpB, table, 186, texts);
        writePo(original, poA, 160);
        writePo(original, poB, 186);
        SyntheticImage translation = original;
        rq::testing::translateAllNames(translation, 7);
        translation.save(translated);
    }

    static rq::text::Name nameWith(int letter) {
        return {static_cast<rq::text::NameCode>(letter), 37, 0, 229, 255, 212, 213, 214, 215, 216, 217};
    }
    // Codes 0 to 39 (the names hold code 0) as accented letters and pairs.
    static rq::text::TextTable writeTable(const std::filesystem::path &path) {
        static constexpr const char *kLetters[] = {"\u00E1", "\u00E9", "\u00ED", "\u00F3", "\u00FA",
                                                   "\u00F1", "\u00BF", "\u00A1", "\u00FC", "\u00E7"};
        std::string text = "# 40 redrawn glyphs\n";
        for (int code = 0; code < 40; ++code) {
            const std::string letter = kLetters[code % 10];
            text += rq::text::hexDigits(static_cast<std::uint64_t>(code), 2) + "=" +
                    (code < 10   ? letter
                     : code < 20 ? letter + "s"
                     : code < 30 ? "l" + letter
                                 : "rr" + letter) +
                    "\n";
        }
        SyntheticImage::writeFile(path, {text.begin(), text.end()});
        auto read = rq::translation::readTableFile(text);
        if (!read.ok())
            throw std::runtime_error("the benchmark's table is refused: " + read.problems[0].reason);
        return std::move(read.table);
    }
    static void writeDump(const std::filesystem::path &path, rq::rom::ItemTable table, int letter,
                          const rq::text::TextTable &texts = rq::text::TextTable::builtIn()) {
        for (auto &name : table.ItemNames)
            name = nameWith(letter);
        const auto text = rq::translation::dumpText(table, texts);
        SyntheticImage::writeFile(path, {text.begin(), text.end()});
    }
    void writePo(const SyntheticImage &original, const std::filesystem::path &path, int letter) const {
        SyntheticImage translation = original;
        for (std::size_t item = 0; item < rq::rom::kItemCount; ++item)
            translation.setName(item, nameWith(letter));
        const auto translationPath = dir.file("translation.smc");
        translation.save(translationPath);
        std::ostringstream out;
        std::ostringstream err;
        const std::vector<std::string> arguments = {"po", image.string(), translationPath.string(), "-o",
                                                    path.string()};
        if (rq::cli::run(arguments, out, err) != 0) throw std::runtime_error("cannot write " + path.string());
    }
};

Files &files() {
    static Files shared;
    return shared;
}

// Runs a program with its output and its summary on standard error thrown away,
// as a shell pipeline's end would.
void runProcess(benchmark::State &state, std::vector<std::string> arguments, int expectedStatus = 0) {
    std::vector<char *> argv;
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        state.SkipWithError(("cannot start " + arguments[0]).c_str());
        return;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // The child's own processor time, which other work on a busy machine
    // disturbs less than the wall-clock time.
    auto &cpu = state.counters["child_cpu_ms"];
    cpu.value += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    cpu.flags = benchmark::Counter::kAvgIterations;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus)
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

// Beside BM_DumpProcess: the same dump with a 40-entry --table.
void BM_DumpTableProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto table = files().teamTable.string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "dump", image, "--table", table});
}
BENCHMARK(BM_DumpTableProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every run changes all 358 names, so every run writes both tables and flushes.
void BM_InsertFullDumpProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const std::string dumps[2] = {files().dumpA.string(), files().dumpB.string()};
    std::size_t turn = 0;
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", image, dumps[turn++ % 2]});
}
BENCHMARK(BM_InsertFullDumpProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Beside BM_InsertFullDumpProcess: the same names in the texts of a 40-entry --table.
void BM_InsertFullDumpTableProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto table = files().teamTable.string();
    const std::string dumps[2] = {files().tableDumpA.string(), files().tableDumpB.string()};
    std::size_t turn = 0;
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", image, dumps[turn++ % 2], "--table", table});
}
BENCHMARK(BM_InsertFullDumpTableProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_InsertFullDumpDryRunProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto dump = files().dumpA.string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", "--dry-run", image, dump});
}
BENCHMARK(BM_InsertFullDumpDryRunProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Patches of all 358 names translated, beside the floor of reading both images once.
void BM_CmpBaseline(benchmark::State &state) {
    const auto image = files().image.string();
    const auto translated = files().translated.string();
    for (auto _ : state)
        runProcess(state, {"cmp", "-s", image, translated}, 1);
}
BENCHMARK(BM_CmpBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void patchProcess(benchmark::State &state, const char *name) {
    const auto image = files().image.string();
    const auto translated = files().translated.string();
    const auto patch = files().dir.file(name);
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "patch", image, translated, "-o", patch.string()});
    state.counters["patch_bytes"] = static_cast<double>(std::filesystem::file_size(patch));
}

void BM_PatchIpsProcess(benchmark::State &state) { patchProcess(state, "x.ips"); }
BENCHMARK(BM_PatchIpsProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PatchBpsProcess(benchmark::State &state) { patchProcess(state, "x.bps"); }
BENCHMARK(BM_PatchBpsProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// PO export of every item beside the dump (BM_DumpProcess) of the same image.
void BM_PoProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto translated = files().translated.string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "po", image, translated});
}
BENCHMARK(BM_PoProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Beside BM_InsertFullDumpProcess: the same 358 names each run, as a PO file.
void BM_InsertFullPoProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const std::string pos[2] = {files().poA.string(), files().poB.string()};
    std::size_t turn = 0;
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", image, pos[turn++ % 2]});
}
BENCHMARK(BM_InsertFullPoProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same work without the process around it.
void BM_DumpTextInMemory(benchmark::State &state) {
    const auto table = rq::rom::readTables(files().image);
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::translation::dumpText(table));
}
BENCHMARK(BM_DumpTextInMemory)->Unit(benchmark::kMicrosecond);

void BM_ParseFullDumpInMemory(benchmark::State &state) {
    const auto bytes = SyntheticImage::readFile(files().dumpA);
    const std::string text(bytes.begin(), bytes.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::translation::parseDump(text));
}
BENCHMARK(BM_ParseFullDumpInMemory)->Unit(benchmark::kMicrosecond);

// Beside BM_ParseFullDumpInMemory and BM_DumpTextInMemory: the table file read
// each time, as a process reads it once.
void BM_ParseFullDumpTableInMemory(benchmark::State &state) {
    const auto bytes = SyntheticImage::readFile(files().tableDumpA);
    const std::string text(bytes.begin(), bytes.end());
    const auto table = SyntheticImage::readFile(files().teamTable);
    const std::string tableText(table.begin(), table.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rq::translation::parseDump(text, rq::translation::readTableFile(tableText).table));
}
BENCHMARK(BM_ParseFullDumpTableInMemory)->Unit(benchmark::kMicrosecond);

void BM_DumpTextTableInMemory(benchmark::State &state) {
    const auto table = rq::rom::readTables(files().image);
    const auto file = SyntheticImage::readFile(files().teamTable);
    const std::string tableText(file.begin(), file.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rq::translation::dumpText(table, rq::translation::readTableFile(tableText).table));
}
BENCHMARK(BM_DumpTextTableInMemory)->Unit(benchmark::kMicrosecond);

void BM_WritePoInMemory(benchmark::State &state) {
    const auto original = rq::rom::readTables(files().image);
    const auto translated = rq::rom::readTables(files().translated);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rq::translation::writePoFile(rq::translation::poCatalogOf(original, &translated, "es").catalog));
}
BENCHMARK(BM_WritePoInMemory)->Unit(benchmark::kMicrosecond);

void BM_ParsePoInMemory(benchmark::State &state) {
    const auto bytes = SyntheticImage::readFile(files().poA);
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::translation::parsePoNames(bytes));
}
BENCHMARK(BM_ParsePoInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
