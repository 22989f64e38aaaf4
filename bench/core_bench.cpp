// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The table read beside two bare positional reads of the same ranges, and
// the decoding of every list text and hexadecimal view.
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "tests/support/synthetic_image.h"
#include "text/name_code.h"

#include <benchmark/benchmark.h>

#include <array>

#include <fcntl.h>
#include <unistd.h>

namespace {

const rq::testing::TempDir &folder() {
    static rq::testing::TempDir dir;
    return dir;
}

const std::filesystem::path &imagePath() {
    static const std::filesystem::path path = [] {
        auto p = folder().file("bench.smc");
        rq::testing::SyntheticImage().save(p);
        return p;
    }();
    return path;
}

void BM_ReadTables(benchmark::State &state) {
    const auto &path = imagePath();
    for (auto _ : state) {
        auto table = rq::rom::readTables(path);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadTables);

// Baseline: what the read cannot do without: open, two preads, close.
void BM_BarePositionalReads(benchmark::State &state) {
    const auto &path = imagePath();
    std::array<char, rq::rom::kNamesLength> names{};
    std::array<char, rq::rom::kPointersLength> words{};
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::pread(fd, names.data(), names.size(), rq::rom::kNamesOffset));
        benchmark::DoNotOptimize(::pread(fd, words.data(), words.size(), rq::rom::kPointersOffset));
        ::close(fd);
        benchmark::DoNotOptimize(names);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_BarePositionalReads);

void BM_DecodeAllListTextsAndHexViews(benchmark::State &state) {
    const auto table = rq::rom::readTables(imagePath());
    for (auto _ : state) {
        for (const auto &name : table.ItemNames) {
            auto text = rq::text::en_texto(name);
            auto hex = rq::text::en_hex(name);
            benchmark::DoNotOptimize(text);
            benchmark::DoNotOptimize(hex);
        }
    }
}
BENCHMARK(BM_DecodeAllListTextsAndHexViews);

} // namespace

BENCHMARK_MAIN();
