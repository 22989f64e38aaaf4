// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// InputStream: what a command reads whole, a regular file or a stream, with
// its limit (named pipes on Windows: tests/windows); and the scratch file
// that a library opens by name.
#include "file/file_handle.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using rq::file::FileError;
using rq::file::InputStream;
using rq::file::ScratchFile;
using rq::testing::SyntheticImage;

constexpr std::uint64_t kLimit = 200000;

enum class Source { File, Folder, NullDevice, Fifo };

struct StreamCase {
    const char *label;
    Source source;
    std::size_t length; // the bytes in the file, or the bytes the writer offers
    std::optional<FileError::Operation> failure;
    std::string detail = {}; // after the path in the message
};

void PrintTo(const StreamCase &row, std::ostream *out) { *out << row.label; }

std::vector<std::uint8_t> pattern(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}

class ReadToEnd : public ::testing::TestWithParam<StreamCase> {
protected:
    void TearDown() override {
        if (writer.joinable()) writer.join();
    }

    fs::path prepare(const StreamCase &row) {
        const fs::path file = dir.file("input.txt");
        switch (row.source) {
        case Source::File: SyntheticImage::writeFile(file, pattern(row.length)); return file;
        case Source::Folder: fs::create_directory(file); return file;
#ifdef _WIN32
        case Source::NullDevice: return L"\\\\.\\NUL";
        case Source::Fifo: break;
#else
        case Source::NullDevice: return "/dev/null";
        case Source::Fifo:
            // The writer starts after the reader has begun to wait for it, and
            // goes on for as long as the reader reads.
            ::signal(SIGPIPE, SIG_IGN);
            EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
            writer = std::thread([file, bytes = pattern(row.length)] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
                for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
                    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
                    if (put <= 0) break; // the reader has had enough
                    done += static_cast<std::size_t>(put);
                }
                if (fd >= 0) ::close(fd);
            });
            return file;
#endif
        }
        return {};
    }

    rq::testing::TempDir dir;
    std::thread writer;
};

TEST_P(ReadToEnd, GivesTheWholeInputOrSaysWhyNot) {
    const StreamCase &row = GetParam();
    const fs::path file = prepare(row);
    if (file.empty()) GTEST_SKIP() << "no FIFOs here";
    try {
        InputStream input(file);
        const auto bytes = input.readToEnd(kLimit);
        EXPECT_FALSE(row.failure) << "read " << bytes.size() << " bytes";
        EXPECT_TRUE(bytes == pattern(row.source == Source::NullDevice ? 0 : row.length));
    } catch (const FileError &error) {
        ASSERT_TRUE(row.failure) << error.what();
        EXPECT_EQ(error.operation(), *row.failure);
        const std::string start = row.failure == FileError::Operation::Read ? "Could not read \"" : "\"";
        EXPECT_EQ(std::string(error.what()), start + file.string() + "\"" + row.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ReadToEnd,
    ::testing::Values(StreamCase{"EmptyFile", Source::File, 0, std::nullopt},
                      StreamCase{"FileAtTheLimit", Source::File, kLimit, std::nullopt},
                      StreamCase{"FileOverTheLimit", Source::File, kLimit + 1, FileError::Operation::Read,
                                 ": it has 200001 bytes, more than the 200000 this command reads."},
                      StreamCase{"Folder", Source::Folder, 0, FileError::Operation::NotRegular,
                                 " is not a regular file: it is a folder."},
                      StreamCase{"NullDevice", Source::NullDevice, 0, std::nullopt},
                      StreamCase{"FifoAtTheLimitInManyReads", Source::Fifo, kLimit, std::nullopt},
                      StreamCase{"FifoOverTheLimit", Source::Fifo, 3 * kLimit, FileError::Operation::Read,
                                 ": it holds more than the 200000 bytes this command reads."}),
    [](const auto &info) { return std::string(info.param.label); });

// What the handle writes, the C library reads by the scratch file's name,
// and what it writes there, the handle reads; closed, the file is gone.
TEST(ScratchFile, IsOneFileUnderBothNames) {
    fs::path where;
    {
        ScratchFile scratch;
        where = scratch.path();
        EXPECT_EQ(scratch.currentSize(), 0u);
        const auto bytes = pattern(70000);
        scratch.writeAt(0, std::as_bytes(std::span(bytes)));

        std::FILE *library = std::fopen(scratch.libraryName().c_str(), "rb");
        ASSERT_NE(library, nullptr) << scratch.libraryName();
        std::vector<std::uint8_t> seen(bytes.size() + 1);
        seen.resize(std::fread(seen.data(), 1, seen.size(), library));
        std::fclose(library);
        EXPECT_TRUE(seen == bytes);

        library = std::fopen(scratch.libraryName().c_str(), "wb");
        ASSERT_NE(library, nullptr) << scratch.libraryName();
        EXPECT_EQ(std::fwrite("msgid", 1, 5, library), 5u);
        std::fclose(library);
        std::vector<std::byte> back(static_cast<std::size_t>(scratch.currentSize()));
        scratch.readAt(0, back);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(back.data()), back.size()), "msgid");
    }
    EXPECT_FALSE(fs::exists(where)) << where;
}

} // namespace
