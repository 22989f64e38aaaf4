// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Whether a command may write its new file at a path: one row per thing a
// path can name, made on disk in a fresh folder, so that the file system
// itself says what is there and which names are one file.
#include "file/same_file.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using rq::file::OutputVerdict;
using rq::testing::TempDir;

// The files the rows name; a ".smc" name stands for one the caller keeps.
bool keptBySuffix(const fs::path &path) { return path.extension() == ".smc"; }

struct OutputRow {
    const char *label;
    std::string output; // in the folder, or absolute ("/dev/null")
    std::vector<std::string> inputs;
    bool keeps;
    OutputVerdict verdict;
    std::size_t input = 0;
    bool posixOnly = false; // links and devices the Windows build has no form of
};

void PrintTo(const OutputRow &row, std::ostream *out) { *out << row.label; }

const OutputRow kRows[] = {
    {"NothingThereYet", "new.out", {"in.smc"}, true, OutputVerdict::File},
    {"AnotherRegularFile", "other.bin", {"in.smc", "-"}, true, OutputVerdict::File},
    {"StandardInputIsNoFile", "-", {"-"}, false, OutputVerdict::File},
    {"TheSecondInput", "in.smc", {"other.bin", "in.smc"}, false, OutputVerdict::Input, 1},
    {"AnInputBeforeAKeptFile", "in.smc", {"in.smc"}, true, OutputVerdict::Input, 0},
    {"AnInputByDotDot", "folder/../other.bin", {"other.bin"}, false, OutputVerdict::Input, 0},
    {"AnInputNotThereYetByDotDot",
     "folder/../new.out",
     {"in.smc", "new.out"},
     false,
     OutputVerdict::Input,
     1},
    {"AFolder", "folder", {"in.smc"}, true, OutputVerdict::Folder},
    {"AKeptFile", "keep.smc", {"in.smc"}, true, OutputVerdict::Kept},
    {"AKeptNameNotThereYet", "new.smc", {"in.smc"}, true, OutputVerdict::File},
    {"AKeptFileWhereNoneIsKept", "keep.smc", {"in.smc"}, false, OutputVerdict::File},
    {"AnInputByAHardLink", "hard.bin", {"in.smc"}, false, OutputVerdict::Input, 0, true},
    {"AnInputByASymbolicLink", "link.bin", {"in.smc"}, false, OutputVerdict::Input, 0, true},
    {"ANamedPipe", "fifo", {"in.smc"}, true, OutputVerdict::Stream, 0, true},
    {"ADevice", "/dev/null", {"in.smc"}, true, OutputVerdict::Stream, 0, true},
    {"StandardOutputByAnotherName", "/dev/stdout", {"in.smc"}, true, OutputVerdict::StandardOutput, 0, true},
};

class CheckOutputPath : public ::testing::TestWithParam<OutputRow> {
protected:
    void SetUp() override {
        for (const char *name : {"in.smc", "other.bin", "keep.smc"})
            std::ofstream(dir.file(name)) << name;
        fs::create_directory(dir.file("folder"));
#ifndef _WIN32
        fs::create_hard_link(dir.file("in.smc"), dir.file("hard.bin"));
        fs::create_symlink(dir.file("in.smc"), dir.file("link.bin"));
        ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
#endif
    }
    fs::path at(const std::string &name) const {
        return name == "-" || name.front() == '/' ? fs::path(name) : dir.file(name);
    }
    TempDir dir;
};

TEST_P(CheckOutputPath, SaysWhatIsThereAndWhetherItMayBeWritten) {
    const auto &row = GetParam();
#ifdef _WIN32
    if (row.posixOnly) GTEST_SKIP() << "no such file on Windows";
#endif
    std::vector<fs::path> inputs;
    for (const auto &input : row.inputs)
        inputs.push_back(at(input));
#ifndef _WIN32
    // Standard output is a file here, as in "rq-items po -o /dev/stdout > x.po":
    // the system tells a pipe's or a terminal's other names from nothing.
    const int saved = ::dup(1);
    if (row.verdict == OutputVerdict::StandardOutput) {
        const int file = ::open(dir.file("stdout.txt").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(file, 0);
        ::dup2(file, 1);
        ::close(file);
    }
#endif
    const auto check = rq::file::checkOutputPath(at(row.output), inputs, row.keeps ? keptBySuffix : nullptr);
#ifndef _WIN32
    ::dup2(saved, 1);
    ::close(saved);
#endif
    EXPECT_EQ(check.verdict, row.verdict);
    if (row.verdict == OutputVerdict::Input) {
        EXPECT_EQ(check.input, row.input);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckOutputPath, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.label); });

// The last look, at the file a replacement takes the place of, knows only
// inputs and kept files: what else is there was looked at before.
TEST_F(CheckOutputPath, TheReplacedFileIsAnInputAKeptFileOrFree) {
    const std::vector<fs::path> inputs = {"-", dir.file("in.smc")};
    EXPECT_EQ(rq::file::checkReplacedFile(dir.file("in.smc"), inputs, keptBySuffix).verdict,
              OutputVerdict::Input);
    EXPECT_EQ(rq::file::checkReplacedFile(dir.file("in.smc"), inputs, keptBySuffix).input, 1u);
    EXPECT_EQ(rq::file::checkReplacedFile(dir.file("keep.smc"), inputs, keptBySuffix).verdict,
              OutputVerdict::Kept);
    EXPECT_EQ(rq::file::checkReplacedFile(dir.file("keep.smc"), inputs, nullptr).verdict,
              OutputVerdict::File);
    EXPECT_EQ(rq::file::checkReplacedFile(dir.file("other.bin"), inputs, keptBySuffix).verdict,
              OutputVerdict::File);
    EXPECT_EQ(rq::file::checkReplacedFile(dir.file("gone.smc"), inputs, keptBySuffix).verdict,
              OutputVerdict::File);
}

} // namespace
