// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The baseline of the page's BPS benchmark (web/bench/page_bench.py): what
// rq-items patch does in memory once both images are read, natively. The
// patch made (patchInputs, makeBps) and checked against the edited image
// (checkBps), ROUNDS times; prints the median in milliseconds.
//
// usage: web_bps_baseline ORIGINAL EDITED [ROUNDS]
#include "file/whole_file.h"
#include "patch/bps_encoder.h"
#include "patch/bps_patch.h"
#include "rom/copier_header.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s ORIGINAL EDITED [ROUNDS]\n", argv[0]);
        return 2;
    }
    const auto original = rq::file::readOnlyWholeFile(argv[1], rq::file::kMaxImageSize);
    const auto edited = rq::file::readOnlyWholeFile(argv[2], rq::file::kMaxImageSize);
    const int rounds = argc == 4 ? std::stoi(argv[3]) : 20;
    std::vector<double> times;
    std::size_t size = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const auto inputs =
            rq::rom::patchInputs(original.bytes(), edited.bytes(), rq::rom::PatchFormat::Bps, false);
        rq::patch::BpsChecksums checksums;
        const auto patch = rq::patch::makeBps(inputs.source, inputs.target, &checksums);
        if (rq::patch::checkBps(patch, inputs.source, inputs.target, checksums)) return 1;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        size = patch.size();
    }
    std::sort(times.begin(), times.end());
    std::printf("%.3f %zu\n", times[times.size() / 2], size);
    return 0;
}
