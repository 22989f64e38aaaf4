// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items insert killed, or failing, at each of its writes and flushes, by
// strace's fault injection: the file keeps its length and every byte outside
// the tables, and each table is wholly old or wholly new.

#include "tests/support/synthetic_image.h"

#include "rom/image_file.h"
#include "shell_runner.h"
#include "translation/dump_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rq::testing {
namespace {

// Runs the real rq-items executable under injected faults and compares the files it leaves with
// reference bytes. The fixture's set-up makes an original image, a names file that changes both
// tables, and the result of an undisturbed insert; those old and new bytes are what later runs are
// judged against. The first two tests kill insert and patch at chosen system calls, while the
// parameterized fixture inherits the same set-up and runs a table of commands, faults, exit
// statuses, sizes and messages. Each faulted insert starts from a fresh copy of the image, so the
// damage of one run does not reach the next.
enum class TableState { Old, New, Mixed };

// Holds the files and the two reference images. FaultTable inherits SetUp too, so its rows are
// also skipped where strace is unusable, even those whose fault does not need strace.
class CrashConsistency : public ::testing::Test {
protected:
    void SetUp() override {
        if (shell("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
        // An installed strace may still be refused ptrace, so a harmless program is traced as a
        // trial. GTEST_SKIP returns from SetUp and the test body does not run, which matters
        // because the reference bytes are still empty here.
        if (shell("strace -f -o /dev/null true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace cannot trace here (ptrace is not permitted)";

        SyntheticImage image({.seed = 21});
        setInternalHeader(image, 0);
        image.save(originalPath);
        // Taken after setInternalHeader, so that these bytes match the file just saved.
        oldBytes = image.bytes();
        // Every name and every type changes, so that both tables are written.
        auto table = rom::readTables(originalPath);
        for (std::size_t item = 0; item < rom::kItemCount; ++item) {
            // The first code cycles through 160 to 209: items 0 and 50 both get 160, item 49 gets
            // 209. Names may therefore repeat between items; what counts is that each differs from
            // the old name at its place. With the eight 255 entries a name fills 11 codes.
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
                // One step further modulo the type count stays in range and differs from the old
                // type; the last type wraps round to 0.
                const auto type = static_cast<std::uint8_t>(
                    (rom::ItemType(table.ItemTypePointers[item]) + 1) % rom::kTypeCount);
                table.ItemTypePointers[item] = rom::SetItemType(type);
            }
        }
        writeText(namesPath, translation::dumpText(table));
        std::filesystem::copy_file(originalPath, workPath);
        // This insert runs without a fault, and its result defines what a wholly new table looks
        // like. If it fails, the assertion ends the set-up and the test body does not run, as
        // there would be nothing to compare with.
        const auto run = runCli({"insert", workPath.string(), namesPath.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        newBytes = SyntheticImage::readFile(workPath);
    }

    // Runs insert on a fresh copy under strace with `inject`; returns its exit status.
    int insertUnder(const std::string &syscall, const std::string &inject) {
        // The previous run may have left new or half-finished content in the work file; without
        // overwrite_existing, copy_file would fail because the file is there.
        std::filesystem::copy_file(originalPath, workPath, std::filesystem::copy_options::overwrite_existing);
        // The same system call is named twice, once to be traced and once to be tampered with.
        // With "pwrite64" and "signal=KILL:when=2" the program is killed as it enters its second
        // pwrite64. The trace itself is discarded, while the output of strace and of the program
        // lands in outPath for failure messages.
        const std::string command = "strace -f -o /dev/null -e trace=" + syscall + " -e inject=" + syscall +
                                    ":" + inject + " " + RQ_ITEMS_PATH + " insert " + quote(workPath) + " " +
                                    quote(namesPath) + " >" + quote(outPath) + " 2>&1";
        return shell(command);
    }

    // Compares one table's range with the same range of oldBytes, then of newBytes. The caller
    // must make sure that bytes reaches offset + length, since the iterators are not checked. Old
    // is tested first, so a range that is equal in both references would count as Old; SetUp
    // changes both tables to keep the two answers apart.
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
        // A fatal check, because the range comparisons and copies below would run past the end of
        // a shortened file. It leaves this helper, not the calling test, which goes on with its
        // next step.
        ASSERT_EQ(bytes.size(), oldBytes.size()) << context;
        EXPECT_NE(stateOf(bytes, rom::kNamesOffset, rom::kNamesLength), TableState::Mixed) << context;
        EXPECT_NE(stateOf(bytes, rom::kPointersOffset, rom::kPointersLength), TableState::Mixed) << context;
        // Both tables in the copy are put back to their old bytes, whichever state they were in,
        // so a difference that remains must lie outside them.
        auto outside = bytes;
        std::copy_n(oldBytes.begin() + rom::kNamesOffset, rom::kNamesLength,
                    outside.begin() + rom::kNamesOffset);
        std::copy_n(oldBytes.begin() + rom::kPointersOffset, rom::kPointersLength,
                    outside.begin() + rom::kPointersOffset);
        EXPECT_TRUE(outside == oldBytes) << context << ": a byte outside the tables changed";
    }

    // Declared before the paths because members are initialized in order of declaration and each
    // path below calls dir.file().
    TempDir dir;
    std::filesystem::path originalPath = dir.file("original.smc");
    std::filesystem::path workPath = dir.file("work.smc");
    std::filesystem::path namesPath = dir.file("names.txt");
    std::filesystem::path outPath = dir.file("output.txt");
    // Filled by SetUp: the image before the insert, and after an insert that ran undisturbed.
    std::vector<std::uint8_t> oldBytes;
    std::vector<std::uint8_t> newBytes;
};

// Walks through the calls of each kind one at a time until the insert gets through. If insert
// makes two pwrite64 calls, calls 1 and 2 are killed and call 3 finds nothing to strike, so that
// run succeeds and ends the inner loop. A system call that insert does not use ends its loop at
// call 1 without adding to the count.
TEST_F(CrashConsistency, KilledAtAnyWriteOrFlushLeavesEachTableWhollyOldOrNew) {
    int killed = 0;
    for (const std::string syscall : {"fcntl", "fallocate", "pwrite64", "fsync", "fdatasync"}) {
        for (int call = 1; call <= 8; ++call) {
            const int status = insertUnder(syscall, "signal=KILL:when=" + std::to_string(call));
            const std::string context = syscall + " call " + std::to_string(call);
            // Checked before the status is looked at, so that the run that completes is held to
            // the same rule as the killed ones.
            expectConsistent(context);
            if (status == 0) {
                // No call left to kill at: the insert ran to its end.
                EXPECT_TRUE(SyntheticImage::readFile(workPath) == newBytes) << context;
                break;
            }
            // Status 1 is an ordinary reported error, from insert or from strace itself. It would
            // mean that the run ended without being killed at this call, so the captured output is
            // shown.
            EXPECT_NE(status, 1) << context << ": " << readText(outPath);
            ++killed;
        }
    }
    // Two table writes and one flush, at least: otherwise nothing was tested.
    EXPECT_GE(killed, 3);
}

// patch: killed before its output is complete, or on a file system without
// unnamed files, it leaves OUT as it was (or complete) and no temporary file.
TEST_F(CrashConsistency, PatchLeavesNoTemporaryFileWhenKilledOrWithoutUnnamedFiles) {
    const auto folder = dir.file("patches");
    std::filesystem::create_directory(folder);
    const auto out = folder / "names.bps";
    // Kept as one string, so that the same command can run alone or behind a strace prefix. Its
    // redirections stand at the end and then cover strace's messages as well, which is why the
    // later runs that compare outPath pass -qq.
    const std::string patch = std::string(RQ_ITEMS_PATH) + " patch " + quote(originalPath) + " " +
                              quote(workPath) + " -o " + quote(out) + " >" + quote(outPath) + " 2>&1";
    // The directory iterator leaves out just "." and "..", so a leftover temporary file with a
    // hidden name shows up here too.
    auto listing = [&] {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    };
    std::filesystem::copy_file(originalPath, workPath, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(shell(patch), 0) << readText(outPath);
    // The patch from an undisturbed run, kept as the reference for the run that has to do without
    // an unnamed file.
    const auto complete = SyntheticImage::readFile(out);
    for (const bool exists : {false, true}) {
        // Three stages of making the output: its bytes are written, they are flushed, and linkat
        // gives the unnamed file a name. An unnamed file has no directory entry, so the kernel
        // discards it when the killed process ends.
        for (const std::string syscall : {"pwrite64", "fsync", "linkat"}) {
            if (exists)
                writeText(out, "the old patch");
            else
                std::filesystem::remove(out);
            const int status = shell("strace -f -qq -o /dev/null -e trace=" + syscall +
                                     " -e inject=" + syscall + ":signal=KILL:when=1 " + patch);
            // A zero status would mean that patch finished without reaching this system call, so
            // that nothing was killed.
            EXPECT_NE(status, 0) << syscall;
            const std::string context = syscall + (exists ? " over an existing OUT" : "");
            EXPECT_EQ(listing(), exists ? std::vector<std::string>{"names.bps"} : std::vector<std::string>{})
                << context;
            if (exists) {
                EXPECT_EQ(readText(out), "the old patch") << context;
            }
        }
    }

    // Where O_TMPFILE is refused, a short hidden name stands in, and goes again.
    ASSERT_EQ(shell("strace -qq -o " + quote(dir.file("trace")) + " -e trace=openat " + patch), 0);
    const auto trace = readText(dir.file("trace"));
    int call = 0;
    for (std::size_t at = 0; at < trace.find("O_TMPFILE"); at = trace.find('\n', at) + 1)
        ++call;
    ASSERT_GT(call, 0) << trace;
    std::filesystem::remove(out);
    // EOPNOTSUPP is what open reports on a file system without O_TMPFILE. Just that one openat
    // fails, so the others, such as those that load libraries and read the images, still work. The
    // number holds only while both runs open their files in the same order.
    ASSERT_EQ(shell("strace -f -qq -o " + quote(dir.file("trace")) +
                    " -e trace=openat,rename -e inject=openat:error=EOPNOTSUPP:when=" + std::to_string(call) +
                    " " + patch),
              0)
        << readText(outPath);
    // The final listing cannot show that the hidden name was used, since it is gone by then; the
    // trace of openat and rename can.
    EXPECT_NE(readText(dir.file("trace")).find("/.rq"), std::string::npos) << readText(dir.file("trace"));
    EXPECT_EQ(listing(), std::vector<std::string>{"names.bps"});
    EXPECT_TRUE(SyntheticImage::readFile(out) == complete);

    // A failure once the new file exists (taking over OUT's permissions)
    // removes it again, unnamed or under its short hidden name, and names OUT.
    for (const bool named : {false, true}) {
        // OUT has to exist here, because its permissions are what the failing fchmod call would
        // carry over to the new file.
        writeText(out, "the old patch");
        std::string inject = " -e inject=fchmod:error=EPERM";
        // A second injection joins the first: openat is refused at the O_TMPFILE call, which
        // forces the hidden name, and fchmod then fails on that file.
        if (named) inject += " -e inject=openat:error=EOPNOTSUPP:when=" + std::to_string(call);
        const std::string context = named ? "under a short hidden name" : "unnamed";
        EXPECT_EQ(shell("strace -f -qq -o /dev/null -e trace=openat,fchmod" + inject + " " + patch), 1)
            << context;
        EXPECT_EQ(listing(), std::vector<std::string>{"names.bps"}) << context;
        EXPECT_EQ(readText(out), "the old patch") << context;
        // An exact comparison of the whole output, so any extra line, including one from strace,
        // would fail it.
        EXPECT_EQ(readText(outPath),
                  "rq-items: Could not create \"" + out.string() + "\": Operation not permitted.\n")
            << context;
    }
}

// One row per way a write can go wrong, each run on the real executable:
// the command, how the fault is brought about, and what the file and the
// message must say afterwards.
enum class Fault { None, Strace, LockHeld, TruncateAtFirstWrite, StdoutFull };
// How the image is altered before the command runs. The test body turns each value except Plain
// into one edit of the old bytes.
enum class Setup { Plain, CopierHeader, NoInternalHeader, OddSize };
// Which content the file must have afterwards; expectedBytes builds it from the image as it stood
// before the command.
enum class Bytes { Unchanged, New, NamesNewTypesOld, Truncated };

// Describes one run and its outcome. The inject text is read just for Fault::Strace, and the other
// rows leave it empty.
struct FaultRow {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique and hold only letters, digits or underscores.
    const char *label;
    Setup setup;
    Fault fault;
    const char *inject;                 // Strace: "syscall:error=...:when=..."
    std::vector<std::string> arguments; // IMAGE, NAMES, ORIGINAL stand for the fixture's files
    int status;
    Bytes bytes;
    std::uint64_t size;
    std::string message; // how the output ends; IMAGE stands for the image's name

    // GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
    // bytes of the row.
    friend void PrintTo(const FaultRow &row, std::ostream *os) { *os << row.label; }
};

class FaultTable : public CrashConsistency, public ::testing::WithParamInterface<FaultRow> {
protected:
    // Turns the placeholders into this test's temporary paths. It serves both the arguments and
    // the expected messages, so the two name the same file.
    [[nodiscard]] std::string substitute(std::string text) const {
        for (const auto &[word, path] :
             {std::pair{std::string("IMAGE"), imagePath}, std::pair{std::string("NAMES"), namesPath},
              std::pair{std::string("ORIGINAL"), originalPath}})
            for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
                text.replace(at, word.size(), path.string());
        return text;
    }

    [[nodiscard]] std::string commandLine(const FaultRow &row) const {
        std::string command = RQ_ITEMS_PATH;
        for (const auto &argument : row.arguments)
            command += " " + quote(substitute(argument));
        switch (row.fault) {
        case Fault::Strace: {
            // Takes the text before the first colon as the system call:
            // "fallocate:error=ENOSPC:when=1" gives "fallocate". An inject text therefore needs a
            // colon.
            const std::string syscall(row.inject, std::string_view(row.inject).find(':'));
            return "strace -f -qq -o /dev/null -e trace=" + syscall + " -e inject=" + row.inject + " " +
                   command + " >" + quote(outPath) + " 2>&1";
        }
        case Fault::TruncateAtFirstWrite:
            // gdb stops the program at its first write, and another program
            // shortens the file to 1,000,000 bytes right then: after the size
            // check, before the bytes go in.
            return "gdb -q -batch -nx -ex 'set breakpoint pending on' -ex 'break pwrite64' -ex " +
                   quote("run" + command.substr(std::string(RQ_ITEMS_PATH).size()) + " >" + quote(outPath) +
                         " 2>&1") +
                   " -ex " + quote("shell truncate -s 1000000 " + quote(imagePath)) +
                   " -ex delete -ex continue -ex 'quit $_exitcode' " + RQ_ITEMS_PATH + " >/dev/null 2>&1";
        // Writes to /dev/full fail with "no space left", and standard error alone goes to outPath,
        // so the message can still be read.
        case Fault::StdoutFull: return command + " >/dev/full 2>" + quote(outPath);
        case Fault::None:
        case Fault::LockHeld: break;
        }
        return command + " >" + quote(outPath) + " 2>&1";
    }

    // Builds the full expected file, not just the tables. New replaces the whole image by
    // newBytes, which came from an unaltered image, so it suits rows with Setup::Plain.
    [[nodiscard]] std::vector<std::uint8_t> expectedBytes(Bytes bytes,
                                                          const std::vector<std::uint8_t> &before) {
        auto expected = before;
        switch (bytes) {
        case Bytes::Unchanged: break;
        case Bytes::New: expected = newBytes; break;
        case Bytes::NamesNewTypesOld:
            std::copy_n(newBytes.begin() + rom::kNamesOffset, rom::kNamesLength,
                        expected.begin() + rom::kNamesOffset);
            break;
        case Bytes::Truncated:
            // The tables went in, the pointer words past the new end, which
            // filled the gap with zeros.
            expected.assign(newBytes.begin(), newBytes.begin() + 1000000);
            // The names end at 0x0C1CCA, or 793802, and so lie within the first 1,000,000 bytes.
            // Zeros then run up to the type words at 0x3FB512, or 4175122, and the 482 bytes of
            // those words bring the file to 4175604, the minimum image size.
            expected.resize(rom::kPointersOffset, 0);
            expected.insert(expected.end(), newBytes.begin() + rom::kPointersOffset,
                            newBytes.begin() + rom::kMinimumImageSize);
            break;
        }
        return expected;
    }

    // A file of its own, since SetUp has already turned the work file into the new image. The base
    // class is constructed first, so dir can be used here.
    std::filesystem::path imagePath = dir.file("edited.ips");
};

TEST_P(FaultTable, LeavesTheFileAsTheMessageSays) {
    const auto &row = GetParam();
    if (row.fault == Fault::TruncateAtFirstWrite && shell("command -v gdb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gdb is not installed";
    // The setup's edits go into this copy, which is both written to disk and handed to
    // expectedBytes, so that Unchanged means unchanged from the altered image.
    auto before = oldBytes;
    // 512 bytes in front make 4194816, which leaves 512 when divided by 1024; the 100 bytes that
    // OddSize appends make 4194404, which leaves 100.
    if (row.setup == Setup::CopierHeader) before.insert(before.begin(), rom::kCopierHeaderSize, 0x5A);
    if (row.setup == Setup::NoInternalHeader) before[0xFFD5] = 0x7A;
    if (row.setup == Setup::OddSize) before.insert(before.end(), 100, 0x5A);
    SyntheticImage::writeFile(imagePath, before);

    int lock = -1;
    if (row.fault == Fault::LockHeld) {
        // Another program's lock: an open file description lock of this
        // process's own, which conflicts with any other opening of the file.
        lock = ::open(imagePath.c_str(), O_RDWR | O_CLOEXEC);
        // The zeroed fields matter: start 0 with length 0 covers the whole file to its end, and an
        // open file description lock requires l_pid to be 0.
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &range), 0);
    }
    const int status = shell(commandLine(row));
    // Closing the descriptor gives up the lock, so this has to wait until the command has ended.
    if (lock >= 0) ::close(lock);

    EXPECT_EQ(status, row.status);
    const auto bytes = SyntheticImage::readFile(imagePath);
    EXPECT_EQ(bytes.size(), row.size);
    EXPECT_TRUE(bytes == expectedBytes(row.bytes, before)) << "the file's bytes are not as expected";
    const auto output = readText(outPath);
    // Just the end is compared, because a command may print other lines first: the checksum rows
    // start their message at ": wrong.", in the middle of a report line.
    EXPECT_TRUE(output.ends_with(substitute(row.message))) << output;
}

const std::string kReserved = "rq-items: Could not reserve space in \"IMAGE\" for the write: ";
const std::string kWrite = "rq-items: Could not write \"IMAGE\": ";
const std::string kFlush = "rq-items: Could not flush \"IMAGE\" to the disk: ";
// This and kRestored both go with unchanged bytes. They differ in whether a write had already gone
// in and had to be undone.
const std::string kNothing = " Nothing was written; the file is as it was.\n";
const std::string kRestored = " The file was restored and is as it was.\n";
// The counts agree with the ranges in the damage messages: 358 names of 11 bytes fill the 3938
// bytes from 0x0C0D69 to 0x0C1CCA, and 241 words of 2 bytes fill the 482 bytes from 0x3FB512 to
// 0x3FB6F3.
const std::string kChanged = "\"IMAGE\": 358 names and 241 types changed.\n";
const std::vector<std::string> kInsert = {"insert", "IMAGE", "NAMES"};
constexpr std::uint64_t kSize = kImageSize;
constexpr std::uint64_t kHeaderSize = kImageSize + rom::kCopierHeaderSize;

// The when= part decides how far insert gets. A pwrite64 that fails at 1 leaves nothing to undo;
// at 2 the names are already in and are written back; with 2+ the writing back fails as well,
// which leaves new names beside old types. In the same way fsync at 1 spares the flush after the
// restore, and 1+ fails that one too. Without when=, as in the fallocate row with EOPNOTSUPP,
// every such call fails, and insert must still succeed.
INSTANTIATE_TEST_SUITE_P(
    Rows, FaultTable,
    ::testing::Values(
        FaultRow{"ReservationRefused", Setup::Plain, Fault::Strace, "fallocate:error=ENOSPC:when=1", kInsert,
                 1, Bytes::Unchanged, kSize, kReserved + "No space left on device." + kNothing},
        FaultRow{"ReservationOverQuota", Setup::Plain, Fault::Strace, "fallocate:error=EDQUOT:when=2",
                 kInsert, 1, Bytes::Unchanged, kSize, kReserved + "Disk quota exceeded." + kNothing},
        FaultRow{"ReservationUnsupported", Setup::Plain, Fault::Strace, "fallocate:error=EOPNOTSUPP", kInsert,
                 0, Bytes::New, kSize, kChanged},
        FaultRow{"FirstWriteFails", Setup::Plain, Fault::Strace, "pwrite64:error=EIO:when=1", kInsert, 1,
                 Bytes::Unchanged, kSize, kWrite + "Input/output error." + kNothing},
        FaultRow{"SecondWriteFailsAndIsRestored", Setup::Plain, Fault::Strace, "pwrite64:error=ENOSPC:when=2",
                 kInsert, 1, Bytes::Unchanged, kSize, kWrite + "No space left on device." + kRestored},
        FaultRow{"FlushFailsAndIsRestored", Setup::Plain, Fault::Strace, "fsync:error=EIO:when=1", kInsert, 1,
                 Bytes::Unchanged, kSize, kFlush + "Input/output error." + kRestored},
        FaultRow{"RestoreFailsToo", Setup::Plain, Fault::Strace, "pwrite64:error=ENOSPC:when=2+", kInsert, 1,
                 Bytes::NamesNewTypesOld, kSize,
                 kWrite + "No space left on device. Writing the old bytes back failed too (No space left on "
                          "device), so the file is damaged: the names at 0x0C0D69 to 0x0C1CCA hold the new "
                          "bytes; the type words at 0x3FB512 to 0x3FB6F3 hold the old bytes.\n"},
        FaultRow{"RestoresFlushFailsToo", Setup::Plain, Fault::Strace, "fsync:error=EIO:when=1+", kInsert, 1,
                 Bytes::Unchanged, kSize,
                 kFlush + "Input/output error. The old bytes were written back, but flushing them failed too "
                          "(Input/output error), so the file may be damaged: the disk may hold old or new "
                          "bytes in the names at 0x0C0D69 to 0x0C1CCA and the type words at 0x3FB512 to "
                          "0x3FB6F3.\n"},
        FaultRow{"TruncatedDuringTheWrite", Setup::Plain, Fault::TruncateAtFirstWrite, "", kInsert, 1,
                 Bytes::Truncated, rom::kMinimumImageSize,
                 "rq-items: \"IMAGE\" changed its size while it was written: from 4194304 to 4175604 bytes, "
                 "so another program changed it at the same time; check its content.\n"},
        FaultRow{"LockHeldByAnotherProgram", Setup::Plain, Fault::LockHeld, "", kInsert, 1, Bytes::Unchanged,
                 kSize,
                 "rq-items: Could not lock \"IMAGE\" for writing: it is being written by another program.\n"},
        FaultRow{
            "StandardOutputFullAfterTheWrite", Setup::Plain, Fault::StdoutFull, "", kInsert, 1, Bytes::New,
            kSize,
            "rq-items: \"IMAGE\": the image was written; only this summary could not be printed, because "
            "standard output failed.\n"},
        FaultRow{"PatchOutputIsTheEditedImage",
                 Setup::Plain,
                 Fault::None,
                 "",
                 {"patch", "ORIGINAL", "IMAGE", "-o", "IMAGE"},
                 1,
                 Bytes::Unchanged,
                 kSize,
                 "rq-items: the output \"IMAGE\" is the edited image \"IMAGE\" itself, which the patch would "
                 "replace; nothing written.\n"},
        FaultRow{
            "PatchOutputIsTheOriginalImage",
            Setup::Plain,
            Fault::None,
            "",
            {"patch", "IMAGE", "NAMES", "-o", "IMAGE"},
            1,
            Bytes::Unchanged,
            kSize,
            "rq-items: the output \"IMAGE\" is the original image \"IMAGE\" itself, which the patch would "
            "replace; nothing written.\n"},
        FaultRow{
            "FixWithoutHeaderOnACopierImage",
            Setup::CopierHeader,
            Fault::None,
            "",
            {"checksum", "IMAGE", "--fix"},
            1,
            Bytes::Unchanged,
            kHeaderSize,
            ": wrong.\nrq-items: \"IMAGE\" has 4194816 bytes, 512 more than a multiple of 1024, so it has a "
            "copier header, and without --header the fix would write into the game's data; try --header. "
            "Nothing written.\n"},
        FaultRow{"FixWithHeaderOnAPlainImage",
                 Setup::Plain,
                 Fault::None,
                 "",
                 {"checksum", "IMAGE", "--fix", "--header"},
                 1,
                 Bytes::Unchanged,
                 kSize,
                 ": wrong.\nrq-items: \"IMAGE\" has 4194304 bytes, a multiple of 1024, so it has no copier "
                 "header, and --header would write into the game's data; try without --header. Nothing "
                 "written.\n"},
        FaultRow{"FixWhereTheInternalHeaderIsNone",
                 Setup::NoInternalHeader,
                 Fault::None,
                 "",
                 {"checksum", "IMAGE", "--fix"},
                 1,
                 Bytes::Unchanged,
                 kSize,
                 ": wrong.\nrq-items: \"IMAGE\": the internal header at 0x00FFC0 does not look like one (map "
                 "mode 0x7A and ROM size 0x0C, where a 4194304-byte HiROM image has 0x21 or 0x31 and 0x0C), "
                 "and the size leaves it no other place. Nothing written.\n"},
        FaultRow{
            "FixWhereTheSizeFitsNeitherLayout",
            Setup::OddSize,
            Fault::None,
            "",
            {"checksum", "IMAGE", "--fix"},
            1,
            Bytes::Unchanged,
            kSize + 100,
            ": wrong.\nrq-items: \"IMAGE\" has 4194404 bytes, neither a multiple of 1024 nor 512 more than "
            "one, so it is neither a plain image nor one with a copier header; nothing written.\n"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace rq::testing
