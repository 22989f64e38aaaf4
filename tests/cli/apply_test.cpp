// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items apply: what patch wrote gives the edited image back, a patch for
// another image or a damaged one is refused, and the output is never one of
// the inputs.

#include "tests/support/synthetic_image.h"

#include "cli_runner.h"
#include "edited_image_pair.h"
#include "patch/crc32.h"
#include "tests/patch/hand_built_bps.h"
#include "text/hex_digits.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace rq::testing {
namespace {

// Makes a patch from the fixture's two image files with the patch command, applies it with the
// apply command, and judges each run by its exit status, its printed text and the bytes left on
// disk. Patches of a shape that the tests must control exactly are put together by hand, and
// damaged ones are spoiled after they were made. Unless a test names the output itself, it goes to
// outPath, which the fixture names but does not create, so a refusal can also be checked by that
// file's absence.
class Apply : public EditedImagePair {
protected:
    // The run is handed back instead of being checked here, because gtest's ASSERT macros work
    // only in functions that return void; callers assert status 0 before they use the file. The
    // command line has no format option, so the file name's ending is what tells BPS from IPS.
    [[nodiscard]] CliRun makePatch(const std::string &name) const {
        return runCli({"patch", originalPath.string(), editedPath.string(), "-o", dir.file(name).string()});
    }
    [[nodiscard]] CliRun apply(const std::string &patch, const std::filesystem::path &image) const {
        return runCli({"apply", dir.file(patch).string(), image.string(), "-o", outPath.string()});
    }

    std::filesystem::path outPath = dir.file("out.smc");
};

struct FormatCase {
    const char *label;
    const char *patch;
    bool grown; // the edited image is longer: BPS only

    friend void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.label; }
};

class ApplyWhatPatchWrote : public Apply, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ApplyWhatPatchWrote, GivesTheEditedImageByteForByte) {
    if (GetParam().grown) {
        // A copy, so edited keeps its 4194304 bytes while the file at editedPath grows to 4264304.
        // It must be written before makePatch reads that file.
        auto longer = edited.bytes();
        longer.insert(longer.end(), 70000, 0xFF);
        SyntheticImage::writeFile(editedPath, longer);
    }
    const auto patch = makePatch(GetParam().patch);
    ASSERT_EQ(patch.status, 0) << patch.err;
    const auto run = apply(GetParam().patch, originalPath);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"" + outPath.string() + "\": "), std::string::npos) << run.out;
    // Compared with the file and not with edited.bytes(), which lacks the 70000 added bytes in the
    // grown case.
    EXPECT_EQ(SyntheticImage::readFile(outPath), SyntheticImage::readFile(editedPath));
    EXPECT_EQ(SyntheticImage::readFile(originalPath), original.bytes());
}

INSTANTIATE_TEST_SUITE_P(Table, ApplyWhatPatchWrote,
                         ::testing::Values(FormatCase{"bps", "names.bps", false},
                                           FormatCase{"ips", "names.ips", false},
                                           FormatCase{"bpsGrown", "names.bps", true}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(Apply, ABpsPatchForAnotherImageIsRefusedNamingBothCrcs) {
    ASSERT_EQ(makePatch("names.bps").status, 0);
    // Neither the patch's source nor its target.
    auto other = edited.bytes();
    // Flipping every bit changes this byte whatever it held, and a change within one byte always
    // changes a CRC-32. The size stays the same, so size alone cannot give the image away.
    other[0x1234] ^= 0xFF;
    const auto otherPath = dir.file("other.smc");
    SyntheticImage::writeFile(otherPath, other);
    const auto run = apply("names.bps", otherPath);
    EXPECT_EQ(run.status, 1);
    for (const auto &image : {original.bytes(), other})
        EXPECT_NE(run.err.find("CRC-32 " + text::hexNumber(patch::crc32(image), 8)), std::string::npos)
            << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(outPath));
}

// A patch given its own output names the image already patched and writes
// nothing: BPS by its footer's target CRC-32, IPS because no byte changes.
struct AlreadyCase {
    const char *label;
    const char *patch;
    const char *reason;
    bool targetCrc; // the reason ends with the target's CRC-32 and ")"

    friend void PrintTo(const AlreadyCase &c, std::ostream *os) { *os << c.label; }
};

class ApplyToItsOutput : public Apply, public ::testing::WithParamInterface<AlreadyCase> {};

TEST_P(ApplyToItsOutput, SaysTheImageIsAlreadyPatched) {
    ASSERT_EQ(makePatch(GetParam().patch).status, 0);
    const auto run = apply(GetParam().patch, editedPath);
    std::string reason = GetParam().reason;
    // The table's text already ends in 0x, so the first two characters of hexNumber's result are
    // dropped before the digits and the closing bracket are added.
    if (GetParam().targetCrc) reason += text::hexNumber(patch::crc32(edited.bytes()), 8).substr(2) + ")";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "rq-items: \"" + dir.file(GetParam().patch).string() + "\" does not apply to \"" +
                           editedPath.string() + "\": " + reason + "; nothing written.\n");
    EXPECT_FALSE(std::filesystem::exists(outPath));
    EXPECT_EQ(SyntheticImage::readFile(editedPath), edited.bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplyToItsOutput,
    ::testing::Values(AlreadyCase{"bps", "names.bps",
                                  "the image is already patched: it is the patch's target (4194304 bytes, "
                                  "CRC-32 0x",
                                  true},
                      AlreadyCase{"ips", "names.ips",
                                  "the image is already patched (applying the patch changes no byte)",
                                  false}),
    [](const auto &info) { return std::string(info.param.label); });

struct DamageCase {
    const char *label;
    const char *patch;
    std::ptrdiff_t at; // from the end when negative
    bool cut;          // cut the patch off there instead of flipping a byte
    const char *reason;

    friend void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.label; }
};

class DamagedPatch : public Apply, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPatch, IsRefusedAndNothingIsWritten) {
    const auto &c = GetParam();
    ASSERT_EQ(makePatch(c.patch).status, 0);
    auto bytes = SyntheticImage::readFile(dir.file(c.patch));
    // A negative position counts back from the end: -1 is the last byte, and -6 in a patch of 100
    // bytes is index 94. For a cut, the index is also the number of bytes kept, so 12 leaves the
    // 12 bytes the message reports.
    const std::size_t at =
        c.at < 0 ? bytes.size() - static_cast<std::size_t>(-c.at) : static_cast<std::size_t>(c.at);
    if (c.cut)
        bytes.resize(at);
    else
        bytes[at] ^= 0x40;
    SyntheticImage::writeFile(dir.file(c.patch), bytes);
    const auto run = apply(c.patch, originalPath);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(outPath));
}

// A BPS patch ends in three CRC-32s of four bytes each, for source, target and patch, so -6 falls
// in the target's. Cutting the IPS patch at 9 keeps the 5 bytes of PATCH and 4 of the 5 that hold
// the first record's offset and size; cutting its last byte leaves EO where EOF belongs.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPatch,
    ::testing::Values(DamageCase{"bpsAction", "x.bps", 12, false, "damaged"},
                      DamageCase{"bpsTargetCrc", "x.bps", -6, false, "damaged"},
                      DamageCase{"bpsCut", "x.bps", -1, true, "damaged"},
                      DamageCase{"bpsCutShort", "x.bps", 12, true, "cut short: it has 12 bytes"},
                      DamageCase{"bpsMagic", "x.bps", 1, false, "neither a BPS nor an IPS patch"},
                      DamageCase{"ipsCut", "x.ips", -1, true, "without its EOF marker"},
                      DamageCase{"ipsCutInARecord", "x.ips", 9, true, "ends inside a record"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(Apply, AnIpsTruncationRecordShortensTheImage) {
    // One record, "xy" at offset 2, then EOF and the new size, 5.
    const std::vector<std::uint8_t> patch = {'P', 'A', 'T', 'C', 'H', 0,   0, 2, 0,
                                             2,   'x', 'y', 'E', 'O', 'F', 0, 0, 5};
    SyntheticImage::writeFile(dir.file("cut.ips"), patch);
    const auto run = apply("cut.ips", originalPath);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto bytes = original.bytes();
    // The record replaces bytes 2 and 3, and the new size of 5 then keeps offsets 0 to 4, so byte
    // 4 is still the original's.
    EXPECT_EQ(SyntheticImage::readFile(outPath),
              (std::vector<std::uint8_t>{bytes[0], bytes[1], 'x', 'y', bytes[4]}));
    EXPECT_NE(run.out.find("it changes the size from " + std::to_string(bytes.size()) + " to 5 bytes"),
              std::string::npos)
        << run.out;
}

// A truncation is a maximum size, as the usual appliers read it: one beyond
// the image leaves its size alone.
TEST_F(Apply, AnIpsTruncationBeyondTheImageNeverLengthensIt) {
    // The three bytes after EOF give 0xFFFFFF, 16777215, which is more than the image's 4194304.
    const std::vector<std::uint8_t> patch = {'P', 'A', 'T', 'C', 'H', 0,   0,    2,    0,
                                             2,   'x', 'y', 'E', 'O', 'F', 0xFF, 0xFF, 0xFF};
    SyntheticImage::writeFile(dir.file("long.ips"), patch);
    const auto run = apply("long.ips", originalPath);
    ASSERT_EQ(run.status, 0) << run.err;
    auto expected = original.bytes();
    expected[2] = 'x';
    expected[3] = 'y';
    EXPECT_EQ(SyntheticImage::readFile(outPath), expected);
    EXPECT_EQ(run.out.find("changes the size"), std::string::npos) << run.out;
}

// SourceRead "01", TargetRead "x", TargetCopy of "01x" from the target's start,
// then SourceCopy of "23" from the source's offset 2.
TEST_F(Apply, AHandBuiltPatchWithEveryActionGivesItsTarget) {
    writeText(dir.file("in.bin"), "0123");
    // In BPS the low two bits of an action number are its kind and the rest is the length less
    // one; 0x80 marks a number's last byte. So 0x8B holds 11: kind 3, TargetCopy, of 2 + 1 bytes.
    // The lengths 2, 1, 3 and 2 add up to the target's 8 bytes.
    SyntheticImage::writeFile(dir.file("every.bps"),
                              handBuiltBps("0123", "01x01x23", {0x84, 0x81, 'x', 0x8B, 0x80, 0x86, 0x84}));
    const auto run = apply("every.bps", dir.file("in.bin"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readText(outPath), "01x01x23");
}

#ifndef _WIN32
// A patch of 31 bytes that declares a target of 4 GiB less one; in a
// process that may take 1 GiB, the refusal must come before any memory is
// taken for it.
TEST_F(Apply, ABpsTargetBeyondTheLimitIsRefusedBeforeAnythingIsAllocated) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is beyond a limit of 1 GiB";
#endif
    writeText(dir.file("in.bin"), "0123");
    SyntheticImage::writeFile(dir.file("huge.bps"), handBuiltBps("0123", "x", {0x81, 'x'}, 0xFFFFFFFF));
    // The child has its own memory after the fork, so its error text comes back through a file.
    const auto errPath = dir.file("err.txt");
    // The limit is set in a child process because it holds for a whole process and would otherwise
    // stay on for the tests that follow.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{std::uint64_t{1} << 30, std::uint64_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &limit);
        const auto run = apply("huge.bps", dir.file("in.bin"));
        // The text is written before _exit, which ends the child at once; returning from the test
        // body would let it carry on with the parent's remaining tests.
        writeText(errPath, run.err);
        ::_exit(run.status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child stopped by a signal, as an uncaught std::bad_alloc would stop it through abort,
    // fails here before its status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto err = readText(errPath);
    EXPECT_NE(err.find("\"" + dir.file("huge.bps").string() + "\" does not apply"), std::string::npos) << err;
    EXPECT_NE(err.find("declares a target of 4294967295 bytes, more than the 67108864"), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(outPath));
}
#endif

TEST_F(Apply, OutputThatIsAnInputIsRefusedAndLeavesItAsItWas) {
    ASSERT_EQ(makePatch("names.bps").status, 0);
    const auto patch = dir.file("names.bps");
    const auto patchBytes = SyntheticImage::readFile(patch);
    std::filesystem::create_hard_link(originalPath, dir.file("hard.smc"));
    // Apart from the patch, these are names of one file: as given, through a hard link and with an
    // extra dot in the path. Comparing path text would miss the last two.
    std::vector<std::filesystem::path> outputs{originalPath, patch, dir.file("hard.smc"),
                                               dir.path() / "." / "original.smc"};
#ifndef _WIN32 // MinGW's std::filesystem makes no symbolic links
    std::filesystem::create_symlink(originalPath, dir.file("link.smc"));
    outputs.push_back(dir.file("link.smc"));
#endif
    for (const auto &out : outputs) {
        const auto run = runCli({"apply", patch.string(), originalPath.string(), "-o", out.string()});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_NE(run.err.find("itself, which the"), std::string::npos) << run.err;
    }
    EXPECT_EQ(SyntheticImage::readFile(originalPath), original.bytes());
    EXPECT_EQ(SyntheticImage::readFile(patch), patchBytes);
#ifndef _WIN32
    // Writing over the link could leave the original's bytes intact and still replace the link by
    // a plain file, so the link itself is checked too.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.smc")));
#endif
}

} // namespace
} // namespace rq::testing
