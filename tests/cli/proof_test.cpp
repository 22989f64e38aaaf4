// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// rq-items proof as a command: what it writes and refuses, what it lists.
// The pixels are judged in tests/render (against the canvas) and the file
// by pngcheck (proof_png_test.sh).

#include "tests/support/synthetic_image.h"
#include "tests/support/translated_names.h"

#include "cli_runner.h"
#include "proof/name_sheet.h"
#include "text/game_font.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rq::testing {
namespace {

constexpr std::string_view kPoHeader =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

class Proof : public ::testing::Test {
protected:
    // Runs anew before each test, parameterized ones included, so a test may overwrite the image
    // freely. Item 5 is why a proof that draws its sheet still ends with status 1 here, even when
    // nothing else is marked.
    void SetUp() override {
        // Names a translation would give, and one with two codes without a glyph.
        SyntheticImage image;
        translateAllNames(image, 3);
        text::Name glyphless;
        glyphless.fill(text::kBlank);
        // Indexes count from 0 but messages count cells from 1: the 0x00 at index 1 is reported in
        // cell 2, the 0x9F at index 6 in cell 7. The 0xA0 at index 0 is not reported.
        glyphless[0] = 0xA0;
        glyphless[1] = 0x00;
        glyphless[6] = 0x9F;
        image.setName(5, glyphless);
        image.save(m_image);
    }

    [[nodiscard]] std::string path(const char *name) const { return m_dir.file(name).string(); }
    [[nodiscard]] std::string image() const { return m_image.string(); }
    // Entries must bring their own blank lines between them. The file is es.po in the test's
    // directory, the name the tests pass on the command line.
    void writePo(const std::string &entries) const {
        writeText(m_dir.file("es.po"), std::string(kPoHeader) + entries);
    }

    // Must stay declared before m_image, whose initializer calls m_dir.file(): members are
    // initialized in order of declaration.
    TempDir m_dir;
    std::filesystem::path m_image = m_dir.file("game.smc");
};

// The picture's size from its IHDR: the sheet's layout for so many names.
std::pair<std::uint32_t, std::uint32_t> sizeOf(const std::string &png) {
    // A PNG starts with 8 signature bytes, then the IHDR chunk's length and type at 4 bytes each,
    // so the width lies at 16 and the height at 20. No bounds are checked: the string must hold at
    // least 24 bytes.
    auto at = [&png](std::size_t k) {
        std::uint32_t value = 0;
        // PNG integers are big-endian: 00 00 02 80 gives 0x280, or 640. Without the cast to
        // unsigned char, a byte from 0x80 up would be sign-extended where char is signed and would
        // set all the higher bits.
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[k + i]);
        return value;
    };
    return {at(16), at(20)};
}

TEST_F(Proof, DrawsEveryNameAndListsTheMarkedOnes) {
    const auto run = runCli({"proof", image(), "-o", path("names.png")});
    ASSERT_EQ(run.status, 1) << run.err; // a name is marked
    const auto png = readText(m_dir.file("names.png"));
    // 33 bytes are the signature (8) and the whole IHDR chunk (4 + 4 + 13 + 4), so more must
    // follow. As an ASSERT it ends the test before the reads below could run past the end.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The expected size is asked of the layout class itself, so a change of cell sizes or columns
    // needs no new numbers here. False is for a sheet without translations; the test with a PO
    // file passes true.
    const proof::NameSheet layout(rom::kItemCount, false);
    EXPECT_EQ(sizeOf(png), std::make_pair(static_cast<std::uint32_t>(layout.width()),
                                          static_cast<std::uint32_t>(layout.height())));
    EXPECT_EQ(run.out, "\"" + path("names.png") + "\": 358 names drawn, 1 of them marked.\n");
    EXPECT_EQ(run.err, "rq-items: item 005: no glyph for <$00> in cell 2, <$9F> in cell 7.\n");
}

// A copier header moves the tables, not the names: the same sheet.
TEST_F(Proof, HeaderedImageGivesTheSameSheet) {
    auto bytes = SyntheticImage::readFile(m_image);
    // 512 bytes go in front and the rest follows unchanged, so each table lies 512 bytes later in
    // the file. --header has to make up for just that.
    bytes.insert(bytes.begin(), 512, std::uint8_t{0xA5});
    SyntheticImage::writeFile(m_dir.file("headered.smc"), bytes);
    ASSERT_EQ(runCli({"proof", image(), "-o", path("a.png")}).status, 1);
    ASSERT_EQ(runCli({"proof", "--header", path("headered.smc"), "-o", path("b.png")}).status, 1);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both PNG files as text on a
    // mismatch.
    EXPECT_TRUE(readText(m_dir.file("a.png")) == readText(m_dir.file("b.png")));
}

// The type words are read with the names: where they are not the five
// types', the layout is wrong, and proof says so as dump does. The sheet is
// drawn all the same.
struct WrongLayout {
    // In both rows of the table headerInFile and headerOption disagree, which is what makes the
    // layout wrong. The label also becomes the test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char *label;
    bool headerInFile;
    bool headerOption;
    std::vector<std::string> lines; // each on standard error; IMAGE is the image's quoted name

    // GoogleTest finds this by argument-dependent lookup and prints the label in its messages
    // instead of the struct's raw bytes.
    friend void PrintTo(const WrongLayout &c, std::ostream *os) { *os << c.label; }
};

class ProofOfWrongLayout : public Proof, public ::testing::WithParamInterface<WrongLayout> {};

TEST_P(ProofOfWrongLayout, GivesDumpsHintAndEndsWithStatus1) {
    const auto &c = GetParam();
    auto bytes = SyntheticImage::readFile(m_image);
    if (c.headerInFile) bytes.insert(bytes.begin(), 512, std::uint8_t{0xA5});
    // Written over the fixture's own image, so that image() names the changed file for both proof
    // and dump.
    SyntheticImage::writeFile(m_image, bytes);
    std::vector<std::string> arguments{"proof", image(), "-o", path("names.png")};
    if (c.headerOption) arguments.push_back("--header");
    const auto run = runCli(arguments);
    // The same image is read with the same header setting, so both commands meet the same wrong
    // layout and the expected lines can be sought in both outputs.
    const auto dump = runCli(c.headerOption ? std::vector<std::string>{"dump", image(), "--header"}
                                            : std::vector<std::string>{"dump", image()});
    EXPECT_EQ(run.status, 1) << run.err;
    // A copy, since the placeholder is replaced in it. The quoted path is known only at run time,
    // as the directory is made for each test. Lines without IMAGE, such as "item types\n", are
    // sought as they stand.
    for (std::string line : c.lines) {
        if (const auto at = line.find("IMAGE"); at != std::string::npos)
            line.replace(at, 5, "\"" + image() + "\"");
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
        EXPECT_NE(dump.err.find(line), std::string::npos) << line << "\n" << dump.err;
    }
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("names.png")));
}

// The first row skips 512 bytes that are real data, the second reads a header as data. The size
// quoted is 4194304 + 512 = 4194816; as 4194304 is 4096 * 1024, the remainder of 512 gives the
// header away. A fixture image of another size would change that text.
INSTANTIATE_TEST_SUITE_P(
    Table, ProofOfWrongLayout,
    ::testing::Values(
        WrongLayout{
            "headerOptionWithoutHeader", false, true, {"IMAGE: item 0: pointer word ", "item types\n"}},
        WrongLayout{
            "headerWithoutHeaderOption",
            true,
            false,
            {"IMAGE: it looks like it has a 512-byte copier header in front (its size, 4194816 bytes, "
             "is 512 more than a multiple of 1024); --header reads past it.\n",
             "IMAGE: 241 of 241 pointer words are bad"}}),
    [](const auto &info) { return std::string(info.param.label); });

struct Refusal {
    const char *label;
    std::vector<std::string> arguments; // IMAGE, OUT, PO stand for the files
    int status;
    std::string message;
};

class ProofRefuses : public Proof, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ProofRefuses, WithItsReasonAndWritesNothing) {
    const auto &refusal = GetParam();
#if !RQ_PO_FILES
    // Without PO support these cases could not reach the refusal they are about. GTEST_SKIP
    // returns from the test body, so nothing below runs; cases without PO still run in such a
    // build.
    if (std::find(refusal.arguments.begin(), refusal.arguments.end(), "PO") != refusal.arguments.end())
        GTEST_SKIP() << "built without libgettextpo";
#endif
    writePo("msgctxt \"item 001\"\nmsgid \"x\"\nmsgstr \"Hierro\"\n");
    // Kept to show at the end that the image's bytes are untouched, which matters most where the
    // image itself is named as the output.
    const auto before = readText(m_image);
    std::vector<std::string> arguments{"proof"};
    // Only arguments that are exactly a placeholder are replaced. Others pass unchanged, so
    // missing.smc is looked up from the working directory and not in the test's own.
    for (const auto &argument : refusal.arguments)
        arguments.push_back(argument == "IMAGE" ? image()
                            : argument == "OUT" ? path("names.png")
                            : argument == "PO"  ? path("es.po")
                                                : argument);
    const auto run = runCli(arguments);
    EXPECT_EQ(run.status, refusal.status);
    EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("names.png")));
    EXPECT_EQ(readText(m_image), before);
}

// Status 2 goes with a command line of the wrong shape: no output, too many files, a foreign
// option. Status 1 goes with a well-formed one whose files cannot be used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProofRefuses,
    ::testing::Values(
        Refusal{"NoOutput", {"IMAGE"}, 2, "proof needs -o OUT.png"},
        Refusal{"ThreeFiles", {"IMAGE", "PO", "PO", "-o", "OUT"}, 2, "proof takes 1 or 2 file name(s)"},
        Refusal{"OutputIsTheImage", {"IMAGE", "-o", "IMAGE"}, 1, "is the image"},
        Refusal{"OutputIsThePoFile", {"IMAGE", "PO", "-o", "PO"}, 1, "is the PO file"},
        Refusal{"NoSuchImage", {"missing.smc", "-o", "OUT"}, 1, "missing.smc"},
        Refusal{"OptionOfAnotherCommand", {"IMAGE", "--json", "-o", "OUT"}, 2, "proof does not take --json"}),
    [](const auto &info) { return std::string(info.param.label); });

#if RQ_PO_FILES

// Every problem of a translation is a warning, placed in the file; the
// sheet shows what the text reads as.
TEST_F(Proof, ShowsTranslationsWithTheirProblems) {
    // One entry for each outcome: 001 fits, 002 is too long, 003 has a letter without a code, 004
    // is fuzzy and 999 is no item.
    writePo("msgctxt \"item 001\"\nmsgid \"x\"\nmsgstr \"Hierro\"\n\n"
            "msgctxt \"item 002\"\nmsgid \"x\"\nmsgstr \"Espada de fuego\"\n\n"
            "msgctxt \"item 003\"\nmsgid \"x\"\nmsgstr \"Poción\"\n\n"
            "#, fuzzy\nmsgctxt \"item 004\"\nmsgid \"x\"\nmsgstr \"Daga\"\n\n"
            "msgctxt \"item 999\"\nmsgid \"x\"\nmsgstr \"Maza\"\n");
    const auto run = runCli({"proof", image(), path("es.po"), "-o", path("names.png")});
    ASSERT_EQ(run.status, 1) << run.err;
    const std::string po = path("es.po");
    EXPECT_EQ(run.err,
              po + ":11:20: warning: item 002: name of 15 cells, at most 11\n" + po +
                  ":15:13: warning: item 003: \"ó\" has no code in the game's text\n" + po +
                  ":22:1: warning: unknown context \"item 999\" (items are \"item 000\" to \"item 357\")\n"
                  "rq-items: 1 fuzzy entry of \"" +
                  po +
                  "\" left out, as insert skips them.\n"
                  "rq-items: item 002, translation: does not fit: 15 cells, at most 11.\n"
                  "rq-items: item 003, translation: \"ó\" has no code in the game's text in cell 5.\n"
                  "rq-items: item 005: no glyph for <$00> in cell 2, <$9F> in cell 7.\n");
    // The translations drawn are 001, 002 and 003; the fuzzy entry and the unknown item do not
    // count. Marked are translations 002 and 003 and the image's own name of item 005.
    EXPECT_EQ(run.out,
              "\"" + path("names.png") + "\": 358 names and 3 translations drawn, 3 of them marked.\n");
    const proof::NameSheet layout(rom::kItemCount, true);
    EXPECT_EQ(sizeOf(readText(m_dir.file("names.png"))).first, static_cast<std::uint32_t>(layout.width()));
}

// A team's table names its redrawn glyphs: a translation written with them
// reads as the codes they draw. The sheet draws the editor's own glyphs, so
// such a code is marked: one the editor has no glyph for, and one whose
// glyph the team drew anew (an unredrawn code of the same table is not).
TEST_F(Proof, ReadsTranslationsThroughTheTeamsTable) {
    writePo("msgctxt \"item 003\"\nmsgid \"x\"\nmsgstr \"Poción\"\n\n"
            "msgctxt \"item 004\"\nmsgid \"x\"\nmsgstr \"Cañón ¿?\"\n\n"
            "msgctxt \"item 006\"\nmsgid \"x\"\nmsgstr \"Daga\"\n");
    // 01 is a code the editor has no glyph for; E2 and E4 have one but stand for other characters
    // there. That gives the two wordings expected below. "Daga" uses no code of the table and
    // stays unmarked.
    writeText(m_dir.file("es.tbl"), "01=ó\nE2=ñ\nE4=¿\n");
    const auto run =
        runCli({"proof", image(), path("es.po"), "--table", path("es.tbl"), "-o", path("names.png")});
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "rq-items: item 003, translation: no glyph for <$01> in cell 5.\n"
                       "rq-items: item 004, translation: no glyph for <$01> in cell 4; redrawn in the table: "
                       "E2=ñ in cell 3 (drawn here as the editor's \"”\"), E4=¿ in cell 7 (drawn here as "
                       "the editor's \"&\").\n"
                       "rq-items: item 005: no glyph for <$00> in cell 2, <$9F> in cell 7.\n");
    // Marks are counted by name, not by code: item 004 has three marked cells and counts once,
    // beside 003 and the name of item 005.
    EXPECT_EQ(run.out,
              "\"" + path("names.png") + "\": 358 names and 3 translations drawn, 3 of them marked.\n");
}

// The team's glyphs: the codes its table redraws and its file gives are
// drawn in them and no longer marked; glyphs prints the stock art to start from.
TEST_F(Proof, TheTeamsGlyphsTakeTheMarkOffTheirCodes) {
    writePo("msgctxt \"item 004\"\nmsgid \"x\"\nmsgstr \"Ca\u00f1\u00f3n\"\n");
    // Two codes are redrawn but the glyph file will give only E2, so E4 shows that a mark stays on
    // a code the file leaves out.
    writeText(m_dir.file("es.tbl"), "E2=\u00f1\nE4=\u00f3\n");
    const auto stock = runCli({"glyphs", "E2"});
    ASSERT_EQ(stock.status, 0) << stock.err;
    // Compared from the E2 header to the end of the output, so nothing may follow the glyph's
    // rows. The expected rows are built from glyphPixels, one letter for each pixel and a dot for
    // any other ink.
    EXPECT_EQ(
        stock.out.substr(stock.out.find("\nE2 ")), "\nE2 \u201d\n" + [] {
            std::string rows;
            for (const auto &row : text::glyphPixels(0xE2)) {
                for (const auto ink : row)
                    rows += ink == text::kWhite   ? 'W'
                            : ink == text::kBlack ? 'K'
                            : ink == text::kGrey  ? 'G'
                                                  : '.';
                rows += '\n';
            }
            return rows;
        }());
    // The output goes in whole, opening lines included, so --glyphs has to read what glyphs
    // prints. The art is still the stock one: being given in the file is what takes the mark off,
    // not looking different.
    writeText(m_dir.file("es.glyphs"), stock.out);
    const auto run = runCli({"proof", image(), path("es.po"), "--table", path("es.tbl"), "--glyphs",
                             path("es.glyphs"), "-o", path("names.png")});
    EXPECT_EQ(run.status, 1) << run.err; // item 005 has codes without a glyph
    EXPECT_NE(run.err.find("item 004, translation: redrawn in the table: E4=\u00f3 in cell 4 (drawn here as "
                           "the editor's \"&\").\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("E2="), std::string::npos) << run.err;
}

TEST_F(Proof, AGlyphFileThatCannotBeReadIsRefusedAndNothingWritten) {
    writeText(m_dir.file("es.glyphs"), "E2 n\nWWWWWWWW\nWWW\n");
    const auto run = runCli({"proof", image(), "--glyphs", path("es.glyphs"), "-o", path("names.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(path("es.glyphs") + ":3: row 1 of cell n has 3 pixels, expected 8"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("names.png")));
}

TEST(Glyphs, PrintsTheCodesAskedInOrderOrRefusesWhatIsNoCode) {
    const auto some = runCli({"glyphs", "F0-F2", "20"});
    ASSERT_EQ(some.status, 0) << some.err;
    std::string headers;
    // A blank line comes before each glyph's header, so the two characters after "\n\n" are its
    // code. The result shows that a range is expanded in place and the codes keep the order asked,
    // with 20 after F2.
    for (std::size_t at = some.out.find("\n\n"); at != std::string::npos; at = some.out.find("\n\n", at + 1))
        headers += some.out.substr(at + 2, 2) + " ";
    EXPECT_EQ(headers, "F0 F1 F2 20 ");
    const auto all = runCli({"glyphs"});
    ASSERT_EQ(all.status, 0);
    // Two opening lines, then 10 for each code: a blank line, the header and 8 rows of pixels. A0
    // to FF are 96 codes, with the 16 icons 112, so 1122 lines.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 2 + 112 * 10); // 16 icons and A0..FF
    // In turn: a digit that is not hexadecimal, one digit, three digits, a range that runs
    // backwards, and a range without ends. All are refused with the same message.
    for (const char *bad : {"G1", "F", "F00", "F2-F0", "-"}) {
        const auto run = runCli({"glyphs", bad});
        EXPECT_EQ(run.status, 1) << bad;
        EXPECT_NE(run.err.find("is not a code: two hexadecimal digits"), std::string::npos) << run.err;
    }
}

TEST_F(Proof, RefusesAFileThatIsNoPoFile) {
    // The last string is never closed, so the file as a whole cannot be parsed. Unlike a problem
    // within one entry, which is a warning on a drawn sheet, this stops proof before it writes.
    writePo("msgctxt \"item 001\"\nmsgid \"x\"\nmsgstr \"Hierro\n");
    const auto run = runCli({"proof", image(), path("es.po"), "-o", path("names.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot be read as a PO file; nothing written."), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("names.png")));
}

#endif

} // namespace
} // namespace rq::testing
