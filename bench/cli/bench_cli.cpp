// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items as a user meets it: whole processes on a 4 MiB image, beside
// baselines measured in the same run: xxd printing the same names table for
// dump, dump and insert of the text form for po and insert of a PO file,
// cmp -s of the same two images (reading both once) for patch, apply to
// the image without a copier header for apply to one with it, and dump for
// the proof sheet.

#include "cli/cli.h"
#include "proof/name_sheet.h"
#include "rom/copier_header.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "tests/support/stream_cli.h"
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
    std::filesystem::path headered = dir.file("headered.smc"); // the image behind a copier header
    std::filesystem::path namesBps = dir.file("names.bps");    // image into translated
    // a.po, and a template, with 1 MB more: in translator's comments
    // (clean), or as one msgstr of characters the game cannot show. The
    // library reads the two kinds of file by different paths.
    std::filesystem::path templatePo = dir.file("template.pot");
    std::filesystem::path cleanMegabytePo = dir.file("clean.po");
    std::filesystem::path unshowableMegabytePo = dir.file("unshowable.po");
    std::filesystem::path cleanMegabyteTemplate = dir.file("clean-template.po");
    std::filesystem::path unshowableMegabyteTemplate = dir.file("unshowable-template.po");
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
        std::ostringstream out;
        std::ostringstream err;
        if (rq::cli::run(std::vector<std::string>{"po", image.string(), "-o", templatePo.string()}, out,
                         err) != 0)
            throw std::runtime_error("cannot write " + templatePo.string());
        writeMegabytePos(poA, cleanMegabytePo, unshowableMegabytePo);
        writeMegabytePos(templatePo, cleanMegabyteTemplate, unshowableMegabyteTemplate);
        SyntheticImage translation = original;
        rq::testing::translateAllNames(translation, 7);
        translation.save(translated);
        auto withHeader = original.bytes();
        withHeader.insert(withHeader.begin(), rq::rom::kCopierHeaderSize, 0x5A);
        SyntheticImage::writeFile(headered, withHeader);
        runCli({"patch", image.string(), translated.string(), "-o", namesBps.string()});
    }

    static void runCli(const std::vector<std::string> &arguments) {
        std::ostringstream out;
        std::ostringstream err;
        if (rq::cli::run(arguments, out, err) != 0) throw std::runtime_error(err.str());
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
    static void writeMegabytePos(const std::filesystem::path &from, const std::filesystem::path &cleanPath,
                                 const std::filesystem::path &unshowablePath) {
        const auto bytes = SyntheticImage::readFile(from);
        const std::string po(bytes.begin(), bytes.end());
        std::string megabyte;
        for (int i = 0; i < 512 * 1024; ++i)
            megabyte += "\xC3\xA9"; // é
        const auto msgstr = po.find("msgstr \"", po.find("msgctxt \"item 001\"")) + 8;
        const std::string unshowable = po.substr(0, msgstr) + megabyte + po.substr(po.find('"', msgstr));
        std::string clean = po;
        for (std::size_t done = 0; done < megabyte.size(); done += 160)
            clean += "# " + megabyte.substr(0, 156) + "\n\n";
        clean.resize(unshowable.size(), '\n');
        SyntheticImage::writeFile(cleanPath, {clean.begin(), clean.end()});
        SyntheticImage::writeFile(unshowablePath, {unshowable.begin(), unshowable.end()});
    }
    void writePo(const SyntheticImage &original, const std::filesystem::path &path, int letter) const {
        SyntheticImage translation = original;
        for (std::size_t item = 0; item < rq::rom::kItemCount; ++item)
            translation.setName(item, nameWith(letter));
        const auto translationPath = dir.file("translation.smc");
        translation.save(translationPath);
        runCli({"po", image.string(), translationPath.string(), "-o", path.string()});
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

// The names' BPS patch applied to the image and, beside it, to the same
// image behind a copier header: found past the header, applied there, the
// header kept.
void applyProcess(benchmark::State &state, const std::filesystem::path &image) {
    const auto patch = files().namesBps.string();
    const auto out = files().dir.file("applied.smc").string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "apply", patch, image.string(), "-o", out});
}

void BM_ApplyBpsProcess(benchmark::State &state) { applyProcess(state, files().image); }
BENCHMARK(BM_ApplyBpsProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ApplyBpsHeaderedProcess(benchmark::State &state) { applyProcess(state, files().headered); }
BENCHMARK(BM_ApplyBpsHeaderedProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same without the process and the write, where the disk's flush does not hide a copy.
void applyInMemory(benchmark::State &state, const std::filesystem::path &image) {
    const auto patch = SyntheticImage::readFile(files().namesBps);
    const auto bytes = SyntheticImage::readFile(image);
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::rom::applyBpsToImage(patch, bytes, false));
}

void BM_ApplyBpsInMemory(benchmark::State &state) { applyInMemory(state, files().image); }
BENCHMARK(BM_ApplyBpsInMemory)->Unit(benchmark::kMillisecond);

void BM_ApplyBpsHeaderedInMemory(benchmark::State &state) { applyInMemory(state, files().headered); }
BENCHMARK(BM_ApplyBpsHeaderedInMemory)->Unit(benchmark::kMillisecond);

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

// A megabyte of characters the game cannot show (exit 1, every one counted,
// the first 100 listed) beside a clean PO file of the same size, for a
// translation and for a template.
void insertDryRun(benchmark::State &state, const std::filesystem::path &po, int expectedStatus) {
    const auto image = files().image.string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "insert", image, po.string(), "--dry-run"}, expectedStatus);
}
void BM_InsertCleanMegabytePoProcess(benchmark::State &state) {
    insertDryRun(state, files().cleanMegabytePo, 0);
}
BENCHMARK(BM_InsertCleanMegabytePoProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);
void BM_InsertUnshowableMegabytePoProcess(benchmark::State &state) {
    insertDryRun(state, files().unshowableMegabytePo, 1);
}
BENCHMARK(BM_InsertUnshowableMegabytePoProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);
void BM_InsertCleanMegabyteTemplateProcess(benchmark::State &state) {
    insertDryRun(state, files().cleanMegabyteTemplate, 0);
}
BENCHMARK(BM_InsertCleanMegabyteTemplateProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);
void BM_InsertUnshowableMegabyteTemplateProcess(benchmark::State &state) {
    insertDryRun(state, files().unshowableMegabyteTemplate, 1);
}
BENCHMARK(BM_InsertUnshowableMegabyteTemplateProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The proof sheet of all 358 names beside BM_DumpProcess: drawn, deflated
// and written as a new file (flushed, as every new file is); with a PO file
// of 358 translations it draws twice the names.
void BM_ProofProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto sheet = files().dir.file("names.png").string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "proof", image, "-o", sheet});
    state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(sheet));
}
BENCHMARK(BM_ProofProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ProofPoProcess(benchmark::State &state) {
    const auto image = files().image.string();
    const auto po = files().poA.string();
    const auto sheet = files().dir.file("es.png").string();
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "proof", image, po, "-o", sheet});
    state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(sheet));
}
BENCHMARK(BM_ProofPoProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same into memory-backed /dev/shm, where flushing the new file costs
// nothing: what the flush adds on a disk busy with other writes.
void BM_ProofToShmProcess(benchmark::State &state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    const auto image = files().image.string();
    const std::string sheet = "/dev/shm/rq-bench-names-" + std::to_string(::getpid()) + ".png";
    for (auto _ : state)
        runProcess(state, {RQ_ITEMS_PATH, "proof", image, "-o", sheet});
    std::filesystem::remove(sheet);
}
BENCHMARK(BM_ProofToShmProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The drawing and the PNG alone, without the process and the file.
void BM_ProofSheetInMemory(benchmark::State &state) {
    const auto table = rq::rom::readTables(files().image);
    std::vector<rq::proof::SheetItem> items(rq::rom::kItemCount);
    for (std::size_t item = 0; item < items.size(); ++item)
        items[item] = {item, {table.ItemNames[item]}, std::nullopt};
    const rq::proof::NameSheet sheet(items.size(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::proof::encodePng(sheet.draw(items)));
}
BENCHMARK(BM_ProofSheetInMemory)->Unit(benchmark::kMillisecond);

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
