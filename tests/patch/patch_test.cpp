// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/bps_patch.h"
#include "patch/crc32.h"
#include "patch/ips_patch.h"
#include "tests/patch/hand_built_bps.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace rq::patch {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing::noiseBytes;

// Tests the IPS and BPS patch writers, readers and checkers against one another, and the CRC-32
// they rest on. The usual path is to derive a target from seeded noise, make a patch, apply it to
// the source and compare, then have the checker confirm the patch without building the result.
// Patches written byte by byte cover actions and damage that the writers would not produce.
// Outcomes pass through small helpers that turn a variant or an optional into bytes or a reason,
// so that a test can compare them directly.
Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

Bytes made(const PatchOutcome &outcome) {
    if (const auto *error = std::get_if<PatchError>(&outcome)) ADD_FAILURE() << describe(*error);
    return std::holds_alternative<Bytes>(outcome) ? std::get<Bytes>(outcome) : Bytes{};
}

std::string refusal(const PatchOutcome &outcome) {
    const auto *error = std::get_if<PatchError>(&outcome);
    return error ? describe(*error) : std::string("(accepted)");
}

struct IpsRecord {
    std::uint32_t offset;
    // For a run this is the number of bytes written to the target, not the bytes the record takes
    // up in the patch.
    std::uint32_t length;
    bool run;
};

// Walks the records of a well-formed patch, as a reader would meet them.
std::vector<IpsRecord> ipsRecords(const Bytes &patch) {
    std::vector<IpsRecord> records;
    // The first record follows the five bytes of "PATCH".
    std::size_t at = 5;
    // The end marker stands where an offset would, so a record whose offset spells "EOF" would end
    // the walk too early. That is why the writer must not start one there.
    while (at + 3 <= patch.size() && !(patch[at] == 'E' && patch[at + 1] == 'O' && patch[at + 2] == 'F')) {
        const std::uint32_t offset = patch[at] << 16 | patch[at + 1] << 8 | patch[at + 2];
        const std::uint32_t size = patch[at + 3] << 8 | patch[at + 4];
        at += 5;
        // A size of zero marks a run: two bytes of length and one value follow. The bytes 0 0 3, 0
        // 0, 0 4, 'r' give offset 3, length 4, and the walk moves on by 5 + 3 bytes.
        if (size == 0) {
            records.push_back({offset, static_cast<std::uint32_t>(patch[at] << 8 | patch[at + 1]), true});
            at += 3;
        } else {
            records.push_back({offset, size, false});
            at += size;
        }
    }
    return records;
}

TEST(Crc32, MatchesTheCheckValue) {
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32({}), 0u);
}

// The edited file's CRC from the original's and the blocks that differ.
struct ChangeCase {
    const char *label;
    std::size_t size;
    std::vector<std::size_t> changed; // offsets whose byte differs
    // Zero cannot stand for an edited file that is empty, as it already means an unchanged size.
    std::size_t editedSize;           // 0: the same size as the original
};

class Crc32Change : public ::testing::TestWithParam<ChangeCase> {};

// crc32Change gives the XOR between the two files' CRCs, not a CRC of its own. Identical files
// must therefore give 0, and the original's CRC is needed to get the edited one.
TEST_P(Crc32Change, GivesTheEditedFilesCrc) {
    const auto &row = GetParam();
    std::vector<std::uint8_t> original(row.size);
    // A fixed start makes the bytes the same on every run. The high byte of the state is used
    // because the low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (auto &byte : original)
        byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    auto edited = original;
    // The resize comes before the changes, so the row's offsets must lie inside the edited file,
    // not only the original.
    if (row.editedSize) edited.resize(row.editedSize, 0x5A);
    for (const std::size_t at : row.changed)
        edited[at] ^= 0xA5;
    EXPECT_EQ(crc32(original) ^ crc32Change(original, edited), crc32(edited));
}

// The rows are laid out around blocks of 4096 bytes. In "blockEdges" the size is 12293: 4095 and
// 4096 lie on both sides of a boundary, 8191 ends the second block, and 12292 is the last byte of
// a final block of five. "nearlyEverywhere" changes one byte in 12 of its 16 blocks.
INSTANTIATE_TEST_SUITE_P(
    Rows, Crc32Change,
    ::testing::Values(ChangeCase{"empty", 0, {}, 0}, ChangeCase{"identical", 100000, {}, 0},
                      ChangeCase{"firstByte", 100000, {0}, 0}, ChangeCase{"lastByte", 100000, {99999}, 0},
                      ChangeCase{"lastOfAShortLastBlock", 4097, {4096}, 0},
                      ChangeCase{"oneBlockOnly", 4096, {17, 4095}, 0},
                      ChangeCase{"blockEdges", 3 * 4096 + 5, {4095, 4096, 8191, 12292}, 0},
                      ChangeCase{"scattered", 1 << 20, {1, 70000, 300001, 777777, 1048575}, 0},
                      ChangeCase{
                          "nearlyEverywhere",
                          16 * 4096,
                          {0, 4096, 8192, 12288, 16384, 20480, 24576, 28672, 32768, 36864, 40960, 45056},
                          0},
                      ChangeCase{"longer", 10000, {5}, 10001}, ChangeCase{"shorter", 10000, {}, 9000}),
    [](const auto &info) { return std::string(info.param.label); });

// The IPS patch of source to target, after checking that it applies back
// and that no record starts at "EOF" or writes past the target's end.
Bytes expectAppliesBack(const Bytes &source, const Bytes &target) {
    const Bytes patch = made(makeIps(source, target));
    EXPECT_EQ(made(applyIps(patch, source)), target);
    EXPECT_EQ(checkIps(patch, source, target), std::nullopt);
    for (const auto &record : ipsRecords(patch)) {
        EXPECT_NE(record.offset, kIpsEofOffset);
        EXPECT_LE(record.offset + record.length, target.size());
    }
    return patch;
}

struct EditCase {
    const char *label;
    std::size_t size;
    std::size_t from; // bytes [from, to) of the target differ
    std::size_t to;
    bool sameValue; // the changed bytes all hold one value: a run

    friend void PrintTo(const EditCase &c, std::ostream *os) { *os << c.label; }
};

class IpsEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(IpsEdits, ApplyBackAndNeverStartARecordAtEof) {
    const auto &c = GetParam();
    const Bytes source = noiseBytes(c.size, 7);
    Bytes target = source;
    for (std::size_t i = c.from; i < c.to; ++i)
        target[i] = c.sameValue ? static_cast<std::uint8_t>(source[c.from] ^ 0x5A)
                                : static_cast<std::uint8_t>(~source[i]);
    expectAppliesBack(source, target);
}

// A record's size field has two bytes, so it holds at most 0xFFFF. The 149990 changed bytes of the
// long rows need at least three literal records, as two reach only 131070. In
// "recordBoundaryAtEof" a full first record ends just where the next would start at the marker's
// offset, so the writer has to cut elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Table, IpsEdits,
    ::testing::Values(
        EditCase{"firstByte", 64, 0, 1, false}, EditCase{"lastByte", 64, 63, 64, false},
        EditCase{"runAtTheEnd", 4096, 4000, 4096, true}, EditCase{"runInTheMiddle", 4096, 100, 900, true},
        EditCase{"longerThanOneRecord", 200000, 10, 150000, false},
        EditCase{"runLongerThanOneRecord", 200000, 10, 150000, true},
        EditCase{"atEof", 0x460000, kIpsEofOffset, kIpsEofOffset + 1, false},
        EditCase{"runAtEof", 0x460000, kIpsEofOffset, kIpsEofOffset + 100, true},
        EditCase{"acrossEof", 0x460000, kIpsEofOffset - 3, kIpsEofOffset + 3, false},
        EditCase{"recordBoundaryAtEof", 0x460000, kIpsEofOffset - 0xFFFF, kIpsEofOffset + 40, false},
        EditCase{"lastBytesOf16MiB", kIpsMaxFileSize, kIpsMaxFileSize - 2, kIpsMaxFileSize, false}),
    [](const auto &info) { return std::string(info.param.label); });

// Between files of other sizes: records write past the source's end (what
// they skip there reads as zeros, so the last byte is always written), and a
// shorter target is the size after the end marker.
struct SizesCase {
    const char *label;
    std::size_t sourceSize;
    std::size_t targetSize;
    int tail;                         // what the target holds past the source: -1 noise, else that byte
    std::vector<std::size_t> changed; // bytes inside both that differ

    friend void PrintTo(const SizesCase &c, std::ostream *os) { *os << c.label; }
};

class IpsSizes : public ::testing::TestWithParam<SizesCase> {};

TEST_P(IpsSizes, ApplyBackToTheTargetsSize) {
    const auto &c = GetParam();
    const Bytes source = noiseBytes(c.sourceSize, 11);
    Bytes target(source.begin(),
                 source.begin() + static_cast<std::ptrdiff_t>(std::min(c.sourceSize, c.targetSize)));
    const Bytes noise = noiseBytes(c.targetSize, 12);
    for (std::size_t i = target.size(); i < c.targetSize; ++i)
        target.push_back(c.tail < 0 ? noise[i] : static_cast<std::uint8_t>(c.tail));
    for (const auto at : c.changed)
        target[at] ^= 0x5A;
    const Bytes patch = expectAppliesBack(source, target);
    // Only a shorter target says its size after the end marker.
    const bool sized = patch.size() >= 6 && std::equal(patch.end() - 6, patch.end() - 3, "EOF");
    EXPECT_EQ(sized, c.targetSize < c.sourceSize);
}

INSTANTIATE_TEST_SUITE_P(Table, IpsSizes,
                         ::testing::Values(SizesCase{"grownByNoise", 10000, 15000, -1, {5}},
                                           SizesCase{"grownByZeros", 10000, 15000, 0, {}},
                                           SizesCase{"grownByOneZero", 10000, 10001, 0, {}},
                                           SizesCase{"grownByARun", 10000, 300000, 0xFF, {9999}},
                                           SizesCase{"grownFromNothing", 0, 4096, -1, {}},
                                           SizesCase{"grownPastEof", 0x454F40, 0x460000, 0, {}},
                                           SizesCase{"shrunk", 10000, 9000, 0, {}},
                                           SizesCase{"shrunkAndChanged", 10000, 9000, 0, {0, 4000, 8999}},
                                           SizesCase{"shrunkToNothing", 10000, 0, 0, {}}),
                         [](const auto &info) { return std::string(info.param.label); });

// The parameter is the distance between changed bytes: a stride of 4 leaves three equal bytes
// between two changes.
class IpsRecordLimit : public ::testing::TestWithParam<std::size_t> {};

// Changes closer than a record header are bridged, so the records run to
// their size limit; cut there, a record still begins and ends with a
// changed byte, and the equal bytes between two records are not written.
TEST_P(IpsRecordLimit, RecordsBeginAndEndWithAChangedByte) {
    const std::size_t stride = GetParam();
    const Bytes source = noiseBytes(300000, 21);
    Bytes target = source;
    // Offset 0 is changed, and the last change lies at 300000 - stride, because each stride used
    // divides the size.
    for (std::size_t i = 0; i < target.size(); i += stride)
        target[i] ^= 0x5A;
    const Bytes patch = made(makeIps(source, target));
    EXPECT_EQ(made(applyIps(patch, source)), target);
    const auto records = ipsRecords(patch);
    // With at most 65535 bytes to a record, 300000 bytes need at least five. Fewer would mean that
    // the size limit was never met.
    ASSERT_GT(records.size(), 4u);
    std::size_t covered = 0;
    for (const auto &record : records) {
        ASSERT_FALSE(record.run);
        EXPECT_NE(source[record.offset], target[record.offset]) << record.offset;
        EXPECT_NE(source[record.offset + record.length - 1], target[record.offset + record.length - 1])
            << record.offset;
        covered += record.length;
    }
    // The equal bytes left out are the stride - 1 after the last change and as many between two
    // neighbouring records. For stride 4 and five records that is 300000 - 3 - 4 * 3 = 299985. The
    // sum does not depend on where the writer cuts.
    EXPECT_EQ(covered, target.size() - (stride - 1) - (records.size() - 1) * (stride - 1));
}

// A new stride must divide 300000, or the count of equal bytes at the end of the file is wrong. At
// 6 the gap is five bytes, just what a record's offset and size take.
INSTANTIATE_TEST_SUITE_P(Strides, IpsRecordLimit, ::testing::Values(2, 4, 6));

TEST(Ips, WritesARunRecordForARunAtTheEnd) {
    const Bytes source(300, 0);
    Bytes target = source;
    std::fill(target.end() - 100, target.end(), 0xFF);
    const Bytes patch = made(makeIps(source, target));
    const auto records = ipsRecords(patch);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].run);
    EXPECT_EQ(records[0].offset, 200u);
    EXPECT_EQ(records[0].length, 100u);
    // "PATCH" takes 5 bytes, the run record 3 + 2 + 2 + 1 = 8, and the end marker 3.
    EXPECT_EQ(patch.size(), 5u + 8u + 3u);
}

TEST(Ips, RecordRangesAreWhereTheRecordsWrite) {
    const Bytes source = noiseBytes(4000, 8);
    Bytes target = source;
    // The fill gives a run record, while the two single bytes below lie far enough away to be
    // literals, so both kinds of record are compared.
    std::fill(target.begin() + 100, target.begin() + 300, 0x11); // a run
    target[2000] ^= 1;
    target[3999] ^= 1;
    const Bytes patch = made(makeIps(source, target));
    const auto ranges = ipsRecordRanges(patch);
    ASSERT_TRUE(ranges);
    const auto records = ipsRecords(patch);
    ASSERT_EQ(ranges->size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ((*ranges)[k].offset, records[k].offset) << k;
        EXPECT_EQ((*ranges)[k].length, records[k].length) << k;
    }
    // Without its last byte the patch ends in "EO". The ranges are then withheld altogether, not
    // given up to the damage.
    EXPECT_FALSE(ipsRecordRanges(Bytes(patch.begin(), patch.end() - 1)));
}

TEST(Ips, UnchangedFileGivesAnEmptyPatch) {
    const Bytes source = noiseBytes(100, 3);
    // No record lies between the magic and the end marker.
    EXPECT_EQ(made(makeIps(source, source)), bytesOf("PATCHEOF"));
}

TEST(Ips, RefusesWhatItCannotExpress) {
    EXPECT_NE(refusal(makeIps(Bytes(kIpsMaxFileSize + 1), Bytes(kIpsMaxFileSize + 1))).find("16 MiB"),
              std::string::npos);
    EXPECT_NE(refusal(makeIps(Bytes(10), Bytes(kIpsMaxFileSize + 1))).find("16 MiB"), std::string::npos);
    // The size after the end marker has 24 bits.
    EXPECT_NE(refusal(makeIps(Bytes(kIpsMaxFileSize + 1), Bytes(kIpsMaxFileSize))).find("16 MiB"),
              std::string::npos);
}

TEST(Ips, ReaderRefusesDamagedPatches) {
    const Bytes source(16, 0);
    // In order: nothing at all, no end marker, a record cut inside its offset, a literal that
    // announces five bytes and has two, a run with one of its three last bytes, and a wrong magic.
    const std::vector<Bytes> damaged = {{},
                                        bytesOf("PATCH"),
                                        {'P', 'A', 'T', 'C', 'H', 0, 0},
                                        {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 5, 'a', 'b'},
                                        {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 0, 0},
                                        bytesOf("XATCHEOF")};
    for (const auto &patch : damaged)
        EXPECT_TRUE(std::holds_alternative<PatchError>(applyIps(patch, source))) << patch.size();
    // After the marker comes either nothing or a size of exactly three bytes, so two bytes are
    // refused.
    EXPECT_TRUE(std::holds_alternative<PatchError>(applyIps(bytesOf("PATCHEOFxy"), source)));
    // The optional size after the marker truncates.
    EXPECT_EQ(made(applyIps(Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F', 0, 0, 4}, source)).size(), 4u);
    // ...and never lengthens.
    EXPECT_EQ(made(applyIps(Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F', 0, 1, 0}, source)).size(), 16u);
}

TEST(Ips, ARecordBeyondTheLimitIsRefusedNamingWhereItEnds) {
    // Three bytes at 0x000100 of a 16-byte file, under a limit of 200 bytes.
    const Bytes patch = {'P', 'A', 'T', 'C', 'H', 0, 1, 0, 0, 3, 'a', 'b', 'c', 'E', 'O', 'F'};
    // The record starts at 0x100 = 256 and writes three bytes, so it ends at 259.
    EXPECT_EQ(refusal(applyIps(patch, Bytes(16, 0), 200)),
              "its records reach byte 259, more than the 200 bytes this command writes");
    // The limit is inclusive: a result of exactly 259 bytes is written, and the 16-byte file grows
    // to reach it.
    EXPECT_EQ(made(applyIps(patch, Bytes(16, 0), 259)).size(), 259u);
}

std::string checkReason(const std::optional<PatchError> &check) {
    return check ? describe(*check) : "(reproduces)";
}

// Every byte of `target` changed in turn, and the target one byte longer:
// the check names the first byte that differs, or the size.
template <typename Check> void expectEveryChangeFound(const Bytes &target, Check check) {
    for (std::size_t p = 0; p < target.size(); ++p) {
        Bytes other = target;
        // One flipped bit always makes a different byte, and as only this byte differs, its
        // position must be the one the check names.
        other[p] ^= 0x01;
        EXPECT_EQ(checkReason(check(other)), "the result differs at byte " + std::to_string(p));
    }
    // The added byte leaves the beginning equal, so only a comparison of the sizes can find it.
    Bytes longer = target;
    longer.push_back(0);
    EXPECT_EQ(checkReason(check(longer)),
              "it gives " + std::to_string(target.size()) + " bytes, not " + std::to_string(longer.size()));
}

struct IpsCheckCase {
    const char *label;
    Bytes patch;

    friend void PrintTo(const IpsCheckCase &c, std::ostream *os) { *os << c.label; }
};

class IpsCheck : public ::testing::TestWithParam<IpsCheckCase> {};

// What applyIps makes of the patch is what the check accepts, and nothing else.
TEST_P(IpsCheck, AcceptsExactlyWhatApplyGives) {
    const Bytes source = bytesOf("0123456789");
    // The expected target comes from applyIps itself, so a row needs only a patch. A patch that
    // does not apply fails the test in made.
    const Bytes target = made(applyIps(GetParam().patch, source));
    EXPECT_EQ(checkIps(GetParam().patch, source, target), std::nullopt);
    expectEveryChangeFound(target,
                           [&](const Bytes &other) { return checkIps(GetParam().patch, source, other); });
}

// Joins records given as raw bytes without looking at them, so a row can hold overlaps or offsets
// past the end. The tail goes after the marker, where the truncating size stands.
Bytes ipsOf(std::vector<Bytes> records, Bytes tail = {}) {
    Bytes patch = bytesOf("PATCH");
    for (const auto &record : records)
        patch.insert(patch.end(), record.begin(), record.end());
    patch.insert(patch.end(), {'E', 'O', 'F'});
    patch.insert(patch.end(), tail.begin(), tail.end());
    return patch;
}

// On the ten-byte source "run" gives "012rrrr789" and "truncates" gives "0a2345". In
// "overlapsThePreviousByOne" both records write 'b' at byte 3, so the overlap agrees with the
// target and passes. "lengthensTheFile" writes at 12 and gives 14 bytes, and "truncatesToMore"
// stays at ten.
INSTANTIATE_TEST_SUITE_P(
    Table, IpsCheck,
    ::testing::Values(IpsCheckCase{"noRecord", ipsOf({})},
                      IpsCheckCase{"literals", ipsOf({{0, 0, 1, 0, 2, 'a', 'b'}, {0, 0, 7, 0, 1, 'c'}})},
                      IpsCheckCase{"run", ipsOf({{0, 0, 3, 0, 0, 0, 4, 'r'}})},
                      IpsCheckCase{"overlapsThePreviousByOne",
                                   ipsOf({{0, 0, 2, 0, 2, 'a', 'b'}, {0, 0, 3, 0, 2, 'b', 'c'}})},
                      IpsCheckCase{"lengthensTheFile", ipsOf({{0, 0, 12, 0, 2, 'x', 'y'}})},
                      IpsCheckCase{"truncates", ipsOf({{0, 0, 1, 0, 1, 'a'}}, {0, 0, 6})},
                      IpsCheckCase{"truncatesToMore", ipsOf({}, {0, 0, 13})}),
    [](const auto &info) { return std::string(info.param.label); });

// The target passed to the check is the plain source, yet the answer must be the reader's reason
// and not a differing byte.
TEST(IpsCheck, RefusesWhatDoesNotApplyWithTheSameReason) {
    const Bytes source = bytesOf("0123456789");
    for (const auto &patch : {bytesOf("PATCH"), bytesOf("XATCHEOF"), bytesOf("PATCHEOFxy"),
                              Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 5, 'a', 'b'}})
        EXPECT_EQ(checkReason(checkIps(patch, source, source)), refusal(applyIps(patch, source)));
}

// makeIps writes its records in order, each with the target's bytes; a
// record that a later one writes over is refused even where the result
// would be right.
TEST(IpsCheck, RefusesARecordWithBytesALaterOneReplaces) {
    const Bytes source = bytesOf("0123456789");
    // The first record puts 'a' at byte 2 and the second puts the source's '2' back. Applying
    // gives the source again, but the check compares each record's bytes with the target and stops
    // at the 'a'.
    const Bytes patch = ipsOf({{0, 0, 2, 0, 1, 'a'}, {0, 0, 2, 0, 1, '2'}});
    EXPECT_EQ(made(applyIps(patch, source)), source);
    EXPECT_EQ(checkReason(checkIps(patch, source, source)), "the result differs at byte 2");
}

TEST(Bps, SmallPatchHasTheExpectedBytes) {
    const Bytes patch = makeBps(bytesOf("abc"), bytesOf("abd"));
    // Sizes 3, 3, no metadata; "ab" read from the source: ((2 - 1) << 2) | 0; then a
    // literal of 1 byte: ((1 - 1) << 2) | 1.
    const Bytes head = {'B', 'P', 'S', '1', 0x83, 0x83, 0x80, 0x84, 0x81, 'd'};
    // The twelve bytes after the actions are the CRC-32s of the source, the target and the patch.
    ASSERT_EQ(patch.size(), head.size() + 12);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), patch.begin()));
    // The source's CRC-32 follows the ten bytes of the head, lowest byte first. The cast keeps the
    // top byte from being shifted into the sign of an int.
    EXPECT_EQ(patch[10] | patch[11] << 8 | patch[12] << 16 | static_cast<std::uint32_t>(patch[13]) << 24,
              crc32(bytesOf("abc")));
}

TEST(Bps, ARunIsOneLiteralAndAnOverlappingTargetCopy) {
    const Bytes source(200, 0);
    const Bytes target(200, 1);
    const Bytes patch = makeBps(source, target);
    // The sizes, 200 = 0x48 + 128 * (0 + 1), are 0x48 0x80; no metadata, 0x80. One literal
    // byte, 0x81 0x01; then 199 bytes copied from the target's offset 0 onto themselves:
    // ((198 << 2) | 3) = 795 = 0x1B + 128 * (5 + 1), written 0x1B 0x85, and the move 0, 0x80.
    const Bytes expected = {'B', 'P', 'S', '1', 0x48, 0x80, 0x48, 0x80, 0x80, 0x81, 0x01, 0x1B, 0x85, 0x80};
    // The CRC-32s at the end are left out of the comparison of bytes; applying the patch below
    // covers them.
    ASSERT_EQ(patch.size(), expected.size() + 12);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), patch.begin()));
    EXPECT_EQ(made(applyBps(patch, source)), target);
}

struct BpsCase {
    const char *label;
    std::size_t sourceSize;
    std::size_t targetSize;
    std::size_t from;
    // The range is inverted in the target, so it must end within targetSize. Equal ends leave the
    // target as it is.
    std::size_t to;

    friend void PrintTo(const BpsCase &c, std::ostream *os) { *os << c.label; }
};

class BpsEdits : public ::testing::TestWithParam<BpsCase> {};

TEST_P(BpsEdits, ApplyBack) {
    const auto &c = GetParam();
    const Bytes source = noiseBytes(c.sourceSize, 11);
    Bytes target = noiseBytes(c.targetSize, 11); // the same noise: shares the source's first bytes
    for (std::size_t i = c.from; i < c.to; ++i)
        target[i] = static_cast<std::uint8_t>(~target[i]);
    EXPECT_EQ(made(applyBps(makeBps(source, target), source)), target);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BpsEdits,
    ::testing::Values(BpsCase{"unchanged", 1000, 1000, 0, 0}, BpsCase{"firstByte", 1000, 1000, 0, 1},
                      BpsCase{"lastByte", 1000, 1000, 999, 1000}, BpsCase{"scattered", 1000, 1000, 3, 5},
                      BpsCase{"everything", 1000, 1000, 0, 1000}, BpsCase{"grown", 1000, 1500, 200, 210},
                      BpsCase{"shrunk", 1500, 1000, 990, 1000}, BpsCase{"fromEmpty", 0, 50, 0, 0},
                      BpsCase{"toEmpty", 50, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.label); });

struct HandBuiltCase {
    const char *label;
    std::string_view source;
    std::string_view target; // what the patch promises (its size and CRC-32)
    // For "everyAction", 0x84 reads two source bytes, "01", and 0x81 takes the literal 'x'. Then
    // 0x8B 0x80 copies three target bytes from offset 0, "01x", and 0x86 0x84 copies two source
    // bytes after moving forward by 2, "23". Together they give "01x01x23".
    Bytes actions;
    // Only part of the reason, looked for inside the whole message.
    const char *refusal; // nullptr: the patch gives `target`

    friend void PrintTo(const HandBuiltCase &c, std::ostream *os) { *os << c.label; }
};

class HandBuiltBps : public ::testing::TestWithParam<HandBuiltCase> {};

TEST_P(HandBuiltBps, GivesTheTargetOrTheReason) {
    const auto &c = GetParam();
    // handBuiltBps computes the CRC-32s for the row's bytes, so a row that is refused is refused
    // for its actions. A copy leaves its offset at its end: in "sourceCopyForwardThenBack" 0x86
    // moves to 3, "def" is copied, and the offset stands at 6. Hence 0x8D has to go back by 6, not
    // 3, to reach "abc".
    const auto outcome = applyBps(testing::handBuiltBps(c.source, c.target, c.actions), bytesOf(c.source));
    if (c.refusal)
        EXPECT_NE(refusal(outcome).find(c.refusal), std::string::npos) << refusal(outcome);
    else
        EXPECT_EQ(made(outcome), bytesOf(c.target));
}

// Bytes kept in front of the target (a copier header) are not part of what
// the patch sees: a TargetCopy counts from the target's start, the target's
// CRC-32 leaves them out.
TEST_P(HandBuiltBps, KeepsBytesInFrontThatTheCopiesDoNotSee) {
    const auto &c = GetParam();
    const Bytes kept = bytesOf("KEPT");
    const auto outcome =
        applyBps(testing::handBuiltBps(c.source, c.target, c.actions), bytesOf(c.source), kept);
    if (c.refusal) {
        EXPECT_NE(refusal(outcome).find(c.refusal), std::string::npos) << refusal(outcome);
        return;
    }
    // The kept bytes come out in front of the target. Had a TargetCopy counted from the start of
    // the output, its rows would repeat letters of "KEPT".
    Bytes expected = kept;
    expected.insert(expected.end(), c.target.begin(), c.target.end());
    EXPECT_EQ(made(outcome), expected);
}

// The check in place reads the patch as applyBps does and compares each
// byte it would write: it accepts the target and finds any other file.
TEST_P(HandBuiltBps, CheckAgreesWithApply) {
    const auto &c = GetParam();
    const Bytes source = bytesOf(c.source);
    const Bytes patch = testing::handBuiltBps(c.source, c.target, c.actions);
    auto check = [&](const Bytes &target) {
        // The CRC-32 is that of the file being checked, even when it was altered. The expected
        // answer is still the differing byte or the size, so these must be reported ahead of a
        // CRC-32 that does not match the patch.
        return checkBps(patch, source, target, {crc32(source), crc32(target)});
    };
    if (c.refusal) {
        EXPECT_EQ(checkReason(check(bytesOf(c.target))), refusal(applyBps(patch, source)));
        return;
    }
    EXPECT_EQ(check(bytesOf(c.target)), std::nullopt);
    expectEveryChangeFound(bytesOf(c.target), check);
    // The CRC-32s it is given are the ones the patch must record.
    EXPECT_NE(checkBps(patch, source, bytesOf(c.target), {crc32(source) ^ 1, crc32(bytesOf(c.target))}),
              std::nullopt);
    // The bytes are right in both calls and only one of the given CRC-32s is wrong, so the check
    // has to compare each of the two with the patch.
    EXPECT_NE(checkBps(patch, source, bytesOf(c.target), {crc32(source), crc32(bytesOf(c.target)) ^ 1}),
              std::nullopt);
}

// An action is ((length - 1) << 2) | kind: 0 SourceRead, 1 TargetRead, 2 SourceCopy,
// 3 TargetCopy. A copy's offset moves by (distance << 1) | (1 when backwards).
INSTANTIATE_TEST_SUITE_P(
    Table, HandBuiltBps,
    ::testing::Values(
        HandBuiltCase{"sourceCopyForwardThenBack", "abcdef", "defabc", {0x8A, 0x86, 0x8A, 0x8D}, nullptr},
        HandBuiltCase{"sourceCopyAfterSourceRead", "hello world", "helloworld", {0x90, 0x92, 0x8C}, nullptr},
        HandBuiltCase{
            "sourceCopyOffsetPersists", "abcdef", "bcdef", {0x82, 0x82, 0x86, 0x80, 0x86, 0x80}, nullptr},
        HandBuiltCase{
            "targetCopyOverlapRepeatsAPattern", "", "abababab", {0x85, 'a', 'b', 0x97, 0x80}, nullptr},
        HandBuiltCase{"targetCopyOverlapRepeatsOneByte", "", "xxxxxx", {0x81, 'x', 0x93, 0x80}, nullptr},
        HandBuiltCase{"targetCopyBackwardsAfterACopy",
                      "",
                      "abcXabca",
                      {0x8D, 'a', 'b', 'c', 'X', 0x8B, 0x80, 0x83, 0x87},
                      nullptr},
        HandBuiltCase{"everyAction", "0123", "01x01x23", {0x84, 0x81, 'x', 0x8B, 0x80, 0x86, 0x84}, nullptr},
        HandBuiltCase{"sourceCopyBeforeTheStart", "abc", "a", {0x82, 0x83}, "outside its file"},
        HandBuiltCase{"sourceCopyPastTheEnd", "abc", "bcd", {0x8A, 0x82}, "past the end of the source"},
        HandBuiltCase{
            "targetCopyOfWhatIsNotYetWritten", "", "aa", {0x81, 'a', 0x83, 0x82}, "outside its file"},
        HandBuiltCase{"targetCopyIntoAnEmptyTarget", "", "a", {0x83, 0x80}, "outside its file"},
        HandBuiltCase{"copyWithoutItsOffset", "abc", "abc", {0x8A}, "ends inside an action"}),
    [](const auto &info) { return std::string(info.param.label); });

// A change as each row makes it, from seeded noise.
struct SizeCase {
    const char *label;
    // Changes the target in place and must keep its size, because makeIps refuses files of
    // different sizes. A plain function pointer is enough, as the lambdas capture nothing.
    void (*edit)(Bytes &target);
    std::size_t maxBpsSize; // 0: only the bound against IPS

    friend void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.label; }
};

// The BPS header of files below 256 MiB (magic, two sizes of at most four
// bytes, no metadata) and its three CRC-32s.
constexpr std::size_t kBpsHeaderAndFooter = 4 + 4 + 4 + 1 + 12;
// Large enough for the furthest fixed offset in the rows, 205000.
constexpr std::size_t kSizeCaseBytes = 1 << 20;

class BpsSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BpsSize, IsNeverLargerThanTheIpsOfTheSameChangeAndAppliesBack) {
    const Bytes source = noiseBytes(kSizeCaseBytes, 17);
    Bytes target = source;
    GetParam().edit(target);
    BpsChecksums checksums;
    // makeBps also hands out the CRC-32s of both files, and these are compared below with ones
    // computed afresh.
    const Bytes bps = makeBps(source, target, &checksums);
    const Bytes ips = made(makeIps(source, target));
    EXPECT_EQ(made(applyBps(bps, source)), target);
    EXPECT_EQ(checkBps(bps, source, target, {crc32(source), crc32(target)}), std::nullopt);
    EXPECT_EQ(checksums.source, crc32(source));
    EXPECT_EQ(checksums.target, crc32(target));
    EXPECT_EQ(checkIps(ips, source, target), std::nullopt);
    // The bound is relative: the BPS actions may take no more room than the whole IPS patch, with
    // only the fixed parts of the format allowed on top.
    EXPECT_LE(bps.size(), ips.size() + kBpsHeaderAndFooter) << "IPS " << ips.size();
    if (GetParam().maxBpsSize) {
        EXPECT_LE(bps.size(), GetParam().maxBpsSize) << "IPS " << ips.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BpsSize,
    ::testing::Values(
        SizeCase{"fill200000", [](Bytes &t) { std::fill(t.begin() + 5000, t.begin() + 205000, 0); }, 64},
        SizeCase{"repeatedPattern",
                 [](Bytes &t) {
                     // The modulo leaves out the literal's terminating zero. Only 64 bytes are
                     // allowed for 50000, so the pattern has to be written once and then copied
                     // onto itself.
                     for (std::size_t i = 0; i < 50000; ++i)
                         t[300 + i] = "pattern"[i % 7];
                 },
                 64},
        SizeCase{"blockMoved",
                 [](Bytes &t) {
                     // The block is saved first because the next copy overwrites it. The 11000
                     // bytes after it slide down to 1000, and the block goes in behind them at
                     // 12000. That copy overlaps itself, which is allowed as it moves towards the
                     // front.
                     const Bytes block(t.begin() + 1000, t.begin() + 9000);
                     std::copy(t.begin() + 9000, t.begin() + 20000, t.begin() + 1000);
                     std::copy(block.begin(), block.end(), t.begin() + 12000);
                 },
                 128},
        SizeCase{"blockRepeatedFurtherOn",
                 [](Bytes &t) { std::copy(t.begin() + 100, t.begin() + 4100, t.begin() + 30000); }, 128},
        SizeCase{"scatteredBytes",
                 [](Bytes &t) {
                     for (std::size_t i = 0; i < t.size(); i += 97)
                         t[i] ^= 0xFF;
                 },
                 0},
        SizeCase{"pairsAFewBytesApart",
                 [](Bytes &t) {
                     // Each pair is followed by five equal bytes, as many as the offset and size
                     // of an IPS record take.
                     for (std::size_t i = 0; i < 60000; i += 7)
                         t[i] ^= 1, t[i + 1] ^= 1;
                 },
                 0},
        SizeCase{"noiseSpan",
                 [](Bytes &t) {
                     // Another seed than the source's gives data that the source does not offer
                     // for copying.
                     const Bytes fresh = noiseBytes(5000, 99);
                     std::copy(fresh.begin(), fresh.end(), t.begin() + 777);
                 },
                 0},
        SizeCase{"everyFourthByte",
                 [](Bytes &t) {
                     // Four target bytes may cost three in the patch: an action and its literal
                     // for the changed byte, and one SourceRead for the three equal ones. For 1
                     // MiB that is 786432 bytes plus the fixed 25.
                     for (std::size_t i = 0; i < t.size(); i += 4)
                         t[i] ^= 0x5A;
                 },
                 kSizeCaseBytes / 4 * 3 + kBpsHeaderAndFooter},
        // New data long enough that the writer stops looking at every
        // position; what comes after it is still found.
        SizeCase{"newDataThenAMovedBlock",
                 [](Bytes &t) {
                     const Bytes fresh = noiseBytes(100000, 31);
                     std::copy(fresh.begin(), fresh.end(), t.begin() + 1000);
                     // The moved block has 8000 bytes but only 200 are allowed beyond the new
                     // data, so it cannot pass as literals.
                     std::copy(t.begin() + 120000, t.begin() + 128000, t.begin() + 101000);
                 },
                 100000 + 200},
        SizeCase{"newDataThenATableOfRepeatedWords",
                 [](Bytes &t) {
                     const Bytes fresh = noiseBytes(100000, 32);
                     std::copy(fresh.begin(), fresh.end(), t.begin() + 1000);
                     const Bytes choice = noiseBytes(4000, 33);
                     static constexpr std::uint8_t kWords[5][2] = {
                         {0x12, 0x34}, {0xAB, 0xCD}, {0x55, 0x55}, {0x0F, 0xF0}, {0x77, 0x01}};
                     // The 4000 words take 8000 bytes, and 3600 are allowed for them and the rest
                     // of the patch. That is less than one byte a word, so longer repeats have to
                     // be found.
                     for (std::size_t k = 0; k < choice.size(); ++k) {
                         t[101000 + 2 * k] = kWords[choice[k] % 5][0];
                         t[101000 + 2 * k + 1] = kWords[choice[k] % 5][1];
                     }
                 },
                 100000 + 3600},
        SizeCase{"lastByte", [](Bytes &t) { t.back() ^= 1; }, 48},
        SizeCase{"twoFarApart", [](Bytes &t) { t[10] ^= 1, t[t.size() - 10] ^= 1; }, 48}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(Bps, RefusesTheWrongSourceAndADamagedPatch) {
    const Bytes source = noiseBytes(500, 5);
    Bytes target = source;
    target[100] ^= 1;
    const Bytes patch = makeBps(source, target);

    Bytes otherSource = source;
    otherSource[400] ^= 1;
    EXPECT_NE(refusal(applyBps(patch, otherSource)).find("another source"), std::string::npos);
    EXPECT_TRUE(std::get<PatchError>(applyBps(patch, otherSource)).otherSource());
    ASSERT_TRUE(bpsSource(patch));
    EXPECT_EQ(bpsSource(patch)->size, source.size());
    EXPECT_EQ(bpsSource(patch)->crc, crc32(source));
    EXPECT_FALSE(bpsSource(Bytes(patch.begin(), patch.begin() + 15)));
    EXPECT_FALSE(bpsSource(bytesOf("PATCH and more than sixteen bytes")));
    EXPECT_NE(refusal(applyBps(patch, Bytes(source.begin(), source.end() - 1))).find("another source"),
              std::string::npos);
    for (std::size_t i = 0; i < patch.size(); ++i) {
        Bytes damaged = patch;
        damaged[i] ^= 0x40;
        const auto outcome = applyBps(damaged, source);
        ASSERT_TRUE(std::holds_alternative<PatchError>(outcome)) << "byte " << i;
        EXPECT_FALSE(std::get<PatchError>(outcome).otherSource()) << "byte " << i;
    }
    for (std::size_t length = 0; length < patch.size(); ++length)
        EXPECT_TRUE(std::holds_alternative<PatchError>(
            applyBps(Bytes(patch.begin(), patch.begin() + length), source)));
}

// Large enough that a build with threads computes the two CRC-32s on threads
// of their own; a build without computes them in turn. Both must make these
// patches byte for byte: their sizes and own CRC-32s as the encoder made
// them when it had only the threaded path.
struct KnownPatchCase {
    const char *label;
    std::uint32_t targetSeed; // 0: the source with a byte changed every 5000
    std::size_t size;
    std::uint32_t crc;

    friend void PrintTo(const KnownPatchCase &c, std::ostream *os) { *os << c.label; }
};

class BpsKnownPatch : public ::testing::TestWithParam<KnownPatchCase> {};

TEST_P(BpsKnownPatch, IsMadeByteForByte) {
    const auto &c = GetParam();
    const Bytes source = noiseBytes(300000, 41);
    Bytes target = c.targetSeed ? noiseBytes(300000, c.targetSeed) : source;
    if (!c.targetSeed)
        for (std::size_t i = 1000; i < target.size(); i += 5000)
            target[i] ^= 0x5A;
    BpsChecksums checksums;
    const Bytes patch = makeBps(source, target, &checksums);
    EXPECT_EQ(checksums.source, crc32(source));
    EXPECT_EQ(checksums.target, crc32(target));
    EXPECT_EQ(patch.size(), c.size);
    EXPECT_EQ(crc32(std::span(patch).first(patch.size() - 4)), c.crc); // the patch's own CRC-32
    EXPECT_EQ(made(applyBps(patch, source)), target);
}

INSTANTIATE_TEST_SUITE_P(Table, BpsKnownPatch,
                         ::testing::Values(KnownPatchCase{"fewChanges", 0, 324, 0x82DA4378},
                                           KnownPatchCase{"otherEverywhere", 42, 300026, 0xA8027D3B}),
                         [](const auto &info) { return std::string(info.param.label); });

// Given its own output, a patch says so, with the target's size and CRC-32;
// a patch whose target is its source still applies to it.
TEST(Bps, NamesItsOwnOutputAlreadyApplied) {
    const Bytes source = noiseBytes(500, 6);
    for (const std::size_t grow : {0u, 30u}) {
        SCOPED_TRACE(grow);
        Bytes target = source;
        target[7] ^= 0x10;
        target.insert(target.end(), grow, 0x5A);
        const auto outcome = applyBps(makeBps(source, target), target);
        ASSERT_TRUE(std::holds_alternative<PatchError>(outcome));
        EXPECT_EQ(std::get<PatchError>(outcome),
                  (PatchError{PatchFault::AlreadyApplied, target.size(), 0, crc32(target)}));
        EXPECT_FALSE(std::get<PatchError>(outcome).otherSource());
    }
    EXPECT_EQ(made(applyBps(makeBps(source, source), source)), source);
}

// The phrases, written out: the readers give codes and numbers, and
// describe() is the one place these words are made.
TEST(PatchError, DescribesEachFaultWithItsNumbers) {
    const std::pair<PatchError, std::string_view> cases[] = {
        {{PatchFault::NotBps}, "not a BPS patch"},
        {{PatchFault::NotIps}, "not an IPS patch"},
        {{PatchFault::CutShort, 9, 19},
         "the patch is cut short: it has 9 bytes, and the smallest BPS patch has 19"},
        {{PatchFault::TargetTooLarge, 5000, 4096},
         "it declares a target of 5000 bytes, more than the 4096 bytes this command writes"},
        {{PatchFault::OtherSource, 4194304, 4194816, 0x0BADF00D, 0xCAFE},
         "the patch was made for another source file (4194304 bytes, CRC-32 0x0BADF00D), not this one "
         "(4194816 bytes, CRC-32 0x0000CAFE)"},
        {{PatchFault::AlreadyApplied, 4194304, 0, 0x12345678},
         "the image is already patched: it is the patch's target (4194304 bytes, CRC-32 0x12345678)"},
        {{PatchFault::AlreadyApplied}, "the image is already patched (applying the patch changes no byte)"},
        {{PatchFault::ReachTooLarge, 70000, 65536},
         "its records reach byte 70000, more than the 65536 bytes this command writes"},
        {{PatchFault::GivesOtherSize, 10, 12}, "it gives 10 bytes, not 12"},
        {{PatchFault::DiffersAt, 4097}, "the result differs at byte 4097"},
        {{PatchFault::BeyondIpsReach}, "an IPS patch cannot reach beyond 16 MiB; write a .bps patch instead"},
    };
    for (const auto &[error, phrase] : cases)
        EXPECT_EQ(describe(error), phrase);
}

} // namespace
} // namespace rq::patch
