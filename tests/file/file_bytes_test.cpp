// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/file_handle.h"
#include "file/whole_file.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using rq::file::FileError;
using rq::file::ReadOnlyFile;
using rq::testing::SyntheticImage;

using Bytes = std::vector<std::uint8_t>;

Bytes allOf(const fs::path &path) {
    // The ReadOnlyFile is a temporary destroyed at the end of this statement, so the copy below
    // reads the result after its file object is gone. A named file would stay open and lose that
    // check.
    const auto bytes = ReadOnlyFile(path).readAll();
    return {bytes.bytes().begin(), bytes.bytes().end()};
}

class ReadAll : public ::testing::TestWithParam<std::size_t> {};

// Mapped or read, the bytes are the file's, and they outlive the open file.
TEST_P(ReadAll, GivesEveryByteOfTheFile) {
    const rq::testing::TempDir dir;
    Bytes content(GetParam());
    // i * 7 alone repeats every 256 bytes; i / 251 shifts it, so byte 0 is 0 but byte 4096 is 16,
    // and a block read from the wrong offset shows.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    SyntheticImage::writeFile(dir.file("file"), content);
    EXPECT_EQ(allOf(dir.file("file")), content);
}

// Empty, one byte, either side of 4096, and 4194304 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadAll, ::testing::Values(0u, 1u, 4095u, 4096u, 4097u, 4u << 20));

// A caller that did not look first: the move into place fails, and the new
// file goes with it.
TEST(WriteNewFile, OverAFolderSaysTheMoveFailedAndLeavesNoTemporaryFile) {
    const rq::testing::TempDir dir;
    const auto out = dir.file("taken");
    fs::create_directory(out);
    try {
        rq::file::writeNewFile(out, Bytes{1, 2, 3});
        // Unlike FAIL, this does not return, so the folder checks below still run.
        ADD_FAILURE() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Rename) << error.what();
        EXPECT_NE(std::string(error.what()).find(out.filename().string()), std::string::npos) << error.what();
    }
    // The one entry is the folder "taken"; a leftover temporary would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_directory(out));
}

TEST(ReadAllOfAShrunkFile, SaysWhereItEnded) {
    const rq::testing::TempDir dir;
    const auto path = dir.file("file");
    SyntheticImage::writeFile(path, Bytes(10000, 1));
    // Must be opened before the cut: opened afterwards, it would be an ordinary 100-byte file with
    // nothing to report.
    const ReadOnlyFile file(path);
    fs::resize_file(path, 100);
    try {
        (void)file.readAll();
        FAIL() << "read past the end of a shrunk file";
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Read);
        EXPECT_NE(std::string(error.what()).find("the file ended at byte 100"), std::string::npos)
            << error.what();
    }
}

} // namespace
