// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using rq::file::FileError;
using rq::rom::ItemTable;
using rq::testing::differences;
using rq::testing::SyntheticImage;

// Checks how the name and type tables are read from an image file and written back, using
// generated images in a temporary folder. makeImage() saves an image at the fixture's path and
// returns the copy in memory, which serves as the expected content. The usual course is
// readTables, decodeTypes, an edit, encodeTypes and writeTables, after which the file is compared
// byte by byte with that copy. The remaining tests provoke bad words, short, replaced, missing,
// special or unreadable files, and check the error's kind and, in several cases, that nothing
// changed on disk.
class ImageFileTest : public ::testing::Test {
protected:
    rq::testing::TempDir dir;
    // Must stay below dir: members are initialised in order of declaration, and this one calls
    // dir.file().
    fs::path path = dir.file("image.smc");

    // Changes made to the returned image stay in memory until it is saved again.
    SyntheticImage makeImage(rq::testing::ImageOptions options = {}) {
        SyntheticImage image(options);
        image.save(path);
        return image;
    }
};

TEST_F(ImageFileTest, ReadsBothTables) {
    SyntheticImage image = makeImage();
    ItemTable table = rq::rom::readTables(path);
    // Names and type words have separate counts: there are more named items than items with a
    // type, so each table needs its own loop.
    for (std::size_t i = 0; i < rq::rom::kItemCount; ++i)
        ASSERT_EQ(table.ItemNames[i], image.name(i)) << "item " << i;
    for (std::size_t i = 0; i < rq::rom::kTypedItemCount; ++i)
        ASSERT_EQ(static_cast<std::uint16_t>(table.ItemTypePointers[i]), image.word(i)) << "item " << i;
}

TEST_F(ImageFileTest, SaveStraightAfterReadLeavesTheFileIdentical) {
    // The extra 12345 bytes lie beyond the tables and are compared too, so the write may neither
    // cut the file nor touch its tail.
    const SyntheticImage image = makeImage({.size = rq::testing::kImageSize + 12345, .seed = 7});
    ItemTable table = rq::rom::readTables(path);
    // Decoding and encoding without an edit must give back exactly the same words, or a plain save
    // would alter the image.
    rq::rom::decodeTypes(table);
    rq::rom::encodeTypes(table);
    rq::rom::writeTables(path, table);
    EXPECT_EQ(SyntheticImage::readFile(path), image.bytes());
}

TEST_F(ImageFileTest, TypeChangeOfItem5TouchesOnlyItsWord) {
    SyntheticImage image = makeImage();
    // Gives item 5 a known starting type. The file already holds the image as first generated, so
    // it has to be saved again before the read.
    image.setType(5, 0);
    image.save(path);
    ItemTable table = rq::rom::readTables(path);
    rq::rom::decodeTypes(table);
    table.ItemTypes[5] = 3;
    rq::rom::encodeTypes(table);
    rq::rom::writeTables(path, table);

    const auto after = SyntheticImage::readFile(path);
    // Words take two bytes each from 0x3FB512, so item 5 is at 0x3FB512 + 2 * 5 = 0x3FB51C. Both
    // bytes are listed because the words for types 0 and 3 differ in both.
    EXPECT_EQ(differences(image.bytes(), after), (std::vector<std::size_t>{0x3FB51C, 0x3FB51D}));
    // The low byte comes first: 0x09 then 0xB5 is the word 0xB509.
    EXPECT_EQ(after[0x3FB51C], 0x09);
    EXPECT_EQ(after[0x3FB51D], 0xB5);
}

TEST_F(ImageFileTest, NameEditOfItem300TouchesOnlyItsElevenBytes) {
    const SyntheticImage image = makeImage({.seed = 3});
    ItemTable table = rq::rom::readTables(path);
    rq::rom::decodeTypes(table);
    for (auto &code : table.ItemNames[300])
        code = static_cast<std::uint8_t>(~code);
    rq::rom::encodeTypes(table);
    rq::rom::writeTables(path, table);

    std::vector<std::size_t> expected;
    for (std::size_t k = 0; k < 11; ++k)
        expected.push_back(rq::rom::kNamesOffset + 300 * 11 + k);
    EXPECT_EQ(differences(image.bytes(), SyntheticImage::readFile(path)), expected);
}

TEST_F(ImageFileTest, LargerFileKeepsItsLengthAndEveryOtherByte) {
    const SyntheticImage image = makeImage({.size = 6 * 1024 * 1024 + 3, .seed = 11});
    ItemTable table = rq::rom::readTables(path);
    table.ItemNames.fill(rq::text::Name{});
    // encodeTypes() is left out on purpose of the data: writeTables() stores the pointer words as
    // they stand, and decodeTypes() would reject zeros.
    table.ItemTypePointers.fill(0);
    rq::rom::writeTables(path, table);

    const auto after = SyntheticImage::readFile(path);
    // Has to stop the test on failure, since the loop below indexes the original with the new
    // file's length.
    ASSERT_EQ(after.size(), image.bytes().size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool inNames = i >= rq::rom::kNamesOffset && i < rq::rom::kNamesOffset + rq::rom::kNamesLength;
        const bool inPointers =
            i >= rq::rom::kPointersOffset && i < rq::rom::kPointersOffset + rq::rom::kPointersLength;
        // Inside the two tables each byte must now be zero; everywhere else it must be the
        // original one.
        ASSERT_EQ(after[i], (inNames || inPointers) ? 0 : image.bytes()[i]) << "offset " << i;
    }
}

TEST_F(ImageFileTest, CopierHeaderShiftsBothTables) {
    // The option moves the tables in the generated image by 512 bytes, and the read has to be
    // given the same shift.
    SyntheticImage image = makeImage({.size = rq::testing::kImageSize + 512, .shift = 512});
    const ItemTable table = rq::rom::readTables(path, {.shift = 512});
    EXPECT_EQ(table.ItemNames[0], image.name(0));
    // Item 240 is the last typed one, so together with name 0 this covers the first and last
    // entries of the shifted layout.
    EXPECT_EQ(static_cast<std::uint16_t>(table.ItemTypePointers[240]), image.word(240));
}

// Bad pointer words: caught at the item that holds them, in a file that ends
// right after the pointer table, so nothing beyond it can have been read.
class BadWordTest : public ImageFileTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BadWordTest, IsAFatalDataErrorAtThatItem) {
    SyntheticImage image = makeImage({.size = rq::rom::kMinimumImageSize});
    image.setWord(GetParam(), 0x0000);
    image.save(path);
    // Reading succeeds with a bad word in the table; only decoding judges the words.
    ItemTable table = rq::rom::readTables(path);
    EXPECT_THROW(rq::rom::decodeTypes(table), rq::rom::FatalDataError);
    // Runs on the same table after the throw and must find the one bad word, so the failed decode
    // has left it in place.
    const auto bad = rq::rom::findBadPointerWords(table);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].item, GetParam());
    EXPECT_EQ(bad[0].word, 0);
}

// The table has 241 words, so these are its two ends. The word of item 240 occupies the last two
// bytes of the minimum-size file.
INSTANTIATE_TEST_SUITE_P(FirstAndLast, BadWordTest, ::testing::Values(0u, 240u));

// Files too short to hold both tables are refused with both sizes named, and
// the caller's table is left as it was.
class ShortFileTest : public ImageFileTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(ShortFileTest, IsRefusedWithItsSize) {
    makeImage({.size = GetParam()});
    ItemTable table;
    // A recognisable value makes the table differ from a default one, so a read that cleared it
    // before failing would be noticed.
    table.ItemNames[0].fill(0x42);
    const ItemTable before = table;
    try {
        table = rq::rom::readTables(path);
        // FAIL() records the failure and returns, so a read that wrongly succeeds cannot slip past
        // the checks in the handler.
        FAIL() << "read of a " << GetParam() << "-byte file succeeded";
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Size);
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(GetParam()) + " bytes"), std::string::npos) << message;
        // The size needed, 4175604, is 0x3FB6F4: the end of the pointer table, which lies after
        // the names.
        EXPECT_NE(message.find("4175604"), std::string::npos) << message;
    }
    EXPECT_EQ(table, before);
}

// An empty file, one a byte short of the names' end, one that ends exactly there without any
// pointers, and one a byte short of the whole.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortFileTest,
                         ::testing::Values(0u, 0xC1CCAu, 0xC1CCBu, rq::rom::kMinimumImageSize - 1));

TEST_F(ImageFileTest, WriteRefusesAFileThatShrankAndLeavesIt) {
    makeImage();
    const ItemTable table = rq::rom::readTables(path);
    // Cuts off just the last pointer word after the read. The names would still fit, so the write
    // must check the size before it stores anything.
    fs::resize_file(path, rq::rom::kMinimumImageSize - 2);
    const auto before = SyntheticImage::readFile(path);
    try {
        rq::rom::writeTables(path, table);
        FAIL() << "write into a shrunk file succeeded";
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Size);
    }
    EXPECT_EQ(SyntheticImage::readFile(path), before);
}

// Another program renames a file over the image between its read and the
// write: nothing goes into the old file, which has lost its name, and the
// message says the image was replaced.
TEST_F(ImageFileTest, WriteRefusesAnImageThatAnotherFileReplacedAndLeavesBoth) {
    const SyntheticImage image = makeImage();
    // Another seed gives other bytes, so the final comparison can tell the two files apart.
    const SyntheticImage other({.seed = 9});
    const fs::path newcomer = dir.file("newcomer.smc");
    other.save(newcomer);
    // The writer is created before the rename and used after it, which places the replacement
    // between its read and its write.
    rq::rom::TableWriter writer(path);
    ItemTable table = writer.onDisk();
    table.ItemNames[0].fill(0x20);
    std::error_code renamed;
    // The overload with an error code does not throw, so a system that refuses to rename over an
    // open file leads to a skip and not a failure.
    fs::rename(newcomer, path, renamed);
    if (renamed) GTEST_SKIP() << "the system keeps an open file's name: " << renamed.message();
    try {
        writer.write(table);
        FAIL() << "the tables went into a file that no longer has the image's name";
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Replaced);
        const std::string message = error.what();
        EXPECT_NE(message.find("\"" + path.string() + "\" was replaced by another file"), std::string::npos)
            << message;
        EXPECT_NE(message.find("nothing was written and neither file was changed"), std::string::npos)
            << message;
    }
    // The path now names the newcomer, which must not have received the edited tables.
    EXPECT_EQ(SyntheticImage::readFile(path), other.bytes());
}

TEST_F(ImageFileTest, WriteNeverCreatesAFile) {
    const fs::path missing = dir.file("missing.smc");
    try {
        rq::rom::writeTables(missing, ItemTable{});
        FAIL() << "write created or found a missing file";
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Open);
        // Comparing with std::errc keeps the check independent of the platform's own error
        // numbers.
        EXPECT_EQ(error.reason(), std::errc::no_such_file_or_directory);
        const std::string message = error.what();
        EXPECT_NE(message.find("Could not open \"" + missing.string() + "\""), std::string::npos) << message;
#ifndef _WIN32 // the system's sentence; tests/windows checks the Windows one
        EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
#endif
    }
    // A write that created the file and then failed would still pass the checks above; this one
    // catches it.
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ImageFileTest, ReadOfAMissingFileNamesPathAndReason) {
    // No image is made here, so the path in the fresh temporary folder names nothing.
    try {
        (void)rq::rom::readTables(path);
        FAIL();
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Open);
#ifndef _WIN32
        EXPECT_EQ(std::string(error.what()),
                  "Could not open \"" + path.string() + "\": No such file or directory.");
#endif
    }
}

#ifndef _WIN32 // POSIX kinds of file and permissions; tests/windows has the Windows ones
// Anything but a regular file is refused at once, by the read and the write,
// without waiting for a writer on a pipe.
enum class Special { Folder, Fifo, Device };

class SpecialFileTest : public ImageFileTest, public ::testing::WithParamInterface<Special> {
protected:
    // Creates the object where needed and returns its path. The pipe has no writer, so an ordinary
    // blocking open for reading would wait on it, and /dev/zero never reaches an end.
    fs::path special() {
        switch (GetParam()) {
        case Special::Folder: fs::create_directory(dir.file("folder.smc")); return dir.file("folder.smc");
        case Special::Fifo: ::mkfifo(dir.file("pipe.smc").c_str(), 0600); return dir.file("pipe.smc");
        case Special::Device: return "/dev/zero";
        }
        return {};
    }
};

TEST_P(SpecialFileTest, IsRefusedWithoutBlocking) {
    const fs::path target = special();
    // Runs the operation on a thread of its own so that the test can notice a block, and turns the
    // FileError into a plain value that the future carries back.
    auto attempt = [&](auto operation) {
        auto done = std::async(std::launch::async, [&] {
            try {
                operation();
            } catch (const FileError &error) {
                return error.operation();
            }
            return FileError::Operation::Open; // not refused: wrong
        });
        // Five seconds is a bound for detecting a block, not an expected duration. As this sits in
        // a lambda, a failed ASSERT leaves only the lambda.
        ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready)
            << "blocked on " << target;
        EXPECT_EQ(done.get(), FileError::Operation::NotRegular);
    };
    attempt([&] { (void)rq::rom::readTables(target); });
    attempt([&] { rq::rom::writeTables(target, ItemTable{}); });
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest,
                         ::testing::Values(Special::Folder, Special::Fifo, Special::Device),
                         [](const auto &info) {
                             // These names replace the default numeric suffixes; GoogleTest
                             // accepts only letters, digits and underscores in them.
                             switch (info.param) {
                             case Special::Folder: return "Folder";
                             case Special::Fifo: return "Fifo";
                             case Special::Device: return "Device";
                             }
                             return "";
                         });

// Permission errors. As root the kernel lets every open through, so the
// attempt runs in a child that has dropped to the unprivileged "nobody".
TEST_F(ImageFileTest, PermissionDeniedIsReportedForReadAndWrite) {
    makeImage({.size = rq::rom::kMinimumImageSize});
    fs::permissions(path, fs::perms::none);
    const auto before = SyntheticImage::readFile(path);

    // Returns the child's exit code: 0 for the expected refusal, 1 for a different FileError, 2 if
    // the operation succeeded, 3 if privileges could not be dropped, and -1 if the child did not
    // exit normally. The child leaves through _exit(), which runs no destructors or exit handlers,
    // so it cannot tear down the fixture it shares with the parent or report results of its own.
    auto refusedWithoutPrivileges = [&](bool write) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid() the process no longer has the right to
            // change it. A process that is not root skips this and is already subject to the
            // file's permissions.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            // The temporary folder is root's own: let the child reach the file.
            try {
                if (write)
                    rq::rom::writeTables(path, ItemTable{});
                else
                    (void)rq::rom::readTables(path);
            } catch (const FileError &error) {
                ::_exit(error.operation() == FileError::Operation::Open &&
                                error.reason() == std::errc::permission_denied
                            ? 0
                            : 1);
            }
            ::_exit(2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The exit code is meaningful only if the child ended by itself; one killed by a signal
        // gives -1, which matches no expected result.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Has to come before the first child starts: a closed folder would also give
    // permission_denied, and the file's own permissions would go untested.
    fs::permissions(dir.path(), fs::perms::all); // let "nobody" into the folder
    const int readResult = refusedWithoutPrivileges(false);
    // Code 3 is decided before the file is touched and does not depend on the operation, so the
    // write would end the same way and need not be tried.
    if (readResult == 3) GTEST_SKIP() << "running as root and cannot drop to an unprivileged user here";
    EXPECT_EQ(readResult, 0);
    EXPECT_EQ(refusedWithoutPrivileges(true), 0);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SyntheticImage::readFile(path), before);
}
#endif

} // namespace
