// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// What file/file_handle.h promises, as one table of cases that runs against
// the platform's source: on Linux the POSIX one, in the Windows build under
// Wine the Win32 one. Each row acts on files of its own folder and says
// what it must give: success, or the failed operation and words of the
// message; the files are checked after it either way. Which type offers
// which method the compiler checks, in a table of its own.
#include "file/file_handle.h"
#include "file/path_text.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using rq::file::FileError;
using rq::file::InputStream;
using rq::file::OutputStream;
using rq::file::ReadableFile;
using rq::file::ReadOnlyFile;
using rq::file::ReadWriteFile;
using rq::file::ReplacementFile;
using rq::file::ScratchFile;
using Operation = rq::file::FileError::Operation;
using rq::testing::TempDir;

using Bytes = std::vector<std::uint8_t>;

Bytes pattern(std::size_t length, std::uint8_t seed = 1) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return bytes;
}

void put(const fs::path &path, const Bytes &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::optional<Bytes> contentOf(const fs::path &path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes readBytes(const ReadableFile &file, std::uint64_t offset, std::size_t length) {
    Bytes bytes(length);
    file.readAt(offset, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

// The folder of one row: "a" holds 1000 bytes of a pattern, "folder" is a
// folder, "missing" is not there.
struct Files {
    TempDir dir;
    fs::path a = dir.file("a");
    fs::path folder = dir.file("folder");
    fs::path missing = dir.file("missing");
    Bytes original = pattern(1000);

    Files() {
        put(a, original);
        fs::create_directory(folder);
    }
};

struct ContractCase {
    const char *label;
    std::function<void(Files &)> act;
    std::optional<Operation> failure; // none: the action succeeds
    std::string words;                // in the message, after the quoted path
    std::function<void(const Files &)> after;
};

void PrintTo(const ContractCase &row, std::ostream *out) { *out << row.label; }

// "a" is as it was and nothing else appeared in the folder.
void untouched(const Files &files) {
    EXPECT_EQ(contentOf(files.a), files.original);
    EXPECT_FALSE(fs::exists(files.missing));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(files.dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2u) << "a file was left behind";
}

const ContractCase kCases[] = {
    // Open kinds.
    {"readOnlyReadsTheFile",
     [](Files &f) {
         const ReadOnlyFile file(f.a);
         EXPECT_EQ(file.size(), 1000u);
         EXPECT_EQ(readBytes(file, 0, 1000), f.original);
     },
     std::nullopt, "", untouched},
    {"readOnlyOfAMissingFile", [](Files &f) { ReadOnlyFile{f.missing}; }, Operation::Open, "", untouched},
    {"readWriteNeverCreates", [](Files &f) { ReadWriteFile{f.missing}; }, Operation::Open, "", untouched},
    {"aFolderIsNoImage", [](Files &f) { ReadOnlyFile{f.folder}; }, Operation::NotRegular, "", untouched},
    {"aFolderIsNoStream", [](Files &f) { InputStream{f.folder}; }, Operation::NotRegular, "", untouched},
    {"aFolderIsNoReplacement",
     [](Files &f) {
         ReplacementFile file(f.folder);
         file.writeAt(0, std::as_bytes(std::span(f.original)));
         file.commit();
     },
     Operation::Rename, "", untouched},
    // An output stream is written through; a file is replaced, never written over.
    {"anOutputStreamIsNoFile", [](Files &f) { OutputStream{f.a}; }, Operation::NotRegular, "", untouched},
    // Transfers: whole runs at any offset, and a read past the end refused.
    {"writeAtAnOffsetChangesOnlyThoseBytes",
     [](Files &f) {
         ReadWriteFile file(f.a);
         const Bytes run = pattern(100, 99);
         file.writeAt(500, std::as_bytes(std::span(run)));
         EXPECT_EQ(readBytes(file, 500, 100), run);
         file.flushAndClose();
     },
     std::nullopt, "",
     [](const Files &f) {
         auto expected = f.original;
         const Bytes run = pattern(100, 99);
         std::copy(run.begin(), run.end(), expected.begin() + 500);
         EXPECT_EQ(contentOf(f.a), expected);
     }},
    {"readPastTheEnd", [](Files &f) { (void)readBytes(ReadOnlyFile(f.a), 990, 20); }, Operation::Read, "",
     untouched},
    {"readAllGivesTheFile",
     [](Files &f) {
         const auto bytes = ReadOnlyFile(f.a).readAll();
         EXPECT_EQ(Bytes(bytes.bytes().begin(), bytes.bytes().end()), f.original);
     },
     std::nullopt, "", untouched},
    // The lock belongs to the open file: a second opening is refused.
    {"secondLockIsRefused",
     [](Files &f) {
         ReadWriteFile first(f.a);
         if (!first.lockForWriting()) GTEST_SKIP() << "no locks on this file system";
         ReadWriteFile second(f.a);
         second.lockForWriting();
     },
     Operation::Lock, "it is being written by another program", untouched},
    {"lockEndsWithTheFile",
     [](Files &f) {
         {
             ReadWriteFile first(f.a);
             if (!first.lockForWriting()) GTEST_SKIP() << "no locks on this file system";
         }
         ReadWriteFile second(f.a);
         EXPECT_TRUE(second.lockForWriting());
     },
     std::nullopt, "", untouched},
    // Reserving changes neither the size nor a byte.
    {"reserveKeepsSizeAndBytes",
     [](Files &f) {
         ReadWriteFile file(f.a);
         (void)file.reserve(0, 1000);
         EXPECT_EQ(file.currentSize(), 1000u);
         file.close();
     },
     std::nullopt, "", untouched},
    // A closed file is gone from the object: a write through it fails and
    // never reaches the file opened after it (on the same descriptor, most likely).
    {"aClosedFileReachesNoOtherFile",
     [](Files &f) {
         ReadWriteFile first(f.a);
         first.close();
         const ReadWriteFile second(f.a);
         const Bytes run = pattern(100, 99);
         first.writeAt(0, std::as_bytes(std::span(run)));
     },
     Operation::Write, "", untouched},
    // A replacement is there whole at its commit, or not at all.
    {"replacementUncommittedLeavesNothing",
     [](Files &f) {
         ReplacementFile file(f.missing);
         file.writeAt(0, std::as_bytes(std::span(f.original)));
     },
     std::nullopt, "", untouched},
    {"replacementMakesANewFile",
     [](Files &f) {
         ReplacementFile file(f.missing);
         const Bytes bytes = pattern(300, 7);
         file.writeAt(0, std::as_bytes(std::span(bytes)));
         EXPECT_FALSE(fs::exists(f.missing)) << "the name is taken before the commit";
         file.commit();
     },
     std::nullopt, "", [](const Files &f) { EXPECT_EQ(contentOf(f.missing), pattern(300, 7)); }},
    {"replacementTakesThePlaceOfAnOldFile",
     [](Files &f) {
         ReplacementFile file(f.a);
         const Bytes bytes = pattern(10, 3);
         file.writeAt(0, std::as_bytes(std::span(bytes)));
         EXPECT_EQ(contentOf(f.a), f.original) << "the old file changed before the commit";
         file.commit();
     },
     std::nullopt, "",
     [](const Files &f) {
         EXPECT_EQ(contentOf(f.a), pattern(10, 3));
         EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 2);
     }},
    // Streams and the size limit: read whole, or refused past the limit.
    {"streamOfAFileReadsToItsEnd",
     [](Files &f) {
         InputStream file(f.a);
         EXPECT_EQ(file.readToEnd(1000), f.original);
     },
     std::nullopt, "", untouched},
    {"streamOverItsLimit", [](Files &f) { (void)InputStream(f.a).readToEnd(999); }, Operation::Read,
     "more than the 999", untouched},
    {"requireAtMost", [](Files &f) { ReadOnlyFile(f.a).requireAtMost(999); }, Operation::Read,
     "it has 1000 bytes, more than the 999", untouched},
    {"requireSize", [](Files &f) { ReadOnlyFile(f.a).requireSize(1001); }, Operation::Size,
     "it has 1000 bytes, and at least 1001 are needed", untouched},
    // A scratch file is read and written like any other.
    {"scratchHoldsWhatWasWritten",
     [](Files &) {
         ScratchFile file;
         const Bytes bytes = pattern(64);
         file.writeAt(0, std::as_bytes(std::span(bytes)));
         EXPECT_EQ(file.currentSize(), 64u);
         EXPECT_EQ(readBytes(file, 0, 64), bytes);
     },
     std::nullopt, "", untouched},
};

class FileContract : public ::testing::TestWithParam<ContractCase> {};

TEST_P(FileContract, KeepsItsPromise) {
    const auto &row = GetParam();
    Files files;
    std::optional<FileError> error;
    try {
        row.act(files);
    } catch (const FileError &e) {
        error = e;
    }
    if (::testing::Test::IsSkipped()) return;
    if (!row.failure) {
        EXPECT_FALSE(error) << error->what();
    } else {
        ASSERT_TRUE(error) << "no FileError";
        EXPECT_EQ(error->operation(), *row.failure) << error->what();
        const std::string message = error->what();
        EXPECT_EQ(message.back(), '.') << message;
        EXPECT_NE(message.find(row.words), std::string::npos) << message;
    }
    row.after(files);
}

INSTANTIATE_TEST_SUITE_P(Table, FileContract, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.label); });

// What each type offers, checked by the compiler, one row a type: a type
// that only reads has no way to write, only the replacement is committed,
// only the in-place file is locked and reserved, a stream is read or written
// in order only, and the type they share offers none of it.
using Offers = std::array<bool, 7>;
template <typename File> constexpr Offers offered() {
    using Opened = File &;
    const std::span<std::byte> buffer;
    const std::span<const std::byte> data;
    const bool readAt = requires(const File &file) { file.readAt(0, buffer); };
    const bool writeAt = requires(Opened file) { file.writeAt(0, data); };
    const bool lock = requires(Opened file) { file.lockForWriting(), file.reserve(0, 1); };
    const bool commit = requires(Opened file) { file.commit(); };
    const bool readToEnd = requires(Opened file) { file.readToEnd(1); };
    const bool write = requires(Opened file) { file.write(data); };
    const bool close = requires(Opened file) { file.close(); };
    return {readAt, writeAt, lock, commit, readToEnd, write, close};
}

// Columns: readAt, writeAt, lockForWriting and reserve, commit, readToEnd, write, close.
static_assert(offered<ReadOnlyFile>() == Offers{true, false, false, false, false, false, false});
static_assert(offered<ReadWriteFile>() == Offers{true, true, true, false, false, false, true});
static_assert(offered<ScratchFile>() == Offers{true, true, false, false, false, false, false});
static_assert(offered<ReplacementFile>() == Offers{false, true, false, true, false, false, false});
static_assert(offered<InputStream>() == Offers{false, false, false, false, true, false, true});
static_assert(offered<OutputStream>() == Offers{false, false, false, false, false, true, true});
static_assert(offered<rq::file::OpenFile>() == Offers{});

} // namespace
