// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items insert killed, or failing, at each of its writes and flushes, by
// strace's fault injection: the file keeps its length and every byte outside
// the tables, and each table is wholly old or wholly new.

#include "tests/support/synthetic_image.h"

#include "cli/dump_format.h"
#include "cli_runner.h"
#include "rom/image_file.h"

#include <gtest/gtest.h>

namespace rq::testing {
namespace {

enum class TableState { Old, New, Mixed };

class CrashConsistency : public ::testing::Test {
protected:
    void SetUp() override {
        if (shell("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
        if (shell("strace -f -o /dev/null true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace cannot trace here (ptrace is not permitted)";

        SyntheticImage image({.seed = 21});
        image.save(originalPath);
        oldBytes = image.bytes();
        // Every name and every type changes, so that both tables are written.
        auto table = rom::readTables(originalPath);
        for (std::size_t item = 0; item < rom::kItemCount; ++item) {
            table.ItemNames[item] = {static_cast<text::NameCode>(160 + item % 50),
                                     161,
                                     162,
                                     255,
                                     255,
                                     255,
                                     255,
                                     255,
                                     255,
                                     255,
                                     255};
            if (item < rom::kTypedItemCount) {
                const auto type = static_cast<std::uint8_t>(
                    (rom::ItemType(table.ItemTypePointers[item]) + 1) % rom::kTypeCount);
                table.ItemTypePointers[item] = rom::SetItemType(type);
            }
        }
        writeText(namesPath, cli::dumpText(table));
        std::filesystem::copy_file(originalPath, workPath);
        const auto run = runCli({"insert", workPath.string(), namesPath.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        newBytes = SyntheticImage::readFile(workPath);
    }

    // Runs insert on a fresh copy under strace with `inject`; returns its exit status.
    int insertUnder(const std::string &syscall, const std::string &inject) {
        std::filesystem::copy_file(originalPath, workPath, std::filesystem::copy_options::overwrite_existing);
        const std::string command = "strace -f -o /dev/null -e trace=" + syscall + " -e inject=" + syscall +
                                    ":" + inject + " " + RQ_ITEMS_PATH + " insert " + quote(workPath) + " " +
                                    quote(namesPath) + " >" + quote(outPath) + " 2>&1";
        return shell(command);
    }

    [[nodiscard]] TableState stateOf(const std::vector<std::uint8_t> &bytes, std::uint64_t offset,
                                     std::uint64_t length) const {
        const auto begin = static_cast<std::ptrdiff_t>(offset);
        const auto end = static_cast<std::ptrdiff_t>(offset + length);
        if (std::equal(bytes.begin() + begin, bytes.begin() + end, oldBytes.begin() + begin))
            return TableState::Old;
        if (std::equal(bytes.begin() + begin, bytes.begin() + end, newBytes.begin() + begin))
            return TableState::New;
        return TableState::Mixed;
    }

    // Length and every byte outside the tables as before; each table wholly old or new.
    void expectConsistent(const std::string &context) {
        const auto bytes = SyntheticImage::readFile(workPath);
        ASSERT_EQ(bytes.size(), oldBytes.size()) << context;
        EXPECT_NE(stateOf(bytes, rom::kNamesOffset, rom::kNamesLength), TableState::Mixed) << context;
        EXPECT_NE(stateOf(bytes, rom::kPointersOffset, rom::kPointersLength), TableState::Mixed) << context;
        auto outside = bytes;
        std::copy_n(oldBytes.begin() + rom::kNamesOffset, rom::kNamesLength,
                    outside.begin() + rom::kNamesOffset);
        std::copy_n(oldBytes.begin() + rom::kPointersOffset, rom::kPointersLength,
                    outside.begin() + rom::kPointersOffset);
        EXPECT_TRUE(outside == oldBytes) << context << ": a byte outside the tables changed";
    }

    TempDir dir;
    std::filesystem::path originalPath = dir.file("original.smc");
    std::filesystem::path workPath = dir.file("work.smc");
    std::filesystem::path namesPath = dir.file("names.txt");
    std::filesystem::path outPath = dir.file("output.txt");
    std::vector<std::uint8_t> oldBytes;
    std::vector<std::uint8_t> newBytes;
};

TEST_F(CrashConsistency, KilledAtAnyWriteOrFlushLeavesEachTableWhollyOldOrNew) {
    int killed = 0;
    for (const std::string syscall : {"pwrite64", "fsync", "fdatasync"}) {
        for (int call = 1; call <= 8; ++call) {
            const int status = insertUnder(syscall, "signal=KILL:when=" + std::to_string(call));
            const std::string context = syscall + " call " + std::to_string(call);
            expectConsistent(context);
            if (status == 0) {
                // No call left to kill at: the insert ran to its end.
                EXPECT_TRUE(SyntheticImage::readFile(workPath) == newBytes) << context;
                break;
            }
            EXPECT_NE(status, 1) << context << ": " << readText(outPath);
            ++killed;
        }
    }
    // Two table writes and one flush, at least: otherwise nothing was tested.
    EXPECT_GE(killed, 3);
}

struct FailureCase {
    const char *syscall;
    const char *error;
    int call;
    const char *message;

    friend void PrintTo(const FailureCase &c, std::ostream *os) {
        *os << c.syscall << ' ' << c.error << ' ' << c.call;
    }
};

class FailingCall : public CrashConsistency, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCall, IsReportedAndLeavesLengthAndOtherBytes) {
    const auto &c = GetParam();
    const int status =
        insertUnder(c.syscall, std::string("error=") + c.error + ":when=" + std::to_string(c.call));
    EXPECT_EQ(status, 1);
    const auto output = readText(outPath);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_NE(output.find(quote(workPath).substr(1, workPath.string().size())), std::string::npos) << output;
    expectConsistent(std::string(c.syscall) + " " + c.error);
}

INSTANTIATE_TEST_SUITE_P(Table, FailingCall,
                         ::testing::Values(FailureCase{"pwrite64", "ENOSPC", 1, "No space left on device"},
                                           FailureCase{"pwrite64", "ENOSPC", 2, "No space left on device"},
                                           FailureCase{"pwrite64", "EIO", 1, "Input/output error"},
                                           FailureCase{"fsync", "EIO", 1, "Input/output error"}));

} // namespace
} // namespace rq::testing
