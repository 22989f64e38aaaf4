// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Patches and images with a 512-byte copier header in front. Judged by the
// header-less results: what apply writes for a headered image must be the
// input's header followed, byte for byte, by what apply writes for the same
// image without it (no BPS applier ships with Debian to judge instead).

#include "tests/support/synthetic_image.h"

#include "cli_runner.h"
#include "edited_image_pair.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rq::testing {
namespace {

// Puts a 512-byte copier header in front of the pair's images, then runs patch and apply over
// mixtures of headered and plain files, with and without --exact. HeaderedPair writes the headered
// files in SetUp and builds the command lines; the suites on top of it pick files by enum or flag
// and take the expected outcome from their tables. One suite applies BPS patches, one checks what
// patch makes of headered files, and one checks the warnings for IPS patches. SetUp must have run
// before the helpers are used on the headered files, since it is what writes them.
constexpr std::size_t kHeader = rom::kCopierHeaderSize;

std::vector<std::uint8_t> withHeader(const std::vector<std::uint8_t> &header,
                                     const std::vector<std::uint8_t> &body) {
    auto bytes = header;
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Byte k is seed + 7k modulo 256: from 0x33 come 0x33, 0x3A, 0x41 and, at k = 30, 261 - 256 = 5.
// Headers from two different seeds differ in every byte, and a header that apply lost or zeroed
// would show up in a comparison.
std::vector<std::uint8_t> copierHeader(std::uint8_t seed) {
    std::vector<std::uint8_t> header(kHeader);
    for (std::size_t k = 0; k < header.size(); ++k)
        header[k] = static_cast<std::uint8_t>(seed + 7 * k);
    return header;
}

// The pair of EditedImagePair, and each with a copier header in front.
class HeaderedPair : public EditedImagePair {
protected:
    // The base runs first because the lines below read original and edited as it leaves them. The
    // three files carry the same header, so what patch or apply says about them concerns the
    // layout or the bytes behind the header, not a difference between headers.
    void SetUp() override {
        EditedImagePair::SetUp();
        SyntheticImage::writeFile(headeredOriginal, withHeader(header, original.bytes()));
        SyntheticImage::writeFile(headeredEdited, withHeader(header, edited.bytes()));
        // Neither image, with the same header.
        auto other = edited.bytes();
        other[0x1234] ^= 0xFF;
        SyntheticImage::writeFile(headeredOther, withHeader(header, other));
    }

    // The arguments come by value, so that --exact can be added to this call's own copy. With
    // exact false the commands choose the layout themselves.
    [[nodiscard]] CliRun run(std::vector<std::string> arguments, bool exact) const {
        if (exact) arguments.push_back("--exact");
        return runCli(arguments);
    }
    // A failed patch command is recorded by EXPECT and the path is returned all the same, because
    // ASSERT cannot be used in a function that returns a value.
    [[nodiscard]] std::filesystem::path patchOf(const std::filesystem::path &from,
                                                const std::filesystem::path &to, const std::string &name,
                                                bool exact = false) const {
        const auto path = dir.file(name);
        const auto made = run({"patch", from.string(), to.string(), "-o", path.string()}, exact);
        EXPECT_EQ(made.status, 0) << made.err;
        return path;
    }
    [[nodiscard]] CliRun apply(const std::filesystem::path &patch, const std::filesystem::path &image,
                               bool exact = false) const {
        return run({"apply", patch.string(), image.string(), "-o", outPath.string()}, exact);
    }

    std::vector<std::uint8_t> header = copierHeader(0x33);
    std::filesystem::path headeredOriginal = dir.file("original-h.smc");
    std::filesystem::path headeredEdited = dir.file("edited-h.smc");
    std::filesystem::path headeredOther = dir.file("other-h.smc");
    std::filesystem::path outPath = dir.file("out.smc");
};

// Which patch, applied to which image, and what comes of it.
enum class PatchFrom { PlainPair, HeaderedPair, HeaderedPairExact };
// HeaderedOther is the edited image with one byte changed behind the header, so that it is neither
// source nor target of a patch made here.
enum class Image { PlainOriginal, HeaderedOriginal, HeaderedEdited, HeaderedOther };
enum class Result {
    HeaderAndPlainResult, // the input's header, then what apply gives for the image without it
    PlainEdited,          // the edited image without a header
    HeaderedEdited,       // the edited image with its header, patched as a whole
    Refused,
};

struct BpsCase {
    const char *label;
    PatchFrom from;
    Image image;
    bool exact;
    Result result;
    std::vector<std::string> said; // in the summary or the refusal
    // For words that would mislead in this case; null means there is nothing to look for, so rows
    // may leave it out.
    const char *notSaid = nullptr;

    friend void PrintTo(const BpsCase &c, std::ostream *os) { *os << c.label; }
};

class HeaderedBps : public HeaderedPair, public ::testing::WithParamInterface<BpsCase> {};

TEST_P(HeaderedBps, AppliesPastTheHeaderOnlyWhereItsSourceIs) {
    const auto &c = GetParam();
    // With PlainPair the patch describes the images without headers. HeaderedPair gives patch the
    // headered files and leaves the layout to it, and HeaderedPairExact adds --exact, so that
    // header and body count as one file of 4194816 bytes.
    const auto patch = c.from == PatchFrom::PlainPair ? patchOf(originalPath, editedPath, "p.bps")
                                                      : patchOf(headeredOriginal, headeredEdited, "p.bps",
                                                                c.from == PatchFrom::HeaderedPairExact);
    const auto image = c.image == Image::PlainOriginal      ? originalPath
                       : c.image == Image::HeaderedOriginal ? headeredOriginal
                       : c.image == Image::HeaderedEdited   ? headeredEdited
                                                            : headeredOther;
    // Read before apply runs, to show later that the input was not touched and to supply the
    // header the output must begin with.
    const auto imageBefore = SyntheticImage::readFile(image);
    const auto run = apply(patch, image, c.exact);
    const auto said = run.out + run.err;
    for (const auto &piece : c.said)
        EXPECT_NE(said.find(piece), std::string::npos) << piece << "\n" << said;
    if (c.notSaid) EXPECT_EQ(said.find(c.notSaid), std::string::npos) << said;
    EXPECT_EQ(SyntheticImage::readFile(image), imageBefore);
    if (c.result == Result::Refused) {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(outPath));
        return;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = SyntheticImage::readFile(outPath);
    switch (c.result) {
    case Result::HeaderAndPlainResult: {
        // The same patch through apply on the image without its header.
        const auto plain = dir.file("plain-result.smc");
        // A second output path keeps the reference run from overwriting outPath, whose contents
        // are compared with it below.
        const auto reference = runCli({"apply", patch.string(), originalPath.string(), "-o", plain.string()});
        ASSERT_EQ(reference.status, 0) << reference.err;
        // This has to hold before the iterators below step 512 bytes into out; a shorter file
        // could take them past its end.
        ASSERT_EQ(out.size(), kHeader + std::filesystem::file_size(plain));
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + kHeader, imageBefore.begin())) << "the header";
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + kHeader, out.end()),
                  SyntheticImage::readFile(plain));
        // Without this line, both runs could be wrong in the same way and still agree.
        EXPECT_EQ(SyntheticImage::readFile(plain), edited.bytes());
        break;
    }
    case Result::PlainEdited: EXPECT_EQ(out, edited.bytes()); break;
    case Result::HeaderedEdited: EXPECT_EQ(out, SyntheticImage::readFile(headeredEdited)); break;
    case Result::Refused: break;
    }
}

// The headered files are 512 over a multiple of 1024: 4194816 is 4096 * 1024 + 512, while 4194304
// is 4096 * 1024 exactly. In exactPatchOfHeaderedImagesOnPlain the patch's source has 4194816
// bytes and the image 4194304, and the difference of 512 is what lets the refusal speak of a
// header. In exactPatchOfHeaderedImagesOnAnotherHeadered both have 4194816, so the CRC-32s alone
// tell them apart and no header may be mentioned.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderedBps,
    ::testing::Values(
        BpsCase{
            "plainPatchOnHeadered",
            PatchFrom::PlainPair,
            Image::HeaderedOriginal,
            false,
            Result::HeaderAndPlainResult,
            {"4194816 bytes written", "applied to what follows its 512-byte copier header, which is kept"}},
        BpsCase{"headeredPairPatchOnHeadered",
                PatchFrom::HeaderedPair,
                Image::HeaderedOriginal,
                false,
                Result::HeaderAndPlainResult,
                {"applied to what follows its 512-byte copier header"}},
        BpsCase{"headeredPairPatchOnPlain",
                PatchFrom::HeaderedPair,
                Image::PlainOriginal,
                false,
                Result::PlainEdited,
                {"4194304 bytes written"}},
        BpsCase{
            "exactRefusesAndSaysTheBodyIsTheSource",
            PatchFrom::PlainPair,
            Image::HeaderedOriginal,
            true,
            Result::Refused,
            {"(4194304 bytes, CRC-32", "not this one (4194816 bytes",
             "original-h.smc\": it looks like it has a 512-byte copier header in front (its size, 4194816 "
             "bytes, is 512 more than a multiple of 1024), and past it the image is the patch's source",
             "without --exact it is applied there and the header kept"}},
        BpsCase{"exactPatchOfHeaderedImagesOnHeadered",
                PatchFrom::HeaderedPairExact,
                Image::HeaderedOriginal,
                false,
                Result::HeaderedEdited,
                {"4194816 bytes written"}},
        BpsCase{"exactPatchOfHeaderedImagesOnPlain",
                PatchFrom::HeaderedPairExact,
                Image::PlainOriginal,
                true,
                Result::Refused,
                {"the patch's source is 512 bytes longer than",
                 "evidently made for an image with a 512-byte copier header in front"}},
        BpsCase{"plainPatchOnAnotherHeaderedImage",
                PatchFrom::PlainPair,
                Image::HeaderedOther,
                false,
                Result::Refused,
                {"looks like it has a 512-byte copier header", "are of what follows it",
                 "not the patch's source with its header or without"}},
        BpsCase{
            "exactOnAnotherHeaderedImage",
            PatchFrom::PlainPair,
            Image::HeaderedEdited,
            true,
            Result::Refused,
            {"not this one (4194816 bytes", "past it the image is not the patch's source either (CRC-32 0x"}},
        // Made for an image of this size: the sizes say nothing about headers.
        BpsCase{"exactPatchOfHeaderedImagesOnAnotherHeadered",
                PatchFrom::HeaderedPairExact,
                Image::HeaderedOther,
                false,
                Result::Refused,
                {"(4194816 bytes, CRC-32", "not this one (4194816 bytes"},
                "copier header"},
        // Given its own output, past the header or whole.
        BpsCase{"plainPatchOnItsHeaderedTarget",
                PatchFrom::PlainPair,
                Image::HeaderedEdited,
                false,
                Result::Refused,
                {"edited-h.smc\": the image is already patched: it is the patch's target (4194304 bytes, "
                 "CRC-32 0x"},
                "another source"},
        BpsCase{"exactPatchOnItsHeaderedTarget",
                PatchFrom::HeaderedPairExact,
                Image::HeaderedEdited,
                false,
                Result::Refused,
                {"edited-h.smc\": the image is already patched: it is the patch's target (4194816 bytes, "
                 "CRC-32 0x"},
                "another source"}),
    [](const auto &info) { return std::string(info.param.label); });

struct PatchCase {
    const char *label;
    const char *name;
    bool exact;
    bool pastHeaders; // else of the whole files

    friend void PrintTo(const PatchCase &c, std::ostream *os) { *os << c.label; }
};

class HeaderedPatch : public HeaderedPair, public ::testing::WithParamInterface<PatchCase> {};

// Past the headers a BPS patch is the one of the images without them, byte
// for byte (it names its source, so apply finds it past a header too). An
// IPS patch names nothing but offsets: it is made of the whole files, so that
// it applies to the original it was made from; so is any with --exact.
TEST_P(HeaderedPatch, IsOfTheBodiesWhereItsFormatFindsThemElseOfTheWholeFiles) {
    const auto &c = GetParam();
    // The prefix keeps this reference from being overwritten by the patch of the headered files,
    // which gets the bare name in the same directory.
    const auto plainPatch = patchOf(originalPath, editedPath, std::string("plain-") + c.name);
    const auto path = dir.file(c.name);
    // patchOf would drop the run's output, and its summary is what shows which layout was used.
    const auto made =
        run({"patch", headeredOriginal.string(), headeredEdited.string(), "-o", path.string()}, c.exact);
    ASSERT_EQ(made.status, 0) << made.err;
    const bool past = made.out.find("past their 512-byte copier headers (checked)") != std::string::npos;
    EXPECT_EQ(past, c.pastHeaders) << made.out;
    EXPECT_EQ(made.err, "");
    if (!c.pastHeaders) {
        // Applied with --exact, the patch must take header and body as one source and give the
        // whole headered file back.
        const auto applied = apply(path, headeredOriginal, true);
        ASSERT_EQ(applied.status, 0) << applied.err;
        EXPECT_EQ(SyntheticImage::readFile(outPath), SyntheticImage::readFile(headeredEdited));
        return;
    }
    EXPECT_EQ(SyntheticImage::readFile(path), SyntheticImage::readFile(plainPatch));
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderedPatch,
                         ::testing::Values(PatchCase{"bps", "h.bps", false, true},
                                           PatchCase{"ips", "h.ips", false, false},
                                           PatchCase{"bpsExact", "h.bps", true, false},
                                           PatchCase{"ipsExact", "h.ips", true, false}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(HeaderedPair, PatchSaysWhenTheHeadersDifferAndLeavesThemOut) {
    // Replaces the file SetUp wrote: the same body behind a header from another seed. A patch of
    // the bodies cannot record this change, which is why patch has to speak of it on the error
    // stream while still ending with status 0.
    SyntheticImage::writeFile(headeredEdited, withHeader(copierHeader(0x90), edited.bytes()));
    const auto path = dir.file("h.bps");
    const auto made =
        run({"patch", headeredOriginal.string(), headeredEdited.string(), "-o", path.string()}, false);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.err.find("copier headers of"), std::string::npos) << made.err;
    EXPECT_NE(made.err.find("differ; the patch does not carry that"), std::string::npos) << made.err;
    ASSERT_EQ(apply(path, headeredOriginal).status, 0);
    // The expected header is that of the image apply was given, from seed 0x33; the edited file's
    // own header, from 0x90, must not reach the output.
    EXPECT_EQ(SyntheticImage::readFile(outPath), withHeader(header, edited.bytes()));
}

// IPS patches keep their offsets; apply warns when the patch was evidently
// made for the other layout than the image's size says. Clean names, so that
// bytes the game cannot show stand out.
struct IpsCase {
    const char *label;
    enum { PlainPair, HeaderedPairExact, IntoTheHeader, ZerosAfterTheNames, Elsewhere } patch;
    bool headeredImage;
    std::vector<std::string> warning; // empty: no warning at all

    friend void PrintTo(const IpsCase &c, std::ostream *os) { *os << c.label; }
};

class IpsLayout : public HeaderedPair, public ::testing::WithParamInterface<IpsCase> {
protected:
    // The names go in before HeaderedPair::SetUp, which writes original's bytes to the headered
    // file; names set after it would exist in memory only and the commands would not see them.
    void SetUp() override {
        for (std::size_t item = 0; item < rom::kItemCount; ++item)
            original.setName(item, typedName("Item"));
        HeaderedPair::SetUp();
    }

    // One record of `bytes` at `offset`.
    [[nodiscard]] std::filesystem::path record(std::uint32_t offset,
                                               const std::vector<std::uint8_t> &bytes) const {
        // The caller must pass from 1 to 255 bytes: the size's high byte is fixed at 0, and in IPS
        // a size of 0 announces a run of one repeated byte instead. The offset must fit in 24
        // bits.
        std::vector<std::uint8_t> patch = {'P', 'A', 'T', 'C', 'H'};
        // Offset and size are stored with the high byte first: 0x200000 with four bytes of data
        // becomes 0x20, 0, 0, 0, 4.
        patch.insert(patch.end(),
                     {static_cast<std::uint8_t>(offset >> 16), static_cast<std::uint8_t>(offset >> 8),
                      static_cast<std::uint8_t>(offset), 0, static_cast<std::uint8_t>(bytes.size())});
        patch.insert(patch.end(), bytes.begin(), bytes.end());
        patch.insert(patch.end(), {'E', 'O', 'F'});
        const auto path = dir.file("hand.ips");
        SyntheticImage::writeFile(path, patch);
        return path;
    }
};

TEST_P(IpsLayout, WarnsOnlyWhenThePatchIsEvidentlyForTheOtherLayout) {
    const auto &c = GetParam();
    std::filesystem::path patch;
    switch (c.patch) {
    case IpsCase::PlainPair: patch = patchOf(originalPath, editedPath, "p.ips"); break;
    case IpsCase::HeaderedPairExact: patch = patchOf(headeredOriginal, headeredEdited, "p.ips", true); break;
    // 0x100 lies in the first 512 bytes, which are header in a headered image and ordinary
    // contents in a plain one. That is why the same record warns in one row and not in the other.
    case IpsCase::IntoTheHeader: patch = record(0x100, {1, 2, 3}); break;
    // Just past the names of an image without a header: inside them with one.
    case IpsCase::ZerosAfterTheNames:
        // With a header the table ends 512 bytes further on, so the four zeros land inside it and
        // the warning counts 4 bytes. This is the case where the patch's offsets alone do not
        // match either layout's tables, but the result does show damage to the names.
        patch = record(static_cast<std::uint32_t>(rom::kNamesOffset + rom::kNamesLength), {0, 0, 0, 0});
        break;
    // 0x200000 lies between the starts of the two tables in either layout, and the rows expect no
    // warning for it.
    case IpsCase::Elsewhere: patch = record(0x200000, {0, 0, 0, 0}); break;
    }
    const auto image = c.headeredImage ? headeredOriginal : originalPath;
    const auto run = apply(patch, image);
    // A warning does not stop apply: rows with and without one must end with status 0 and an
    // output file.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(outPath));
    if (c.warning.empty()) {
        EXPECT_EQ(run.err, "");
        return;
    }
    // Searching backwards from position 0 can match only at the start, so this asks that the error
    // text begin with the warning.
    EXPECT_EQ(run.err.rfind("rq-items: warning: ", 0), 0u) << run.err;
    for (const auto &piece : c.warning)
        EXPECT_NE(run.err.find(piece), std::string::npos) << piece << "\n" << run.err;
}

// The addresses in the messages follow the layout they speak of: a header moves the names from
// 0x0C0D69 to 0x0C0F69 and the type words from 0x3FB512 to 0x3FB712, 0x200 or 512 bytes each.
INSTANTIATE_TEST_SUITE_P(
    Table, IpsLayout,
    ::testing::Values(
        IpsCase{"plainPatchOnPlain", IpsCase::PlainPair, false, {}},
        IpsCase{
            "plainPatchOnHeadered",
            IpsCase::PlainPair,
            true,
            {"original-h.smc\": it looks like it has a 512-byte copier header in front (its size, 4194816 "
             "bytes, is 512 more than a multiple of 1024), but the IPS patch",
             "evidently made for an image without one: it writes where an image without one keeps the item "
             "tables (names at 0x0C0D69, type words at 0x3FB512) and not where this image keeps them."}},
        IpsCase{"headeredPatchOnHeadered", IpsCase::HeaderedPairExact, true, {}},
        IpsCase{"headeredPatchOnPlain",
                IpsCase::HeaderedPairExact,
                false,
                {"evidently made for an image with a 512-byte copier header in front, which \"",
                 "original.smc\" does not have by its size (4194304 bytes)",
                 "keeps the item tables (names at 0x0C0F69, type words at 0x3FB712)"}},
        IpsCase{"intoTheHeader",
                IpsCase::IntoTheHeader,
                true,
                {"it writes into the header (its first 512 bytes)"}},
        IpsCase{"intoThePlainImagesStart", IpsCase::IntoTheHeader, false, {}},
        IpsCase{"zerosIntoTheNames",
                IpsCase::ZerosAfterTheNames,
                true,
                {"the names table at 0x0C0F69 now holds 4 bytes the game cannot show (0 before)"}},
        IpsCase{"elsewhereOnHeadered", IpsCase::Elsewhere, true, {}},
        IpsCase{"elsewhereOnPlain", IpsCase::Elsewhere, false, {}}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace rq::testing
