// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "tests/support/synthetic_image.h"

#include "cli_runner.h"
#include "edited_image_pair.h"
#include "file/whole_file.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "rom/snes_header.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "rq_version.h"

namespace rq::testing {
namespace {

// Runs the command-line tool through runCli and checks its exit status, its messages and the files
// it leaves. The file tests start from the pair of images that EditedImagePair saves in a
// temporary folder, and some overwrite one of the two on disk to get another size or content.
// Patches are applied back with the library's own functions, so the bytes are compared and not
// just the report. ChecksumCommand puts a table of header sizes on top of the same fixture. The
// usage and help tests need no image, since they end at the arguments or at a file that is not
// there.
class FileCommands : public EditedImagePair {
protected:
    // Lists bare names, so a whole-list comparison also catches a temporary file that a command
    // left behind.
    [[nodiscard]] std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // The iterator gives entries in no set order. Sorting is by character code, so capitals
        // come first: "OUT.IPS" stands before "edited.smc".
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The extension picks the format whatever its case: "OUT.IPS" has to come out as something
// applyIps can read.
TEST_F(FileCommands, PatchWritesAPatchThatTurnsTheOriginalIntoTheEdited) {
    for (const std::string name : {"out.bps", "OUT.IPS"}) {
        const auto out = dir.file(name);
        const auto run = runCli({"patch", originalPath.string(), editedPath.string(), "-o", out.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto patch = SyntheticImage::readFile(out);
        const auto applied = name == "out.bps" ? patch::applyBps(patch, original.bytes())
                                               : patch::applyIps(patch, original.bytes());
        // The byte vector is one alternative of the result. It is asserted first because std::get
        // on another alternative would throw and hide which format failed.
        ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(applied)) << name;
        EXPECT_EQ(std::get<std::vector<std::uint8_t>>(applied), edited.bytes()) << name;
        // One name of 11 cells and one type differ, so a patch that carries just the differences
        // stays far below 100 bytes. A patch that copied unchanged stretches would still apply
        // correctly but fail here.
        EXPECT_LT(patch.size(), 100u) << name;
    }
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"OUT.IPS", "edited.smc", "original.smc", "out.bps"}));
}

// IPS records write past the source's end, and the size after the end
// marker cuts a longer one: both formats turn images of other sizes into
// each other. Beyond IPS's 24-bit offsets it is refused, and no file is left.
TEST_F(FileCommands, PatchesTurnImagesOfOtherSizesIntoEachOtherAndIpsRefusesBeyondItsReach) {
    auto longer = edited.bytes();
    // 70000 is more than the 65535 bytes that the 16-bit length of one IPS record can hold, so the
    // added part needs more than one record.
    longer.resize(longer.size() + 70000, 0);
    auto shorter = edited.bytes();
    shorter.resize(shorter.size() - 70000);
    for (const auto &bytes : {longer, shorter}) {
        // This replaces the edited image on disk only. The member `edited` keeps its old size, so
        // the results below are compared with `bytes`.
        SyntheticImage::writeFile(editedPath, bytes);
        for (const char *name : {"x.ips", "x.bps"}) {
            const auto out = dir.file(name);
            const auto run =
                runCli({"patch", originalPath.string(), editedPath.string(), "-o", out.string()});
            ASSERT_EQ(run.status, 0) << name << run.err;
            const auto patch = SyntheticImage::readFile(out);
            // The name is a plain character pointer here. Without the std::string the comparison
            // would be of addresses, not of text.
            const auto applied = std::string(name) == "x.bps" ? patch::applyBps(patch, original.bytes())
                                                              : patch::applyIps(patch, original.bytes());
            ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(applied)) << name;
            EXPECT_TRUE(std::get<std::vector<std::uint8_t>>(applied) == bytes) << name << " " << bytes.size();
        }
    }
    // Both patches go before the refused run, so the listing at the end shows whether that run
    // left an x.ips of its own.
    std::filesystem::remove(dir.file("x.ips"));
    std::filesystem::remove(dir.file("x.bps"));
    // One byte above the limit, the smallest size that has to be refused.
    longer.resize(patch::kIpsMaxFileSize + 1);
    SyntheticImage::writeFile(editedPath, longer);
    const auto run =
        runCli({"patch", originalPath.string(), editedPath.string(), "-o", dir.file("x.ips").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("16 MiB"), std::string::npos) << run.err;
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"edited.smc", "original.smc"}));
}

// The check runs while the new file is written: what it throws leaves the
// old file as it was and no other file behind; once it returns, the file
// takes its place.
TEST_F(FileCommands, NewFileTakesItsPlaceOnlyOnceTheCheckReturns) {
    const auto out = dir.file("out.bin");
    // Three bytes as the old content cannot be mistaken for any part of the new one, which is
    // 100000 sevens.
    SyntheticImage::writeFile(out, {1, 2, 3});
    const std::vector<std::uint8_t> bytes(100000, 7);
    // The exception has to reach the caller unchanged in type; writeNewFile may clean up but not
    // swallow it.
    EXPECT_THROW(file::writeNewFile(out, bytes, [] { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    EXPECT_EQ(SyntheticImage::readFile(out), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"edited.smc", "original.smc", "out.bin"}));
    // The flag shows that the check was really called. Without it, a version that skipped the
    // check would pass the lines below.
    bool checked = false;
    file::writeNewFile(out, bytes, [&] { checked = true; });
    EXPECT_TRUE(checked);
    EXPECT_EQ(SyntheticImage::readFile(out), bytes);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"edited.smc", "original.smc", "out.bin"}));
}

// Status 1 stands for a command that was understood but could not be carried out. Wrong arguments
// give 2, as the table of usage cases shows.
TEST_F(FileCommands, PatchIntoAMissingFolderFailsNamingIt) {
    const auto out = dir.file("missing") / "x.bps";
    const auto run = runCli({"patch", originalPath.string(), editedPath.string(), "-o", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(dir.file("missing").string()), std::string::npos) << run.err;
}

#ifndef _WIN32 // POSIX reason texts, modes and links; tests/windows has the Windows cases
TEST_F(FileCommands, PatchOverAFolderIsRefusedAndLeavesNoTemporaryFile) {
    const auto out = dir.file("taken.bps");
    // The folder has a .bps name, so the command gets past the check of the extension and fails on
    // the folder itself.
    std::filesystem::create_directory(out);
    const auto run = runCli({"patch", originalPath.string(), editedPath.string(), "-o", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "rq-items: the output \"" + out.string() + "\" is a folder; nothing written.\n");
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"edited.smc", "original.smc", "taken.bps"}));
}

// Replacing the output by a rename onto the link's own name would turn the link into a regular
// file and leave real.bps with "old". The test therefore looks at the link, the mode and the
// target's content separately.
TEST_F(FileCommands, PatchKeepsTheOutputsModeAndWritesThroughALink) {
    const auto target = dir.file("real.bps");
    const auto link = dir.file("link.bps");
    writeText(target, "old");
    // Mode 0640. Under the common umask of 022 a newly created file gets 0644, so a replaced file
    // that did not take over the old mode would show.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    // The link's target is relative and so is resolved from the folder of the link, not from the
    // working directory of the test.
    std::filesystem::create_symlink("real.bps", link);
    const auto run = runCli({"patch", originalPath.string(), editedPath.string(), "-o", link.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with position 0 tests for a prefix. The message names the output as it was given, the
    // link, and not the file behind it.
    EXPECT_EQ(run.out.rfind("\"" + link.string() + "\": BPS patch of ", 0), 0u) << run.out;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // status() follows links, but the target is asked directly here, so the mode is that of
    // real.bps in either case.
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write |
                                                                 std::filesystem::perms::group_read);
    const auto applied = patch::applyBps(SyntheticImage::readFile(target), original.bytes());
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(applied));
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(applied), edited.bytes());
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"edited.smc", "link.bps", "original.smc", "real.bps"}));
}
#endif

// A temporary name beside OUT would not fit where OUT's own name nearly fills the limit.
TEST_F(FileCommands, PatchWritesAnOutputWhoseNameNearlyFillsTheLimit) {
    // 248 letters and ".ips" make 252 characters. Where a name may have 255, three are left, too
    // few for a usual temporary suffix.
    const std::string name = std::string(248, 'n') + ".ips";
    for (int round = 0; round < 2; ++round) { // new, then replaced
        const auto run =
            runCli({"patch", originalPath.string(), editedPath.string(), "-o", dir.file(name).string()});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"edited.smc", name, "original.smc"}));
}

// `shift` is the number of bytes in front of the cartridge's data: 0, or 512 for a copier header.
// Each offset into the cartridge has it added.
struct ChecksumCase {
    const char *label;
    std::uint64_t shift;

    // GoogleTest finds this by argument lookup and prints the label for a failing case; without it
    // the parameter would be shown as raw bytes.
    friend void PrintTo(const ChecksumCase &c, std::ostream *os) { *os << c.label; }
};

// FileCommands already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class ChecksumCommand : public FileCommands, public ::testing::WithParamInterface<ChecksumCase> {};

TEST_P(ChecksumCommand, FixWritesOnlyTheFourBytesAndTheResultChecksOut) {
    const auto shift = GetParam().shift;
    // The size grows with the shift, so the cartridge part has kImageSize bytes in both cases.
    SyntheticImage image({.size = kImageSize + shift, .seed = 8, .shift = shift});
    setInternalHeader(image, shift);
    image.save(originalPath);
    std::vector<std::string> header =
        shift ? std::vector<std::string>{"--header"} : std::vector<std::string>{};
    // Takes the list by value because it appends to it. The option lands after the image's name,
    // so this also covers options that follow operands.
    auto arguments = [&](std::vector<std::string> list) {
        list.insert(list.end(), header.begin(), header.end());
        return list;
    };
    // The image starts with a wrong checksum. Were it right already, the fix would have nothing to
    // change and the comparisons below would prove little.
    EXPECT_EQ(runCli(arguments({"checksum", originalPath.string()})).status, 1);
    // A patch that makes this image says its checksum is wrong, and how to fix it.
    SyntheticImage before = image;
    // One flipped bit is enough for a patch. With a shift of 512 the byte at 0x100 lies in the
    // copier header, with 0 in the cartridge.
    before.bytes()[0x100] ^= 1;
    before.save(editedPath);
    // The roles of the two paths are swapped here: the patch goes from editedPath to originalPath,
    // so the image under test is the result. It is called once before and once after the fix.
    const auto patchTo = [&] {
        return runCli(
            {"patch", editedPath.string(), originalPath.string(), "-o", dir.file("p.bps").string()});
    };
    const auto warned = patchTo();
    // A wrong checksum in the patch's result is a warning and does not change the status.
    ASSERT_EQ(warned.status, 0) << warned.err;
    EXPECT_NE(warned.err.find("warning: the internal checksum of \"" + originalPath.string() +
                              "\" is wrong; run \"rq-items checksum " + originalPath.string() + " --fix\""),
              std::string::npos)
        << warned.err;
    const auto fix = runCli(arguments({"checksum", originalPath.string(), "--fix"}));
    ASSERT_EQ(fix.status, 0) << fix.err;
    EXPECT_NE(fix.out.find("fixed"), std::string::npos);
    // The file is read again while `image` still holds the bytes from before the fix, which makes
    // it the reference for what must not change.
    const auto after = SyntheticImage::readFile(originalPath);
    ASSERT_EQ(after.size(), image.bytes().size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Skips the four bytes that the fix may write, kComplementOffset to kComplementOffset + 3
        // counted after the shift. Every other byte, the copier header's too, has to be the same.
        if (i < shift + rom::kComplementOffset || i >= shift + rom::kComplementOffset + 4) {
            ASSERT_EQ(after[i], image.bytes()[i]) << i;
        }
    }
    // The plain sum of the cartridge's bytes, copier header left out, is now the checksum.
    std::uint32_t sum = 0;
    // The sum takes in the four checksum bytes themselves. That works because each checksum byte
    // and its complement add up to 0xFF, so together they give 0x1FE whatever the checksum is.
    for (std::size_t i = shift; i < after.size(); ++i)
        sum += after[i];
    // Stored low byte first: the bytes 0x34, 0x12 read as 0x1234. The sum is cut to 16 bits before
    // the comparison.
    EXPECT_EQ(static_cast<std::uint16_t>(sum), after[shift + 0xFFDE] | after[shift + 0xFFDF] << 8);
    EXPECT_EQ(static_cast<std::uint16_t>(~sum), after[shift + 0xFFDC] | after[shift + 0xFFDD] << 8);
    const auto check = runCli(arguments({"checksum", originalPath.string()}));
    EXPECT_EQ(check.status, 0);
    EXPECT_NE(check.out.find("correct"), std::string::npos);
    // The same patch again, now with a right checksum in its result: the warning has to be gone.
    const auto quiet = patchTo();
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("checksum"), std::string::npos) << quiet.err;
}

// The labels become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ChecksumCommand,
                         ::testing::Values(ChecksumCase{"plain", 0}, ChecksumCase{"copierHeader", 512}),
                         [](const auto &info) { return std::string(info.param.label); });

// Status 2 is a wrong command line, 1 a file that could not be used, 0 help or version.
// `arguments` leaves out the program's name, so an empty list is a bare call.
struct UsageCase {
    const char *label;
    std::vector<std::string> arguments;
    int status;
    const char *expected;

    friend void PrintTo(const UsageCase &c, std::ostream *os) { *os << c.label; }
};

class Usage : public ::testing::TestWithParam<UsageCase> {};

// Operands such as "a" and "b" name no file. If one were opened before the arguments were checked,
// the run would end with 1 and name that file instead of ending with 2.
TEST_P(Usage, IsCheckedBeforeAnyFileIsOpened) {
    const auto run = runCli(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    // Both streams are searched as one text, so a row need not say whether its message is help or
    // an error.
    EXPECT_NE((run.out + run.err).find(GetParam().expected), std::string::npos) << run.out << run.err;
}

// Rows with status 1 show that an argument was accepted: the run got as far as the named file. So
// "-o/nonexistent/x.bps" counts as a valid output when the complaint is about "/nonexistent/a". In
// the same way, "--" followed by "--json" has to complain about a file called "--json".
INSTANTIATE_TEST_SUITE_P(
    Table, Usage,
    ::testing::Values(
        UsageCase{"nothing", {}, 2, "no command"}, UsageCase{"unknown", {"frob"}, 2, "unknown command"},
        UsageCase{"missingImage", {"dump"}, 2, "dump takes 1"},
        UsageCase{"extraImage", {"dump", "a", "b"}, 2, "dump takes 1"},
        UsageCase{"foreignOption", {"dump", "--fix", "a"}, 2, "dump does not take --fix"},
        UsageCase{"unknownOption", {"check", "--frob", "a"}, 2, "--frob is not known"},
        UsageCase{"patchWithoutOut", {"patch", "a", "b"}, 2, "needs -o"},
        UsageCase{"patchOutWithoutName", {"patch", "a", "b", "-o"}, 2, "needs a file name"},
        UsageCase{"patchUnknownFormat", {"patch", "a", "b", "-o", "x.txt"}, 2, ".bps or .ips"},
        UsageCase{"patchJoinedOut", {"patch", "a", "b", "-ox.txt"}, 2, ".bps or .ips"},
        UsageCase{"patchLongOut", {"patch", "a", "b", "--output", "x.txt"}, 2, ".bps or .ips"},
        UsageCase{"patchLongOutWithEquals", {"patch", "a", "b", "--output=x.txt"}, 2, ".bps or .ips"},
        UsageCase{"patchEmptyLongOut", {"patch", "a", "b", "--output="}, 2, "needs a file name"},
        UsageCase{"patchJoinedOutIsTaken",
                  {"patch", "/nonexistent/a", "b", "-o/nonexistent/x.bps"},
                  1,
                  "\"/nonexistent/a\""},
        UsageCase{"patchLongOutWithEqualsIsTaken",
                  {"patch", "/nonexistent/a", "b", "--output=/nonexistent/x.bps"},
                  1,
                  "\"/nonexistent/a\""},
        UsageCase{"patchOutTwice", {"patch", "a", "b", "-o", "x.bps", "-o", "y.bps"}, 2, "-o given twice"},
        UsageCase{
            "patchOutTwiceInTwoForms", {"patch", "a", "b", "--output=x.bps", "-oy.bps"}, 2, "-o given twice"},
        UsageCase{"dashDashEndsOptions", {"dump", "--", "--json"}, 1, "\"--json\""},
        UsageCase{"dashDashEndsHelp", {"dump", "--", "--help"}, 1, "\"--help\""},
        UsageCase{"dashDashEndsVersion", {"dump", "--", "--version"}, 1, "\"--version\""},
        UsageCase{
            "dashDashOutIsAnOperand", {"patch", "a", "b", "-o", "x.bps", "--", "-o"}, 2, "patch takes 2"},
        UsageCase{"insertWithoutText", {"insert", "a"}, 2, "insert takes 2"},
        UsageCase{"commandHelp", {"po", "--help"}, 0, "Usage: rq-items po ORIGINAL [TRANSLATED]"},
        UsageCase{"commandShortHelp", {"apply", "-h"}, 0, "Usage: rq-items apply PATCH IMAGE -o NEW_IMAGE"},
        UsageCase{"unknownCommandHelp", {"frob", "--help"}, 0, "Commands:"},
        UsageCase{"shortVersion", {"-V"}, 0, version::kText},
        UsageCase{"commandShortVersion", {"po", "-V"}, 0, version::kText},
        UsageCase{"lowerCaseVersion", {"-v"}, 0, version::kText},
        UsageCase{"commandLowerCaseVersion", {"dump", "a", "-v"}, 0, version::kText},
        UsageCase{"poWithoutImage", {"po"}, 2, "po takes 1 or 2 file name(s), 0 given"},
        UsageCase{"poWithThreeImages", {"po", "a", "b", "c"}, 2, "po takes 1 or 2"},
        UsageCase{"applyWithoutOut", {"apply", "p.bps", "a"}, 2, "apply needs -o"},
        UsageCase{"languageWithoutCode", {"po", "a", "--language"}, 2, "--language needs a language code"},
        UsageCase{"languageNotACode", {"po", "a", "--language", "e s"}, 2, "--language takes a code"},
        UsageCase{
            "languageOfAnotherCommand", {"dump", "a", "--language=es"}, 2, "dump does not take --language"},
        UsageCase{"poOfAnotherCommand", {"dump", "a", "--po"}, 2, "dump does not take --po"},
        UsageCase{"help", {"dump", "--help"}, 0, "Usage: rq-items"},
        UsageCase{"version", {"--version"}, 0, version::kText},
        UsageCase{"missingFile", {"dump", "/nonexistent/rq.smc"}, 1, "\"/nonexistent/rq.smc\""},
        UsageCase{"folder", {"check", "/"}, 1, "\"/\" is not a regular file"}),
    [](const auto &info) { return std::string(info.param.label); });

// The manual pages are made from these texts: one option a line, each as
// "  -x, --long ARG  text", "  -X, -x, --long  text" or "      --long  text".
TEST(Help, ListsEachOptionOnOneRegularLine) {
    // Two blanks, then one or two short options or four blanks in their place, so that "--" lines
    // up with the one after a single short option. The text follows after at least two blanks and
    // starts with a small letter.
    const std::regex optionLine(R"(  (-[a-zA-Z], (-[a-zA-Z], )?|    )--[a-z-]+( [A-Z_]+)?  +[a-z].*)");
    for (const char *command :
         {"dump", "insert", "table", "check", "diff", "patch", "checksum", "po", "apply", ""}) {
        // The empty string in the list stands for the general help; `*command` is then the
        // terminating zero and picks the call without a command.
        const auto help = runCli(*command ? std::vector<std::string>{command, "--help"}
                                          : std::vector<std::string>{"--help"});
        ASSERT_EQ(help.status, 0) << command;
        std::istringstream lines(help.out);
        std::string line;
        // The section runs from the line that starts with "Options" to the next empty line. The
        // heading itself is not matched against the pattern.
        bool inOptions = false;
        int options = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("Options", 0) == 0) {
                inOptions = true;
            } else if (line.empty()) {
                inOptions = false;
            } else if (inOptions) {
                EXPECT_TRUE(std::regex_match(line, optionLine)) << command << ": \"" << line << "\"";
                ++options;
            }
        }
        // Guards the loop: had no "Options" section been found, no line would have been checked
        // and the test would pass.
        EXPECT_GE(options, 2) << command;
    }
}

} // namespace
} // namespace rq::testing
