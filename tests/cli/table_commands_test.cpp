// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "tests/support/synthetic_image.h"

#include "cli_runner.h"
#include "rom/image_file.h"
#include "text/name_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace rq::testing {
namespace {

// An image on disk with noise outside the tables, and its bytes as written.
class ImageOnDisk : public ::testing::Test {
protected:
    // Records the bytes of the image just written as the baseline for changedOffsets(). A second
    // save() in one test moves the baseline, so changes made before it are no longer seen.
    void save(const SyntheticImage &image) {
        image.save(path);
        original = image.bytes();
    }
    // Reads the file again on each call, so it shows what a command left on disk and not what the
    // test holds in memory.
    [[nodiscard]] std::vector<std::uint8_t> now() const { return SyntheticImage::readFile(path); }
    [[nodiscard]] std::vector<std::size_t> changedOffsets() const { return differences(original, now()); }

    // Must stay declared before the paths: members are initialised in order of declaration, and
    // the paths below call dir.file().
    TempDir dir;
    std::filesystem::path path = dir.file("image.smc");
    std::filesystem::path text = dir.file("names.txt");
    // Empty until save() has run, so changedOffsets() means something only after it.
    std::vector<std::uint8_t> original;
};

// The shift is used twice: it lengthens the image and moves its tables, so 512 gives an image with
// a copier header and 0 a plain one.
struct RoundTripCase {
    std::uint32_t seed;
    std::uint64_t shift;

    // GoogleTest finds this by argument-dependent lookup and prints a failing parameter as, say,
    // "4+512".
    friend void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.seed << "+" << c.shift; }
};

class RoundTrip : public ImageOnDisk, public ::testing::WithParamInterface<RoundTripCase> {};

// Names hold every byte value, with runs of 255 at the end, in the middle and alone.
TEST_P(RoundTrip, DumpThenInsertLeavesTheImageByteForByte) {
    // The seed drives both the image's noise and the names, so a failing case can be repeated
    // exactly.
    const auto [seed, shift] = GetParam();
    SyntheticImage image({.size = kImageSize + shift, .seed = seed, .shift = shift});
    std::mt19937 random(seed);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        text::Name name;
        // The first 24 items count upwards through 24 * 11 = 264 codes, cut to a byte: item 23
        // starts at 253, reaches 255 at k = 2 and goes on from 0. The later items are random.
        for (std::size_t k = 0; k < name.size(); ++k)
            name[k] = static_cast<text::NameCode>(item < 24 ? item * 11 + k : random());
        // Gives 0 to 13 blanks at the end, laid over the codes chosen above. The inner loop stops
        // at the name's length, so 11, 12 and 13 all make a name of blanks only, which therefore
        // turns up more often than any single shorter run.
        const auto blanks = random() % 14;
        for (std::size_t k = 0; k < name.size() && k < blanks; ++k)
            name[name.size() - 1 - k] = text::kBlank;
        image.setName(item, name);
    }
    save(image);
    // Both commands must get the same option: the tables lie 512 bytes further on in a shifted
    // image, and reading without --header would look in the wrong place.
    const std::vector<std::string> header =
        shift ? std::vector<std::string>{"--header"} : std::vector<std::string>{};
    auto dumpArguments = std::vector<std::string>{"dump", path.string()};
    dumpArguments.insert(dumpArguments.end(), header.begin(), header.end());
    const auto dump = runCli(dumpArguments);
    ASSERT_EQ(dump.status, 0) << dump.err;
    // No line may end in a blank, so the blanks that pad a name must not reach the text; insert
    // has to put them back for the bytes to match.
    EXPECT_EQ(dump.out.find(" \n"), std::string::npos);
    writeText(text, dump.out);

    auto insertArguments = std::vector<std::string>{"insert", path.string(), text.string()};
    insertArguments.insert(insertArguments.end(), header.begin(), header.end());
    const auto insert = runCli(insertArguments);
    ASSERT_EQ(insert.status, 0) << insert.err;
    // The report and the file are checked apart: a count of zero alone would not show that the
    // bytes stayed as they were.
    EXPECT_NE(insert.out.find("0 names and 0 types changed"), std::string::npos);
    EXPECT_TRUE(changedOffsets().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip,
                         ::testing::Values(RoundTripCase{1, 0}, RoundTripCase{2, 0}, RoundTripCase{3, 0},
                                           RoundTripCase{4, 512}, RoundTripCase{5, 512}));

// Item 5 already has the name the text gives it, so only its type counts as a change, and only
// item 300's name does. Type 0 is set first so that type 3 is sure to differ.
TEST_F(ImageOnDisk, InsertChangesOnlyTheBytesOfTheEditedItems) {
    SyntheticImage image;
    image.setType(5, 0);
    image.setName(5, {178, 208, 200, 203, 189, 255, 255, 255, 255, 255, 255}); // Sword
    save(image);
    // The comment line is passed over. Item 300 has "-" for its type because only items 0 to 240
    // have a pointer word.
    writeText(text, "# the sword\n005\t3\tSword\n300\t-\tAb\n");
    const auto run = runCli({"insert", path.string(), text.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1 name and 1 type changed"), std::string::npos) << run.out;

    // Names lie one after another, 11 bytes each, so item 300's begins 3300 bytes into the table.
    const auto names = image.namesOffset() + 300 * 11;
    // The two bytes of item 5's pointer word: the words start at 0x3FB512 and take two bytes each,
    // so 0x3FB512 + 2 * 5 = 0x3FB51C.
    std::vector<std::size_t> expected = {0x3FB51C, 0x3FB51D};
    // "Ab" is stored as 160, 187 and nine blanks of 255. A byte of the old name that already has
    // its new value is not a difference, so it must not be expected as one.
    for (std::size_t k = 0; k < 11; ++k)
        if (original[names + k] != (k == 0 ? 160 : k == 1 ? 187 : 255)) expected.push_back(names + k);
    // The names lie below the pointer words in the image but were added after them; the comparison
    // of the two lists depends on order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changedOffsets(), expected);
    EXPECT_EQ(now()[0x3FB51C], 0x09);
    EXPECT_EQ(now()[0x3FB51D], 0xB5);
}

TEST_F(ImageOnDisk, InsertWritesNothingWhenAnyLineIsWrong) {
    save(SyntheticImage());
    writeText(text, "000\t1\tGood\n001\t7\tBad type\n\n400\t-\tX\n002\t-\tA<Zz>\n");
    const auto run = runCli({"insert", path.string(), text.string()});
    EXPECT_EQ(run.status, 1);
    const std::string name = text.string();
    EXPECT_NE(run.err.find(name + ":2:5: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(name + ":4:1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(name + ":5:8: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos);
    EXPECT_TRUE(changedOffsets().empty());
}

TEST_F(ImageOnDisk, InsertRefusesAnImageWithBadWordsAndDryRunWritesNothing) {
    SyntheticImage image;
    // The text edits item 0 only, yet the bad word of item 17 is enough to refuse the whole
    // insert.
    image.setWord(17, 0x1234);
    save(image);
    writeText(text, "000\t1\tNew\n");
    const auto refused = runCli({"insert", path.string(), text.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("item 17"), std::string::npos) << refused.err;
    EXPECT_TRUE(changedOffsets().empty());

    // Setting a type replaces the bad word with a valid one. Item 0 gets type 0 so that the text's
    // type 1 is a change, and the image is saved again to give the dry run a fresh baseline.
    image.setType(17, 2);
    image.setType(0, 0);
    save(image);
    const auto dry = runCli({"insert", path.string(), text.string(), "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("+000\t1\tNew\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("would change 1 name and 1 type"), std::string::npos) << dry.out;
    EXPECT_TRUE(changedOffsets().empty());
}

TEST_F(ImageOnDisk, DumpShowsBadWordsAsQuestionMarksAndSaysWhere) {
    SyntheticImage image;
    // Items 0 and 240 are the first and last with a pointer word, so the offsets in the messages
    // pin both ends of the table: 0x3FB512 + 2 * 240 = 0x3FB6F2.
    image.setWord(0, 0x0000);
    image.setWord(240, 0xFFFF);
    save(image);
    const auto run = runCli({"dump", path.string()});
    // The dump is still printed in full; the status alone tells a script that some words were bad.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.substr(0, 6), "000\t?\t");
    EXPECT_NE(run.out.find("\n240\t?\t"), std::string::npos);
    EXPECT_NE(run.err.find("item 0: pointer word 0x0000 at offset 0x3FB512"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("item 240: pointer word 0xFFFF at offset 0x3FB6F2"), std::string::npos) << run.err;
}

// An image with a copier header, read without --header: every word is bad,
// so dump and insert say once what is likely wrong, then only the count.
TEST_F(ImageOnDisk, DumpAndInsertWithoutHeaderOnACopierImageHintOnceAndCount) {
    save(SyntheticImage({.size = kImageSize + 512, .seed = 6, .shift = 512}));
    writeText(text, "000\t1\tNew\n");
    const std::string hint = "\"" + path.string() +
                             "\": it looks like it has a 512-byte copier header in front (its size, 4194816 "
                             "bytes, is 512 more than a multiple of 1024); --header reads past it.\n";
    // The number is worked out from the file, read without the shift as the commands read it, so
    // the test does not depend on what the noise happens to hold there.
    const auto bad = rom::findBadPointerWords(rom::readTables(path)).size();
    const std::string count = "\"" + path.string() + "\": " + std::to_string(bad) +
                              " of 241 pointer words are bad (\"rq-items check\" lists them).\n";
    for (const auto &arguments : {std::vector<std::string>{"dump", path.string()},
                                  std::vector<std::string>{"insert", path.string(), text.string()}}) {
        const auto run = runCli(arguments);
        EXPECT_EQ(run.status, 1);
        // Only the start of the error text is fixed, hint first and count second. Whatever a
        // command adds after them is free, apart from the list of single words ruled out below.
        EXPECT_EQ(run.err.substr(0, hint.size() + count.size()), hint + count) << run.err;
        EXPECT_EQ(run.err.find("item 0: pointer word"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(changedOffsets().empty());
}

// A dump saved as UTF-16 without the mark that would have it refused
// whole: the messages show its NULs as \x00, never raw.
TEST_F(ImageOnDisk, MessagesShowNonPrintableBytesAsEscapes) {
    save(SyntheticImage());
    // The length is given because the constructor would otherwise stop at the first NUL. The
    // literal is cut after each \0 because a digit straight after it would be read as part of the
    // same octal escape.
    const std::string utf16("0\0"
                            "0\0"
                            "0\0"
                            "\t\0"
                            "1\0"
                            "\t\0"
                            "A\0"
                            "\n\0",
                            16);
    writeText(text, utf16);
    const auto run = runCli({"insert", path.string(), text.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\0'), std::string::npos);
    // The first field is three zeros, each followed by a NUL. The tab's own NUL falls into the
    // second field, which is why the type is shown as \x00, 1, \x00.
    EXPECT_NE(run.err.find("unknown item number \"0\\x000\\x000\\x00\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("type \"\\x001\\x00\""), std::string::npos) << run.err;
    EXPECT_TRUE(changedOffsets().empty());
}

struct CheckCase {
    const char *label;
    std::uint64_t size;
    std::uint64_t shift;          // where the tables are
    std::vector<std::size_t> bad; // items given a bad word
    bool headerOption;
    // The exit status: 0 when the words read are all valid, 1 when a word is bad or the image is
    // too short.
    int status;
    // Pieces of the output that must appear in this order; other text may stand between them.
    std::vector<std::string> expected;

    friend void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.label; }
};

class Check : public ImageOnDisk, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Check, ReportsEveryBadWordAndTheCopierHeader) {
    const auto &c = GetParam();
    // Valid pointers are asked for only where the tables fit whole. The "tooShort" case ends one
    // byte before the end of item 240's word, which takes 0x3FB6F2 and 0x3FB6F3 and so needs a
    // size of 0x3FB6F4.
    SyntheticImage image({.size = c.size,
                          .seed = 4,
                          .shift = c.shift,
                          .validPointers = c.size >= rom::kMinimumImageSize + c.shift});
    // Each bad word carries its item's number, 0x1000 + 240 = 0x10F0 for instance, so a message
    // that paired an item with another's word would not match.
    for (const auto item : c.bad)
        image.setWord(item, static_cast<std::uint16_t>(0x1000 + item));
    save(image);
    std::vector<std::string> arguments = {"check", path.string()};
    if (c.headerOption) arguments.push_back("--header");
    const auto run = runCli(arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    // In this order: the copier header's hint comes before the words it explains.
    const auto all = run.out + run.err;
    // After the copier header's hint, the words read without it are only counted.
    if (c.size % 1024 == 512 && !c.headerOption) {
        EXPECT_EQ(all.find("pointer word 0x"), std::string::npos) << all;
    }
    // Each search starts where the last match ended, which is what enforces the order. After a
    // miss the position stays put, so the remaining lines are still looked for and one failure
    // does not hide the others.
    std::size_t from = 0;
    for (const auto &line : c.expected) {
        const auto at = all.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << all;
        if (at != std::string::npos) from = at + line.size();
    }
}

// The cases with a header come in pairs: the same image read with and without --header. The names'
// offset shows the shift, 0x0C0D69 + 512 = 0x0C0F69. In "headerAskedButUnlikely" the tables really
// are shifted but the size is that of a plain image, so the words check out and only a remark is
// made.
INSTANTIATE_TEST_SUITE_P(
    Table, Check,
    ::testing::Values(
        CheckCase{"valid", kImageSize, 0, {}, false, 0, {"all 241 pointer words are valid"}},
        CheckCase{"badWords",
                  kImageSize,
                  0,
                  {0, 5, 240},
                  false,
                  1,
                  {"item 0: pointer word 0x1000 at offset 0x3FB512",
                   "item 5: pointer word 0x1005 at offset 0x3FB51C",
                   "item 240: pointer word 0x10F0 at offset 0x3FB6F2", "3 of 241 pointer words are bad"}},
        CheckCase{"headerNotAsked",
                  kImageSize + 512,
                  512,
                  {},
                  false,
                  1,
                  {"image.smc\": it looks like it has a 512-byte copier header in front (its size, 4194816 "
                   "bytes, is 512 more than a multiple of 1024); 512 bytes further on, both tables check out "
                   "(use --header).\n",
                   "both item tables are present (names at 0x0C0D69",
                   "of 241 pointer words are bad read without --header; --header lists those past the copier "
                   "header.\n"}},
        CheckCase{"headerAsked",
                  kImageSize + 512,
                  512,
                  {},
                  true,
                  0,
                  {"names at 0x0C0F69", "all 241 pointer words are valid"}},
        CheckCase{"headerBadToo",
                  kImageSize + 512,
                  512,
                  {3},
                  false,
                  1,
                  {"copier header in front", "512 bytes further on, 1 pointer words are bad.\n",
                   "of 241 pointer words are bad read without --header"}},
        CheckCase{
            "headerAskedButUnlikely", kImageSize, 512, {}, true, 0, {"does not suggest a copier header"}},
        CheckCase{"tooShort", 0x3FB6F3, 0, {}, false, 1, {"image.smc\" is too short"}}),
    [](const auto &info) { return std::string(info.param.label); });

// Item 9 differs in its type alone and item 357 in its name alone, yet both lines of each are
// printed whole. As with the usual diff tool, the status is 1 for a difference and 0 for none.
TEST_F(ImageOnDisk, DiffPrintsBothLinesOfEachDifferingItem) {
    SyntheticImage a;
    a.setType(9, 1);
    a.setName(9, {178, 208, 200, 203, 189, 255, 255, 255, 255, 255, 255});   // Sword
    a.setName(357, {161, 200, 208, 255, 255, 255, 255, 255, 255, 255, 255}); // Bow
    SyntheticImage b = a;
    b.setType(9, 4);
    b.setName(357, {160, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    b.bytes()[0x100] ^= 1; // outside the tables: no difference of items
    const auto other = dir.file("other.smc");
    a.save(path);
    b.save(other);
    const auto run = runCli({"diff", path.string(), other.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "-009\t1\tSword\n+009\t4\tSword\n-357\t-\tBow\n+357\t-\tA\n");
    const auto same = runCli({"diff", path.string(), path.string()});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
}

// The built-in text of every code that has one, from the code table: the
// icons and marks as tokens, the letters, digits and punctuation as
// themselves (225, 226 and 229 as “ ” and (, which no key types), the blank.
std::string builtInTable() {
    // These take codes 0x20 to 0x2F in this order; moving one gives every icon after it a wrong
    // code.
    const std::vector<std::string> icons = {
        "<Katana>", "<Ballesta>", "<Pistola>",   "<Brazo>", "<Espada>", "<Pu\u00F1o>", "<Guada\u00F1a>",
        "<Casco>",  "<Armadura>", "<Acessorio>", "<H>",     "<M>",      "<P>",         "<:>",
        "<Box>",    "<Magia>"};
    // 65 characters from 0xA0 reach 0xE0, so the punctuation goes on at 0xE1 without a gap. "A" is
    // 0xA0, "a" 0xBA and "0" 0xD4.
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?/";
    const std::vector<std::string> punctuation = {"\u201C", "\u201D", ":", "&", "(", ")", "'", ".",
                                                  ",",      "=",      "-", "+", "%", "#", "*"};
    std::string table;
    const auto line = [&table](int code, const std::string &text) {
        // Two digits and the closing NUL; the codes passed below go no higher than 0xFF.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", code);
        table += std::string(hex) + "=" + text + "\n";
    };
    for (std::size_t k = 0; k < icons.size(); ++k)
        line(0x20 + static_cast<int>(k), icons[k]);
    for (std::size_t k = 0; k < keys.size(); ++k)
        line(0xA0 + static_cast<int>(k), std::string(1, keys[k]));
    for (std::size_t k = 0; k < punctuation.size(); ++k)
        line(0xE1 + static_cast<int>(k), punctuation[k]);
    line(0xFF, " ");
    return table;
}

// Reading the output back also tries the awkward lines: "EA==", whose text is the separator
// itself, "EE=#", whose text is the sign that starts a comment line, and "FF= ", which is accepted
// because it gives the blank the text it already has.
TEST(TableCommand, ListsEveryCodeWithItsOwnTextOnceAndItReadsBack) {
    const auto run = runCli({"table"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, builtInTable());
    TempDir dir;
    const auto file = dir.file("built-in.tbl");
    writeText(file, run.out);
    const auto again = runCli({"table", "--table", file.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, run.out);
}

// A Spanish team's table: accents on the quotes and on unused punctuation,
// a redrawn icon, and one glyph that draws two letters.
constexpr std::string_view kSpanishTable = "# Spanish glyphs\n"
                                           "E1=\u00E1\nE2=\u00E9\nE3=\u00ED\nE4=\u00F3\nE7=\u00FA\n"
                                           "\n"
                                           "E8=\u00F1\nEB=\u00BF\nEC=\u00A1\n2E=\u00D1\nF0=ll\n";

TEST_F(ImageOnDisk, EveryByteValueRoundTripsThroughDumpAndInsertUnderATable) {
    SyntheticImage image;
    std::mt19937 random(8);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        text::Name name;
        // Nothing is laid over the first 24 names here, so they do hold each value from 0 to 255.
        // Many of these codes have no text in the table and must survive as written codes.
        for (std::size_t k = 0; k < name.size(); ++k)
            name[k] = static_cast<text::NameCode>(item < 24 ? item * 11 + k : random());
        image.setName(item, name);
    }
    // Two l's in a row would read back as the one glyph "ll": the first is
    // written as its code. The glyph itself is written as its text.
    image.setName(300, {197, 197, 186, 207, 190, 255, 255, 255, 255, 255, 255});
    image.setName(301, {240, 186, 207, 190, 255, 255, 255, 255, 255, 255, 255});
    save(image);
    const auto table = dir.file("es.tbl");
    writeText(table, std::string(kSpanishTable));
    const auto dump = runCli({"dump", path.string(), "--table", table.string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("\n300\t-\t<$C5>lave\n301\t-\tllave\n"), std::string::npos) << dump.out;
    writeText(text, dump.out);
    // The same table has to be given again, since the dump's accents and its "ll" mean these codes
    // only under it.
    const auto insert = runCli({"insert", path.string(), text.string(), "--table", table.string()});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_NE(insert.out.find("0 names and 0 types changed"), std::string::npos) << insert.out;
    EXPECT_TRUE(changedOffsets().empty());
}

// Runs once for the built-in table and once for a merged one. A printed table is complete, so
// reading it back must print the same text again.
TEST_F(ImageOnDisk, TableOutputReadsBackAsTheSameTable) {
    const auto table = dir.file("es.tbl");
    writeText(table, std::string(kSpanishTable));
    for (const auto &arguments :
         {std::vector<std::string>{"table"}, std::vector<std::string>{"table", "--table", table.string()}}) {
        const auto first = runCli(arguments);
        ASSERT_EQ(first.status, 0) << first.err;
        const auto printed = dir.file("printed.tbl");
        writeText(printed, first.out);
        const auto again = runCli({"table", "--table", printed.string()});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, first.out);
    }
    const auto merged = runCli({"table", "--table", table.string()});
    // Covers an icon redrawn, a quote replaced, a code that had no text, and three entries the
    // file leaves alone, which keep their built-in texts.
    for (const char *line : {"2E=\u00D1\n", "E1=\u00E1\n", "F0=ll\n", "FF= \n", "20=<Katana>\n", "A0=A\n"})
        EXPECT_NE(merged.out.find(line), std::string::npos) << line;
    // A code has one text, so the new ones push the old ones out: 2E was <Box> and E1 the opening
    // quote.
    EXPECT_EQ(merged.out.find("<Box>"), std::string::npos);
    EXPECT_EQ(merged.out.find("\u201C"), std::string::npos);
}

// The table is read and checked before any image: with the image missing,
// every command names only the table's problems.
TEST_F(ImageOnDisk, ATableWithProblemsIsRefusedBeforeTheImageIsRead) {
    save(SyntheticImage());
    const auto table = dir.file("bad.tbl");
    writeText(table, "E1=\u00E1\nE2=\u00E1\nFF=_\n");
    writeText(text, "000\t1\tNew\n");
    const auto missing = dir.file("missing.smc").string();
    // Only insert is given an image that exists, so that the last check on it can show it was left
    // alone.
    std::vector<std::vector<std::string>> commands = {
        {"dump", missing}, {"insert", path.string(), text.string()}, {"diff", missing, missing}, {"table"}};
    // The po command is tried only in builds that have PO files.
    if (RQ_PO_FILES) commands.push_back({"po", missing});
    for (const auto &arguments : commands) {
        auto withTable = arguments;
        withTable.insert(withTable.end(), {"--table", table.string()});
        const auto run = runCli(withTable);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_EQ(run.out, "") << arguments[0];
        // The whole error text is compared, so a word about the missing image would fail the test.
        // Both problems are listed, which shows that reading goes on after the first.
        EXPECT_EQ(run.err, table.string() + ":2: the text \"\u00E1\" is given to code E1 too (on line 1)\n" +
                               table.string() +
                               ":3: code FF is the blank that pads each name to its end; it keeps "
                               "its text \" \"\n"
                               "rq-items: 2 problems in the table \"" +
                               table.string() + "\"; no image was read.\n")
            << arguments[0];
    }
    EXPECT_TRUE(changedOffsets().empty());
    const auto absent = runCli({"table", "--table", dir.file("absent.tbl").string()});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find("absent.tbl"), std::string::npos) << absent.err;
}

// A table wrong throughout is listed as far as a user reads, the rest counted.
TEST_F(ImageOnDisk, ATableWithManyProblemsListsTheFirstHundred) {
    // 100 is the last number listed in full, 101 the first with a rest and needs the singular, and
    // 250 needs the plural.
    struct Case {
        int badLines;
        const char *unlisted; // the line after the listed ones, or ""
    };
    for (const auto &[badLines, unlisted] : {Case{100, ""}, Case{101, ": and 1 more problem, not listed\n"},
                                             Case{250, ": and 150 more problems, not listed\n"}}) {
        const auto table = dir.file("many.tbl");
        std::string content = "E1=\u00E1\n";
        for (int k = 0; k < badLines; ++k)
            content += "zz=a\n";
        writeText(table, content);
        const auto run = runCli({"table", "--table", table.string()});
        EXPECT_EQ(run.status, 1) << badLines;
        // The problems of lines 2 to 101, each on its own line, then the count of the rest.
        const std::string listed = table.string() + ":";
        std::size_t at = 0;
        for (int line = 2; line < std::min(badLines, 100) + 2; ++line) {
            // The 2 is the length of ": " after the line number. An assertion that ends the test
            // is used because the next position is found from this line.
            ASSERT_EQ(run.err.compare(at, listed.size() + std::to_string(line).size() + 2,
                                      listed + std::to_string(line) + ": "),
                      0)
                << badLines << ", line " << line << ":\n"
                << run.err.substr(at, 200);
            at = run.err.find('\n', at) + 1;
        }
        // The final count takes in the unlisted problems too: for 250 it says 250, although 100
        // are shown.
        EXPECT_EQ(run.err.substr(at), (*unlisted ? table.string() + unlisted : std::string()) + "rq-items: " +
                                          std::to_string(badLines) + " problems in the table \"" +
                                          table.string() + "\"; no image was read.\n")
            << badLines;
    }
}

// A text saved as Notepad's "Unicode" (UTF-16, either byte order) is
// recognised by its first two bytes and refused whole, naming the file and
// the encoding to save it in, whatever it was given as.
TEST_F(ImageOnDisk, TextFilesSavedAsUtf16AreRefusedWithTheReason) {
    save(SyntheticImage());
    // Puts the byte order mark in front and widens each byte with a NUL, after it or before it by
    // byte order. The "ñ" of the PO text is widened byte by byte as well; the refusal turns on the
    // first two bytes, so the rest need not be exact.
    const auto utf16 = [](const std::string &ascii, bool littleEndian) {
        std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (const char c : ascii)
            out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> arguments; // FILE is replaced by the file's path
        bool needsPo;
    };
    const std::string po = "msgctxt \"item 000\"\nmsgid \"Daga\"\nmsgstr \"Puñal\"\n";
    const std::vector<Case> cases = {
        {"names.txt", "000\t1\tNew\n", {"insert", path.string(), "FILE"}, false},
        {"names.txt", "000\t1\tNew\n", {"insert", path.string(), "FILE", "--dry-run"}, false},
        {"es.po", po, {"insert", path.string(), "FILE"}, true},
        {"es.po", po, {"proof", path.string(), "FILE", "-o", dir.file("proof.png").string()}, true},
        {"es.tbl", "E1=a\n", {"dump", path.string(), "--table", "FILE"}, false},
    };
    for (const bool littleEndian : {true, false})
        for (const auto &c : cases) {
            if (c.needsPo && !RQ_PO_FILES) continue;
            const auto file = dir.file(c.name);
            writeText(file, utf16(c.text, littleEndian));
            auto arguments = c.arguments;
            // Replaces only an argument that is exactly FILE, and works on a copy, so the same
            // cases serve both byte orders.
            std::replace(arguments.begin(), arguments.end(), std::string("FILE"), file.string());
            const auto run = runCli(arguments);
            SCOPED_TRACE(arguments[0] + " " + c.name + (littleEndian ? " FF FE" : " FE FF"));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "rq-items: \"" + file.string() + "\" is UTF-16 text (it starts with " +
                                   (littleEndian ? "FF FE, as Notepad saves \"Unicode\")"
                                                 : "FE FF, as Notepad saves \"Unicode big endian\")") +
                                   ", not UTF-8; save it as UTF-8 (Notepad: Save As, Encoding UTF-8).\n");
            // The proof command must give up before it creates its picture.
            EXPECT_FALSE(std::filesystem::exists(dir.file("proof.png")));
        }
    EXPECT_TRUE(changedOffsets().empty());
}

TEST_F(ImageOnDisk, InsertOptionsThatNeedAnotherAreRefusedAsUsage) {
    save(SyntheticImage());
    writeText(text, "000\t1\tNew\n");
    struct Case {
        std::vector<std::string> extra;
        const char *reason;
    };
    // The text given here is a plain names file and not a PO file, and --skip-stale comes without
    // --original. Wrong use of options ends with status 2, unlike the 1 for bad content.
    for (const auto &[extra, reason] :
         {Case{{"--original", path.string()}, "--original checks the msgid of a PO file's entries"},
          Case{{"--skip-stale"}, "--skip-stale skips the entries that --original ORIGINAL finds stale"}}) {
        auto arguments = std::vector<std::string>{"insert", path.string(), text.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const auto run = runCli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
    // One stream cannot supply both the names and the table, so the pair is refused as wrong
    // usage.
    const auto both = runCli({"insert", path.string(), "-", "--table", "-"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("cannot both be standard input"), std::string::npos) << both.err;
    EXPECT_TRUE(changedOffsets().empty());
}

} // namespace
} // namespace rq::testing
