// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The translator's round trip through PO files. GNU gettext's own tools are
// the judges: msgfmt checks every file written, msgmerge, msgfilter and
// msgattrib edit them as a team's scripts would, and insert must read back
// what they made.

#include "tests/support/synthetic_image.h"
#include "tests/support/translated_names.h"

#include "rom/image_file.h"
#include "shell_runner.h"
#include "text/name_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace rq::testing {
namespace {

// A name of letters and blanks in the game's codes, from the code table
// (capitals from 160, small letters from 186, the blank 255), so that an
// expected name is not made by the text form under test.
text::Name lettersName(std::string_view label) {
    // The label may have at most 11 characters, all of them A to Z, a to z or blank, as nothing
    // here checks it. Cells after its end keep the blank, 255.
    text::Name name;
    name.fill(255);
    // The blank is tested first because it sorts below 'Z' and would otherwise be counted as a
    // capital. "Na" gives 160 + 13 = 173 and 186.
    for (std::size_t k = 0; k < label.size(); ++k)
        name[k] = static_cast<text::NameCode>(label[k] == ' '   ? 255
                                              : label[k] <= 'Z' ? 160 + (label[k] - 'A')
                                                                : 186 + (label[k] - 'a'));
    return name;
}

// `name` with every run of the codes of `from` replaced by those of `to`,
// blanks after.
text::Name replaced(const text::Name &name, std::string_view from, std::string_view to) {
    // lettersName pads to the full 11 cells, so just the first from.size() and to.size() codes of
    // these two are used below.
    const auto fromCodes = lettersName(from);
    const auto toCodes = lettersName(to);
    // A vector, since a replacement of another length makes the sequence shrink or grow while it
    // is searched.
    std::vector<text::NameCode> codes(name.begin(), name.end());
    // The bound is worked out anew on each pass because codes.size() changes. With "Hierro"
    // replaced by "Acero" it falls from 11 to 10.
    for (std::size_t at = 0; at + from.size() <= codes.size();) {
        if (std::equal(fromCodes.begin(), fromCodes.begin() + static_cast<std::ptrdiff_t>(from.size()),
                       codes.begin() + static_cast<std::ptrdiff_t>(at))) {
            codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(at),
                        codes.begin() + static_cast<std::ptrdiff_t>(at + from.size()));
            codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(at), toCodes.begin(),
                         toCodes.begin() + static_cast<std::ptrdiff_t>(to.size()));
            // Goes on behind the inserted text. Searching it again could find `from` inside `to`
            // and never end.
            at += to.size();
        } else {
            ++at;
        }
    }
    // Brings the result back to 11 cells: a shorter one gets blanks at its end, a longer one is
    // cut.
    codes.resize(text::kNameLength, 255);
    text::Name result{};
    std::copy(codes.begin(), codes.end(), result.begin());
    return result;
}

// Holds three images: the original, a translation of it, and a work copy of the original that
// insert writes into. The members and the files agree after SetUp; a test that changes a member
// has to save it again before a command can see it.
class PoFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test's body, so a
        // machine without gettext reports a skip and not a failure.
        if (shell("command -v msgfmt msgmerge msgfilter msgattrib >/dev/null") != 0)
            GTEST_SKIP() << "GNU gettext's tools are missing; tools/install-deps.sh installs them";
        translateAllNames(original, 1);
        translated = original;
        // A fixed seed. The standard sets the numbers that mt19937 gives, so the same engine
        // output is used on each run.
        std::mt19937 random(2);
        // Items 0, 3, 6 up to 357 get a new name. The others stay as in the original and stand for
        // names that are not translated yet.
        for (std::size_t item = 0; item < rom::kItemCount; item += 3)
            translated.setName(item, translatedName(random));
        original.save(originalPath);
        translated.save(translatedPath);
        // The work copy equals the original, so a refused insert can be shown by comparing the
        // file with original.bytes().
        original.save(workPath);
    }

    // Reads the file again on each call, so it shows what a command has written and not what a
    // member holds.
    [[nodiscard]] text::Name nameIn(const std::filesystem::path &image, std::size_t item) const {
        return rom::readTables(image).ItemNames[item];
    }
    // Writes the PO file from the two images on disk, not from the members.
    [[nodiscard]] CliRun writePo(const std::filesystem::path &po) const {
        return runCli(
            {"po", originalPath.string(), translatedPath.string(), "--language", "es", "-o", po.string()});
    }
    static void expectMsgfmtAccepts(const std::filesystem::path &po) {
        // The compiled catalogue is thrown away; the status of --check is what counts. Its
        // messages are added to a failure.
        const auto check = shellOutput("msgfmt --check -o /dev/null " + quote(po));
        EXPECT_EQ(check.status, 0) << check.out;
    }

    // Has to stay the first member: the paths below are initialised by calling dir.file, and
    // members are initialised in the order of their declaration.
    TempDir dir;
    SyntheticImage original;
    SyntheticImage translated;
    std::filesystem::path originalPath = dir.file("original.smc");
    std::filesystem::path translatedPath = dir.file("translated.smc");
    std::filesystem::path workPath = dir.file("work.smc");
    std::filesystem::path poPath = dir.file("es.po");
};

// Translated names hold every byte value, a name of blanks only and names
// that end in blanks; each original name has text, so every item is an entry.
TEST_F(PoFiles, RoundTripOverEveryByteValueGivesTheTranslatedImageByteForByte) {
    std::mt19937 random(3);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        text::Name name;
        // Items 0 to 23 count through the codes: 24 names of 11 cells make 264 values, and the
        // cast wraps those above 255, so each of the 256 occurs. Item 23 ends with 263, which
        // becomes 7. Later items get random codes.
        for (std::size_t k = 0; k < name.size(); ++k)
            name[k] = static_cast<text::NameCode>(item < 24 ? item * 11 + k : random());
        if (item % 5 == 0) name[10] = name[9] = text::kBlank;
        // A name of blanks alone is still a translation. It must not end up as an empty msgstr,
        // which would mean untranslated and leave the original's name in place.
        if (item == 30) name.fill(text::kBlank);
        translated.setName(item, name);
    }
    translated.save(translatedPath);

    const auto po = writePo(poPath);
    ASSERT_EQ(po.status, 0) << po.err;
    // Both counts are 358, so the blank name of item 30 is an entry and counts as translated like
    // the rest.
    EXPECT_NE(po.err.find("358 entries, 358 of them translated"), std::string::npos) << po.err;
    expectMsgfmtAccepts(poPath);

    const auto insert = runCli({"insert", workPath.string(), poPath.string()});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_NE(insert.out.find("358 names and 0 types changed"), std::string::npos) << insert.out;
    // Compares the whole file, so a change outside the names would show as well. The PO file
    // carries no types, hence the 0 types in the message.
    EXPECT_EQ(SyntheticImage::readFile(workPath), translated.bytes());
}

// SOURCE_DATE_EPOCH fixes the creation date in the header. 1700000000 is 2023-11-14 22:13:20 UTC,
// which the header gives without the seconds. With the real time, the file and the standard output
// could differ by a minute and not compare equal.
TEST_F(PoFiles, TemplateAndStandardOutputAreAcceptedByMsgfmtAndAlike) {
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    original.setType(0, 3);
    original.save(originalPath);
    const auto pot = dir.file("names.pot");
    ASSERT_EQ(runCli({"po", originalPath.string(), "-o", pot.string()}).status, 0);
    expectMsgfmtAccepts(pot);
    const auto text = readText(pot);
    EXPECT_NE(text.find("#, fuzzy\nmsgid \"\""), std::string::npos) << "a template's header is fuzzy";
    // In a template each msgstr is empty, so none may start with a token.
    EXPECT_EQ(text.find("msgstr \"<"), std::string::npos);

    const auto toFile = writePo(poPath);
    const auto toOutput = runCli({"po", originalPath.string(), translatedPath.string(), "--language", "es"});
    ::unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(toOutput.status, 0) << toOutput.err;
    // Without -o the PO text goes to the standard output, byte for byte as it would go to the
    // file.
    EXPECT_EQ(toOutput.out, readText(poPath));
    // The header lines are quoted strings in the file, so each holds a backslash and an n before
    // its closing quote. The longer samples run on into msgctxt, which ties the comment to the
    // entry it belongs to, here the first item and a later one.
    for (
        const char *line :
        {"\"Project-Id-Version: Runequarry (US) item names\\n\"\n", "\"Language: es\\n\"\n",
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n",
         "\"POT-Creation-Date: 2023-11-14 22:13+0000\\n\"\n",
         "#. at most 11 cells: each letter, blank, glyph of the team's table and <token> such as <Espada> is "
         "one; blanks at the end are free\nmsgctxt \"item 000\"\n",
         "#. at most 11 cells: each letter, blank, glyph of the team's table and <token> such as <Espada> is "
         "one; blanks at the end are free\nmsgctxt \"item 300\"\n"})
        EXPECT_NE(toOutput.out.find(line), std::string::npos) << line;
}

TEST_F(PoFiles, ItemsWithAnEmptyOriginalAreLeftOutAndCounted) {
    // The first item, one in the middle and the last. 358 items less these 3 leave the 355 entries
    // of the message.
    for (const std::size_t item : {0, 7, 357})
        original.setName(item, [] {
            text::Name blank;
            blank.fill(text::kBlank);
            return blank;
        }());
    original.save(originalPath);
    const auto run = runCli({"po", originalPath.string(), "-o", poPath.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("template of 355 entries written to \"" + poPath.string() +
                           "\"; 3 items with an empty name left out"),
              std::string::npos)
        << run.err;
    // Item 008 keeps its number although 007 is left out: a context is the item's number, not its
    // position in the file.
    const auto text = readText(poPath);
    EXPECT_EQ(text.find("\"item 007\""), std::string::npos);
    EXPECT_NE(text.find("\"item 008\""), std::string::npos);
}

// Writing the PO text here would destroy the translated image that the command reads, so the run
// has to end with that file unchanged.
TEST_F(PoFiles, OutputThatIsAnInputIsRefused) {
    const auto run =
        runCli({"po", originalPath.string(), translatedPath.string(), "-o", translatedPath.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("itself, which the"), std::string::npos) << run.err;
    EXPECT_EQ(SyntheticImage::readFile(translatedPath), translated.bytes());
}

// A new release of the game's text: msgmerge carries the translations of the
// names that stayed over to the new template.
TEST_F(PoFiles, MsgmergeOfAnOldTranslationKeepsItsTranslations) {
    ASSERT_EQ(writePo(poPath).status, 0);
    SyntheticImage revised = original;
    std::mt19937 random(4);
    revised.setName(0, translatedName(random)); // translated, but its original changed
    revised.setName(1, translatedName(random)); // not translated, original changed
    const auto revisedPath = dir.file("revised.smc");
    revised.save(revisedPath);
    // insert works on a copy of the new release, so a name that gets no translation shows up as
    // the revised one.
    revised.save(workPath);
    const auto pot = dir.file("revised.pot");
    ASSERT_EQ(runCli({"po", revisedPath.string(), "-o", pot.string()}).status, 0);
    const auto merged = dir.file("merged.po");
    // Without --no-fuzzy-matching msgmerge could attach an old translation to a similar new msgid
    // as a guess. With it, a changed original leaves its entry untranslated.
    const auto merge = shellOutput("msgmerge --quiet --no-fuzzy-matching -o " + quote(merged) + " " +
                                   quote(poPath) + " " + quote(pot));
    ASSERT_EQ(merge.status, 0) << merge.out;
    expectMsgfmtAccepts(merged);

    const auto insert = runCli({"insert", workPath.string(), merged.string()});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_EQ(nameIn(workPath, 0), revised.name(0)) << "its translation was of another text";
    EXPECT_EQ(nameIn(workPath, 1), revised.name(1));
    // Items that were never translated fit this too: for them the translated, the original and the
    // revised name are the same.
    for (std::size_t item = 2; item < rom::kItemCount; ++item)
        ASSERT_EQ(nameIn(workPath, item), translated.name(item)) << item;
}

TEST_F(PoFiles, TranslationEditedWithMsgfilterInsertsTheEdit) {
    ASSERT_EQ(writePo(poPath).status, 0);
    const auto edited = dir.file("edited.po");
    // msgfilter runs sed on each msgstr and puts its output in its place. "Acero" is one letter
    // shorter than "Hierro", so no edited name can grow beyond 11 cells.
    const auto filter =
        shellOutput("msgfilter -i " + quote(poPath) + " -o " + quote(edited) + " sed -e s/Hierro/Acero/g");
    ASSERT_EQ(filter.status, 0) << filter.out;
    expectMsgfmtAccepts(edited);
    ASSERT_EQ(runCli({"insert", workPath.string(), edited.string()}).status, 0);
    int replacedNames = 0;
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        // An untranslated entry has no msgstr for the filter to change.
        const auto &name = translated.name(item);
        // The expected name is made on the game's codes and not through the text form. A name
        // equal to the original's has an empty msgstr and so keeps its text even if it holds
        // "Hierro".
        const auto expected = name == original.name(item) ? name : replaced(name, "Hierro", "Acero");
        // Adds one for each name that the filter should have changed.
        replacedNames += expected != name;
        ASSERT_EQ(nameIn(workPath, item), expected) << item;
    }
    // Had the random names held no "Hierro", the loop above would pass without having tested an
    // edit.
    EXPECT_GT(replacedNames, 0) << "the filter changed nothing";
}

TEST_F(PoFiles, EntriesMarkedFuzzyWithMsgattribAreSkippedAndCounted) {
    ASSERT_EQ(writePo(poPath).status, 0);
    const auto fuzzy = dir.file("fuzzy.po");
    // --translated limits the output to entries with a translation, and --set-fuzzy marks each of
    // those.
    const auto attrib =
        shellOutput("msgattrib --set-fuzzy --translated -o " + quote(fuzzy) + " " + quote(poPath));
    ASSERT_EQ(attrib.status, 0) << attrib.out;
    // The expected count comes from the two images, independent of what the PO file or insert
    // says.
    int translatedNames = 0;
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        translatedNames += translated.name(item) != original.name(item);
    const auto insert = runCli({"insert", workPath.string(), fuzzy.string()});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_NE(insert.err.find(std::to_string(translatedNames) + " fuzzy entries of \"" + fuzzy.string() +
                              "\" skipped"),
              std::string::npos)
        << insert.err;
    // The fuzzy entries are skipped and no others are left in the file, so the work image stays
    // the original.
    EXPECT_NE(insert.out.find("0 names and 0 types changed"), std::string::npos) << insert.out;
    EXPECT_EQ(SyntheticImage::readFile(workPath), original.bytes());
}

// Release 2 of the game renames items 20 and 40 and empties item 30. The
// team keeps its es.po (comments, flags, msginit's Plural-Forms): a release-1
// es.po is refused against release 2, or its stale entries skipped with
// --skip-stale; msgmerge with release 2's template carries the rest over.
// Names hold a redrawn glyph, read through the same --table throughout.
class ReleaseWorkflow : public PoFiles {
protected:
    void SetUp() override {
        PoFiles::SetUp();
        // Checked apart from the tools of PoFiles, and their absence is a failure here, not a
        // skip.
        if (shell("command -v msginit msgen >/dev/null") != 0)
            FAIL() << "GNU gettext's msginit and msgen are missing";
        // The team's table: code 0xE8, which is 232, is shown as the letter U+00F1. Item 5 below
        // uses that code, so its text depends on the table being given.
        writeText(tablePath, "E8=\u00F1\n");
        original.setName(5, {173, 186, 232, 186, 255, 255, 255, 255, 255, 255, 255}); // Nana with the glyph
        original.setName(20, lettersName("Espada Oro"));
        original.setName(30, lettersName("Hacha"));
        original.save(originalPath);
        // Copied after the original has its final names, so the two releases differ in items 20,
        // 30 and 40 alone.
        release2 = original;
        // Two words each in the original: a one-word name is always new.
        release2.setName(20, lettersName("Lanza"));
        release2.setName(40, lettersName("Arco"));
        text::Name blank;
        blank.fill(text::kBlank);
        release2.setName(30, blank);
        release2.save(release2Path);
    }

    // Adds the table to each call. A test that wants the names read without it calls runCli
    // directly.
    [[nodiscard]] CliRun rq(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--table", tablePath.string()});
        return runCli(arguments);
    }

    // What the team's sed did to each name: its first blank a hyphen.
    [[nodiscard]] static text::Name edited(const text::Name &name) {
        // Works on a copy of the codes and so gives the expected name without going through the PO
        // text.
        auto result = name;
        const auto blank = std::find(result.begin(), result.end(), text::kBlank);
        // Blanks at the end are padding and not part of the text that sed sees, so a blank counts
        // when another code follows it. "Espada Oro" becomes "Espada-Oro", while "Hacha" stays as
        // it is.
        if (blank != result.end() &&
            std::find_if(blank, result.end(), [](auto c) { return c != text::kBlank; }) != result.end())
            *blank = 235;
        return result;
    }

    // The line of the msgid keyword of an item's entry.
    [[nodiscard]] static int msgidLine(const std::string &po, std::size_t item) {
        // Builds the number with three digits: item 5 gets two zeros, item 20 one. The msgid
        // directly after the line end keeps commented entries, whose lines start with "#~" or
        // "#|", from matching.
        const std::string context = "msgctxt \"item " + std::string(item < 100 ? "0" : "") +
                                    std::string(item < 10 ? "0" : "") + std::to_string(item) + "\"\nmsgid";
        const auto at = po.find(context);
        return at == std::string::npos ? 0
                                       : 2 + static_cast<int>(std::count(po.begin(), po.begin() + at, '\n'));
    }

    // Their files lie in the folder of the base class, which is set up before these members.
    SyntheticImage release2;
    std::filesystem::path release2Path = dir.file("release2.smc");
    std::filesystem::path tablePath = dir.file("es.tbl");
};

TEST_F(ReleaseWorkflow, StaleEntriesAreRefusedOrSkippedAndMsgmergeCarriesTheRestOver) {
    // Release 1: the template, msginit, every name translated by gettext's tools.
    const auto pot = dir.file("r1.pot");
    // The glyph has to appear as its letter in the template, or the test would not cover the table
    // at all.
    ASSERT_EQ(rq({"po", originalPath.string(), "-o", pot.string()}).status, 0);
    ASSERT_NE(readText(pot).find("msgid \"Na\u00F1a\""), std::string::npos);
    // --no-translator keeps msginit from asking for the translator's address. It fills in the
    // header for Spanish, from which the Plural-Forms line checked below comes.
    const auto init =
        shellOutput("msginit --no-translator -l es_ES.UTF-8 -i " + quote(pot) + " -o " + quote(poPath));
    ASSERT_EQ(init.status, 0) << init.out;
    // msgen copies each msgid into its msgstr, sed then turns the first blank into a hyphen, and
    // the last step puts a translator's comment above item 005. --keep-header leaves the header
    // entry out of the filter, whose blanks would otherwise be changed too.
    const auto translate =
        shellOutput("msgen " + quote(poPath) + " | msgfilter --keep-header -o " + quote(poPath) +
                    " sed -e 's/ /-/' && sed -i 's/^msgctxt \"item 005\"/# revisado\\n&/' " + quote(poPath));
    ASSERT_EQ(translate.status, 0) << translate.out;
    expectMsgfmtAccepts(poPath);
    const std::string es = readText(poPath);
    ASSERT_NE(es.find("# revisado\nmsgctxt \"item 005\""), std::string::npos) << es.substr(0, 2000);
    ASSERT_NE(es.find("Plural-Forms: nplurals=2"), std::string::npos) << es.substr(0, 2000);

    // Against release 1 it goes in whole.
    ASSERT_EQ(rq({"insert", workPath.string(), poPath.string(), "--original", originalPath.string()}).status,
              0);
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        ASSERT_EQ(nameIn(workPath, item), edited(original.name(item))) << item;

    // Against release 2: every stale entry at its msgid, with both texts; nothing written.
    const auto work2 = dir.file("work2.smc");
    // A fresh copy of release 2, apart from the work image that now holds the translated release
    // 1.
    release2.save(work2);
    const auto refused = rq({"insert", work2.string(), poPath.string(), "--original", release2Path.string()});
    EXPECT_EQ(refused.status, 1);
    // Each problem starts with the file, a line and a column. The line is that of the msgid, as
    // this is the text that no longer fits the original.
    const std::string file = poPath.string() + ":";
    EXPECT_NE(refused.err.find(file + std::to_string(msgidLine(es, 20)) + ":1: msgid \"" +
                               "Espada Oro\" is not the original's name of item 020, \"Lanza\""),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find(file + std::to_string(msgidLine(es, 30)) + ":1: msgid \"" +
                               "Hacha\" is not the original's name of item 030, which is empty"),
              std::string::npos)
        << refused.err;
    // The old name of item 40 is a generated one, so just the place of the problem is checked.
    EXPECT_NE(refused.err.find(file + std::to_string(msgidLine(es, 40)) + ":1: "), std::string::npos)
        << refused.err;
    // Three in all: items 20, 30 and 40 are reported and no entry that still fits.
    EXPECT_NE(refused.err.find("3 problems in"), std::string::npos) << refused.err;
    EXPECT_EQ(SyntheticImage::readFile(work2), release2.bytes());

    // Without the same table the glyph's name reads as another text: stale too.
    const auto noTable = runCli(
        {"insert", work2.string(), poPath.string(), "--original", release2Path.string(), "--skip-stale"});
    // The fourth is item 005: without the table its code 232 is not read as U+00F1, so its msgid
    // differs from the name in the image.
    EXPECT_NE(noTable.err.find("4 stale entries"), std::string::npos) << noTable.err;
    // Put back to release 2, since with --skip-stale the insert goes ahead and writes the entries
    // that remain.
    release2.save(work2);

    const auto skipped =
        rq({"insert", work2.string(), poPath.string(), "--original", release2Path.string(), "--skip-stale"});
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_NE(skipped.err.find("3 stale entries of \"" + poPath.string() + "\" skipped (msgid not \"" +
                               release2Path.string() + "\"'s name)"),
              std::string::npos)
        << skipped.err;
    // The three stale items keep release 2's names, item 30 its blanks. Each other one has the
    // translation made from release 1, which is the same name in both releases.
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        ASSERT_EQ(nameIn(work2, item),
                  item == 20 || item == 30 || item == 40 ? release2.name(item) : edited(original.name(item)))
            << item;

    // The release workflow: a new template, msgmerge, insert --original.
    const auto newPot = dir.file("new.pot");
    ASSERT_EQ(rq({"po", release2Path.string(), "-o", newPot.string()}).status, 0);
    const auto merged = dir.file("merged.po");
    // Fuzzy matching is left on here, so a renamed item may come out fuzzy or untranslated. The
    // checks below allow both, since insert takes neither.
    const auto merge =
        shellOutput("msgmerge --quiet -o " + quote(merged) + " " + quote(poPath) + " " + quote(newPot));
    ASSERT_EQ(merge.status, 0) << merge.out;
    expectMsgfmtAccepts(merged);
    const std::string mergedText = readText(merged);
    // The translator's comment has to stand directly above the entry's generated comment, so it is
    // still attached to an entry after the merge.
    EXPECT_NE(mergedText.find("# revisado\n#. at most 11 cells"), std::string::npos)
        << mergedText.substr(0, 2000);
    EXPECT_NE(mergedText.find("Plural-Forms: nplurals=2"), std::string::npos);
    const auto work3 = dir.file("work3.smc");
    release2.save(work3);
    // No --skip-stale this time: msgmerge has given each live entry the msgid of release 2, so
    // --original finds nothing to refuse.
    const auto inserted =
        rq({"insert", work3.string(), merged.string(), "--original", release2Path.string()});
    ASSERT_EQ(inserted.status, 0) << inserted.err;
    EXPECT_EQ(inserted.err.find("stale"), std::string::npos) << inserted.err;
    // The renamed items wait for the team (fuzzy or untranslated); the rest goes in.
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        ASSERT_EQ(nameIn(work3, item), nameIn(work2, item)) << item;

    // msgattrib lists what is done: neither the renamed items nor the emptied one.
    const auto done = shellOutput("msgattrib --translated --no-fuzzy --no-obsolete " + quote(merged) +
                                  " | grep '^msgctxt'");
    // Item 005 shows that the list is not empty; the loop below would also pass on no output at
    // all.
    EXPECT_NE(done.out.find("\"item 005\""), std::string::npos) << done.out;
    for (const char *item : {"\"item 020\"", "\"item 030\"", "\"item 040\""})
        EXPECT_EQ(done.out.find(item), std::string::npos) << item;
}

// Release 2 through --update: each entry follows its msgctxt, whatever
// msgmerge's text similarity would make of the new names.
TEST_F(ReleaseWorkflow, UpdateKeepsARenamedItemsTranslationFuzzyWithItsPreviousMsgid) {
    text::Name blank;
    blank.fill(text::kBlank);
    // An empty name is left out of the template, so item 50 has no entry in the team's file until
    // the update adds one.
    original.setName(50, blank); // named only in release 2
    original.save(originalPath);
    release2.setName(50, typedName("Piedra"));
    release2.save(release2Path);
    const auto pot = dir.file("r1.pot");
    ASSERT_EQ(rq({"po", originalPath.string(), "-o", pot.string()}).status, 0);
    // Starts the team's file from the release 1 template, with a header that the update has to
    // keep.
    ASSERT_EQ(shellOutput("msginit --no-translator -l es_ES.UTF-8 -i " + quote(pot) + " -o " + quote(poPath))
                  .status,
              0);
    // Every name translated; a translator's comment on item 020, a flag on item 040.
    const auto translate =
        shellOutput("msgen " + quote(poPath) + " | msgfilter --keep-header -o " + quote(poPath) +
                    " sed -e 's/ /-/' && sed -i -e 's/^msgctxt \"item 020\"/# revisado\\n&/' -e "
                    "'s/^msgctxt \"item 040\"/#, no-wrap\\n&/' " +
                    quote(poPath));
    ASSERT_EQ(translate.status, 0) << translate.out;
    expectMsgfmtAccepts(poPath);
    // Taken before the update, as the reference for the entries it must not touch.
    const std::string before = readText(poPath);

    const auto update = rq({"po", release2Path.string(), "--update", poPath.string()});
    ASSERT_EQ(update.status, 0) << update.err;
    // The four items that are not plainly kept: 20 and 40 renamed, 30 emptied, 50 newly named.
    // That leaves 354 of 358. With the two fuzzy and the obsolete one this makes 357, the number
    // of entries before the update.
    EXPECT_NE(update.err.find(
                  ": " + std::to_string(rom::kItemCount - 4) +
                  " entries kept, 2 entries made fuzzy, 1 entry made obsolete, 1 entry added; insert skips"),
              std::string::npos)
        << update.err;
    expectMsgfmtAccepts(poPath);
    const std::string after = readText(poPath);
    EXPECT_NE(after.find("Plural-Forms: nplurals=2"), std::string::npos);

    // The renamed items: fuzzy, the old text as previous msgid, the translation kept.
    const auto fuzzy = shellOutput("msgattrib --only-fuzzy --no-wrap " + quote(poPath));
    for (const std::size_t item : {20, 40}) {
        const std::string context = std::string("msgctxt \"item 0") + (item == 20 ? "20" : "40") + "\"\n";
        // The block in its order: the old context and msgid as "#|" lines, then the context, the
        // new msgid and the translation of the old name. One search for all of it also shows that
        // the parts belong to the same entry.
        const std::string entry = "#| " + context + "#| msgid \"" + text::formatName(original.name(item)) +
                                  "\"\n" + context + "msgid \"" + text::formatName(release2.name(item)) +
                                  "\"\nmsgstr \"" + text::formatName(edited(original.name(item))) + "\"\n";
        EXPECT_NE(fuzzy.out.find(entry), std::string::npos) << entry << "\n---\n" << fuzzy.out;
    }
    EXPECT_NE(fuzzy.out.find("# revisado\n"), std::string::npos) << fuzzy.out;
    // The fuzzy mark joins the flag that was there and does not take its place.
    EXPECT_NE(fuzzy.out.find("#, fuzzy, no-wrap\n"), std::string::npos) << fuzzy.out;
    // The emptied item: obsolete with its translation; the new one untranslated.
    const auto obsolete = shellOutput("msgattrib --only-obsolete " + quote(poPath));
    // "#~" marks an entry as obsolete. Its translation stays in the file and could be used again
    // should the item get its name back.
    EXPECT_NE(obsolete.out.find("#~ msgctxt \"item 030\"\n#~ msgid \"" + text::formatName(original.name(30)) +
                                "\"\n#~ msgstr \"" + text::formatName(edited(original.name(30))) + "\""),
              std::string::npos)
        << obsolete.out;
    const auto untranslated = shellOutput("msgattrib --untranslated --no-obsolete " + quote(poPath));
    EXPECT_NE(untranslated.out.find("msgctxt \"item 050\"\nmsgid \"Piedra\"\nmsgstr \"\""), std::string::npos)
        << untranslated.out;
    // The added entry stands between its neighbours by item number and not at the end of the file.
    EXPECT_LT(after.find("msgctxt \"item 049\""), after.find("msgctxt \"item 050\""));
    EXPECT_LT(after.find("msgctxt \"item 050\""), after.find("msgctxt \"item 051\""));
    // Nothing else changed: every other entry as the team left it.
    const auto others = [&](const std::string &text) {
        const auto copy = dir.file("copy.po");
        writeText(copy, text);
        return shellOutput("msggrep -v -J -e 'item 0[2345]0' " + quote(copy)).out;
    };
    // Were the filter to drop everything, two empty texts would compare equal below.
    EXPECT_NE(others(before).find("msgctxt \"item 005\""), std::string::npos);
    EXPECT_EQ(others(after), others(before));

    // msgmerge takes the file and keeps the translations; a second update changes nothing.
    const auto newPot = dir.file("new.pot");
    ASSERT_EQ(rq({"po", release2Path.string(), "-o", newPot.string()}).status, 0);
    // --previous keeps the old msgid in fuzzy entries. The result goes straight on to msgattrib
    // and no file is written.
    const auto merged = shellOutput("msgmerge --quiet --previous -o - " + quote(poPath) + " " +
                                    quote(newPot) + " | msgattrib --only-fuzzy --no-wrap");
    ASSERT_EQ(merged.status, 0) << merged.out;
    EXPECT_NE(merged.out.find("msgstr \"" + text::formatName(edited(original.name(20))) + "\""),
              std::string::npos)
        << merged.out;
    // A second run finds each msgid equal to release 2's name, so its counts are 0 and the file
    // has to stay the same byte for byte.
    const auto again = rq({"po", release2Path.string(), "--update", poPath.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("0 entries made fuzzy, 0 entries made obsolete, 0 entries added."),
              std::string::npos)
        << again.err;
    EXPECT_EQ(readText(poPath), after);

    // insert skips the fuzzy entries until the team has looked at them.
    const auto work = dir.file("work2.smc");
    release2.save(work);
    const auto inserted = rq({"insert", work.string(), poPath.string(), "--original", release2Path.string()});
    ASSERT_EQ(inserted.status, 0) << inserted.err;
    // Items 20 and 40. Until their marks are cleared, the image keeps release 2's names for them.
    EXPECT_NE(inserted.err.find("2 fuzzy entries"), std::string::npos) << inserted.err;
    EXPECT_EQ(nameIn(work, 20), release2.name(20));
    // Stands for the team's approval: it removes the fuzzy marks and the previous msgids and
    // writes the file back in place.
    ASSERT_EQ(
        shellOutput("msgattrib --clear-fuzzy --clear-previous -o " + quote(poPath) + " " + quote(poPath))
            .status,
        0);
    // Starts again from release 2, so what is read below comes from this insert alone.
    release2.save(work);
    ASSERT_EQ(rq({"insert", work.string(), poPath.string(), "--original", release2Path.string()}).status, 0);
    // Once approved, the translation of the old name goes in under the new one.
    EXPECT_EQ(nameIn(work, 20), edited(original.name(20)));
    // An obsolete entry is not inserted, so the emptied item stays blank.
    EXPECT_EQ(nameIn(work, 30), release2.name(30));
    // An empty msgstr changes nothing, so the new item keeps the name that release 2 gave it.
    EXPECT_EQ(nameIn(work, 50), release2.name(50));
}

// A case either has a bad file in `po` or bad arguments in `extra`. Status 1 goes with the file, 2
// with the arguments.
struct RefusedUpdate {
    const char *label;
    std::string po; // the file's text; empty: the arguments below
    // Added after the usual arguments. The word IMAGE stands for the original's path, which is not
    // known until the fixture has its folder.
    std::vector<std::string> extra;
    int status;
    // FILE in it stands for the path of the PO file.
    const char *expected;

    friend void PrintTo(const RefusedUpdate &c, std::ostream *os) { *os << c.label; }
};

// The images and paths come from PoFiles, so the parameter is added through the interface class
// and not through a second test base.
class RefusedUpdates : public PoFiles, public ::testing::WithParamInterface<RefusedUpdate> {};

TEST_P(RefusedUpdates, LeaveTheFileAsItWas) {
    const auto &c = GetParam();
    // Cases about arguments get a file with a sound header and no entries, so nothing in the file
    // can be the cause of the refusal.
    const std::string text =
        c.po.empty() ? "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n" : c.po;
    writeText(poPath, text);
    std::vector<std::string> arguments = {"po", originalPath.string(), "--update", poPath.string()};
    // Resolved one by one and kept in order, since an option such as -o has to stay in front of
    // its value.
    for (const auto &argument : c.extra)
        arguments.push_back(argument == "IMAGE" ? originalPath.string() : argument);
    const auto run = runCli(arguments);
    EXPECT_EQ(run.status, c.status);
    std::string expected = c.expected;
    // Replaces the first FILE. A case without one, such as those about arguments, is compared as
    // it stands.
    if (const auto at = expected.find("FILE"); at != std::string::npos)
        expected.replace(at, 4, poPath.string());
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    // The file has to be the same text after each refusal, whether its content or the command line
    // was at fault.
    EXPECT_EQ(readText(poPath), text);
}

INSTANTIATE_TEST_SUITE_P(
    Po, RefusedUpdates,
    ::testing::Values(
        RefusedUpdate{"syntax error",
                      "msgid \"\"\nmsgstr \"\"\n\nmsgctxt \"item 001\"\nmsgid \"A\"\nmsgstr x\n",
                      {},
                      1,
                      "FILE:6:"},
        RefusedUpdate{"no context",
                      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgid "
                      "\"A\"\nmsgstr \"B\"\n",
                      {},
                      1,
                      "FILE:4:1: an entry without msgctxt"},
        RefusedUpdate{
            "context twice",
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgctxt \"item 001\"\n"
            "msgid \"A\"\nmsgstr \"B\"\n\nmsgctxt \"item 001\"\nmsgid \"C\"\nmsgstr \"D\"\n",
            {},
            1,
            "FILE:8:1: context \"item 001\" is given again (first on line 4)"},
        RefusedUpdate{"another charset",
                      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
                      {},
                      1,
                      "the file's charset is ISO-8859-1"},
        RefusedUpdate{"with TRANSLATED", "", {"IMAGE"}, 2, "--update rewrites"},
        RefusedUpdate{"with -o", "", {"-o", "x.po"}, 2, "no TRANSLATED, -o or --language"},
        RefusedUpdate{"update twice", "", {"--update", "x.po"}, 2, "--update given twice"}),
    [](const auto &info) {
        // These labels hold blanks and dashes, which GoogleTest does not take in a test's name:
        // "with -o" becomes "with__o".
        std::string name = info.param.label;
        // std::isalnum is undefined for negative values, which a plain char can have, hence the
        // cast.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

// Here the file to rewrite is the image that the names are read from. Its bytes are taken first,
// to show that the refusal leaves it alone.
TEST_F(PoFiles, UpdateOfTheImageItselfIsRefused) {
    const auto bytes = SyntheticImage::readFile(originalPath);
    const auto run = runCli({"po", originalPath.string(), "--update", originalPath.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("; it is left as it was."), std::string::npos) << run.err;
    EXPECT_EQ(SyntheticImage::readFile(originalPath), bytes);
}

constexpr std::string_view kHeader = "msgid \"\"\n"
                                     "msgstr \"\"\n"
                                     "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                     "\n"; // entries start on line 5

// The cases with status 0 are files that insert accepts but takes no name from: fuzzy, obsolete
// and untranslated entries.
struct BadPoCase {
    const char *label;
    std::string text;
    int status;
    const char *expected; // FILE stands for the PO file's name

    friend void PrintTo(const BadPoCase &c, std::ostream *os) { *os << c.label; }
};

// Takes a string_view so that a case can hold a NUL byte: built with its length, the view carries
// the bytes after it, where a plain character pointer would end the text there.
std::string withHeader(std::string_view entries) { return std::string(kHeader) + std::string(entries); }

class BadPo : public PoFiles, public ::testing::WithParamInterface<BadPoCase> {};

TEST_P(BadPo, IsReportedWithLineAndColumnAndLeavesTheImageAsItWas) {
    const auto &c = GetParam();
    writeText(poPath, c.text);
    const auto run = runCli({"insert", workPath.string(), poPath.string()});
    EXPECT_EQ(run.status, c.status) << run.err;
    std::string expected = c.expected;
    // Replaces each FILE with the path. The search goes on one character further, so it cannot
    // find the same place again.
    for (auto at = expected.find("FILE"); at != std::string::npos; at = expected.find("FILE", at + 1))
        expected.replace(at, 4, poPath.string());
    // An empty `expected` is found in any text. For such a case just the status and the unchanged
    // image count.
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    // The phrase is asked for on failure only; a run with status 0 has done its work, even if it
    // changed no name.
    if (c.status != 0) {
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    }
    // Holds for each case, the accepted ones too, since none of them has a translation that goes
    // in.
    EXPECT_EQ(SyntheticImage::readFile(workPath), original.bytes());
}

// The column is that of the character at fault. After msgstr and a blank the opening quote is in
// column 8, so the text starts in 9. In "ABCDEFGHIJKL" the twelfth letter, the first that does not
// fit, is in column 20. On a continued line the text starts in column 2 and the twelfth cell is in
// 13. For the wide characters, two of them fill columns 9 to 12, the backslash is in 13 and the q
// in 14.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPo,
    ::testing::Values(
        BadPoCase{"syntaxError", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\" junk\n"), 1,
                  "FILE:7:1: syntax error"},
        BadPoCase{"unterminatedString", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\n"), 1,
                  "FILE:8:1: end-of-line within string"},
        BadPoCase{"notUtf8", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\xFF\"\n"), 1,
                  "FILE:7:10: invalid multibyte sequence"},
        // Columns as msgfmt counts them: each of these characters is two wide.
        BadPoCase{"badEscapeAfterWideCharacters",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\u65E5\u672C\\q\"\n"), 1,
                  "FILE:7:14: invalid control sequence"},
        BadPoCase{"unknownContext", withHeader("msgctxt \"item 358\"\nmsgid \"A\"\nmsgstr \"B\"\n"), 1,
                  "FILE:5:1: unknown context \"item 358\" (items are \"item 000\" to \"item 357\")"},
        BadPoCase{"contextOfNoItem",
                  withHeader("\n#. a comment\nmsgctxt \"sword\"\nmsgid \"A\"\nmsgstr \"B\"\n"), 1,
                  "FILE:7:1: unknown context \"sword\""},
        BadPoCase{"noContext", withHeader("msgid \"A\"\nmsgstr \"B\"\n"), 1,
                  "FILE:5:1: an entry without msgctxt"},
        BadPoCase{"repeatedContext",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\"\n\n"
                             "msgctxt \"item 001\"\nmsgid \"B\"\nmsgstr \"C\"\n"),
                  1, "FILE:9:1: context \"item 001\" is given again (first on line 5)"},
        BadPoCase{"repeatedEntry",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\"\n\n"
                             "msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"C\"\n"),
                  1, "FILE:10:1: duplicate message definition"},
        BadPoCase{"tooLong", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"ABCDEFGHIJKL\"\n"), 1,
                  "FILE:7:20: item 001: name of 12 cells, at most 11"},
        BadPoCase{"tooLongOnAContinuedLine",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\"\n\"Long sword of fire\"\n"), 1,
                  "FILE:8:13: item 001: name of 18 cells, at most 11"},
        BadPoCase{"notEncodable", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"Caf\u00E9\"\n"), 1,
                  "FILE:7:12: item 001: \"\u00E9\" has no code in the game's text"},
        BadPoCase{"notEncodableAfterAnEscape",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\\101\\tB\"\n"), 1,
                  "FILE:7:13: item 001: control character 0x09 has no code in the game's text"},
        BadPoCase{"unknownToken", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"x<Sword>\"\n"), 1,
                  "FILE:7:10: item 001: unknown token <Sword>"},
        BadPoCase{"pluralForms",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgid_plural \"As\"\n"
                             "msgstr[0] \"B\"\nmsgstr[1] \"Bs\"\n"),
                  1, "FILE:5:1: an item name has no plural forms"},
        BadPoCase{"otherCharset",
                  "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                  "msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\"\n",
                  1, "FILE:1:1: the file's charset is ISO-8859-1"},
        // The library's strings end at a NUL: each would cut the name short or empty it.
        BadPoCase{"nulAlone", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\\0\"\n"), 1,
                  "FILE:7:9: control character 0x00 (NUL) has no code in the game's text"},
        BadPoCase{"nulInside", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"A\\0B\"\n"), 1,
                  "FILE:7:10: control character 0x00 (NUL)"},
        BadPoCase{"nulAsHex", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"Abc\\x00Xyz\"\n"), 1,
                  "FILE:7:12: control character 0x00 (NUL)"},
        BadPoCase{"rawNul",
                  withHeader(std::string_view("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"Ab\0cd\"\n", 43)),
                  1, "FILE:7:11: control character 0x00 (NUL)"},
        // gettext takes form feeds and vertical tabs for white space too.
        BadPoCase{"nulAfterFormFeeds",
                  withHeader("\fmsgctxt \"item 001\"\n\fmsgid \"A\"\nmsgstr \"Ab\\0cdef\"\n"), 1,
                  "FILE:7:11: control character 0x00 (NUL)"},
        BadPoCase{"nulAfterAVerticalTab",
                  withHeader("msgctxt\v\"item 001\"\nmsgid \"A\"\n\vmsgstr\v\"Ab\\0cd\"\n"), 1,
                  "FILE:7:12: control character 0x00 (NUL)"},
        // Several strings on one line are pieces of one, as on lines of their own.
        BadPoCase{"nulInASecondPieceOnTheLine",
                  withHeader("msgctxt \"item \" \"001\"\nmsgid \"A\" \"B\"\nmsgstr \"Ab\" \"\\0d\"\n"), 1,
                  "FILE:7:14: control character 0x00 (NUL)"},
        // Each entry's own place: a neighbour's NUL is not this one's.
        BadPoCase{"nulBeforeAnEntryAfterFormFeeds",
                  withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"Ab\\0c\"\n\n"
                             "\fmsgctxt \"item 002\"\n\fmsgid \"B\"\nmsgstr \"Cd\\0e\"\n"),
                  1, "FILE:11:11: control character 0x00 (NUL)"},
        BadPoCase{"byteOrderMark",
                  "\xEF\xBB\xBF" + withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\"\n"), 1,
                  "FILE:1:1: the file starts with a UTF-8 byte-order mark"},
        BadPoCase{"carriageReturnLineEnds",
                  "msgid \"\"\rmsgstr \"\"\r\"Content-Type: text/plain; charset=UTF-8\\n\"\r\r"
                  "msgctxt \"item 001\"\rmsgid \"A\"\rmsgstr \"B\"\r",
                  1, "FILE:1:9: a line ends in a carriage return alone"},
        BadPoCase{"longHexEscape", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\\x41bc\"\n"), 1,
                  "FILE:7:9: item 001: a byte that is not UTF-8 text (the byte 0xBC of a \\x escape"},
        BadPoCase{"fuzzy", withHeader("#, fuzzy\nmsgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\"\n"), 0,
                  "1 fuzzy entry of \"FILE\" skipped"},
        BadPoCase{"obsolete", withHeader("#~ msgctxt \"item 001\"\n#~ msgid \"A\"\n#~ msgstr \"B\"\n"), 0,
                  ""},
        BadPoCase{"untranslated", withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"\"\n"), 0, ""}),
    [](const auto &info) { return std::string(info.param.label); });

// A translation that leaves out an icon of its msgid is taken, since a team
// may mean it, but said, naming the item.
TEST_F(PoFiles, ATranslationThatDropsAnIconIsTakenWithAWarning) {
    // Item 001 keeps the second icon as <h> and loses <Espada>. Item 002 has its icon in another
    // place and in small letters, which is no loss: neither case nor position counts.
    writeText(poPath, withHeader("msgctxt \"item 001\"\nmsgid \"<Espada>A<H>\"\nmsgstr \"<h>B\"\n\n"
                                 "msgctxt \"item 002\"\nmsgid \"<Espada>A\"\nmsgstr \"B<espada>\"\n"));
    const auto run = runCli({"insert", workPath.string(), poPath.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared as a whole, so there is one warning and none for item 002. The line is that of the
    // msgstr, the third of the first entry.
    EXPECT_EQ(run.err, poPath.string() +
                           ":7:1: warning: item 001: the translation drops <Espada>, which the msgid has "
                           "(taken as it is)\n")
        << run.err;
    EXPECT_EQ(nameIn(workPath, 1)[0], 42); // <H>, then B
}

// The real executable, fed the way scripts feed it.
class Pipes : public PoFiles, public ::testing::WithParamInterface<const char *> {};

TEST_P(Pipes, InsertReadsTheWholeInputThenChecksThenWrites) {
    // Writes es.po, the name that the commands in the table use for it. They find work.smc and
    // translated.smc from SetUp.
    ASSERT_EQ(writePo(poPath).status, 0);
    const auto dump = runCli({"dump", translatedPath.string()});
    // The text dump of the same translation, for the commands that do without PO.
    writeText(dir.file("names.txt"), dump.out);
    std::string command = GetParam();
    // Replaces each occurrence of the key and starts over from the beginning every time. The value
    // must not hold the key, or the loop would not end.
    auto put = [&command](const std::string &key, const std::string &value) {
        for (auto at = command.find(key); at != std::string::npos; at = command.find(key))
            command.replace(at, key.size(), value);
    };
    put("RQ", RQ_ITEMS_PATH);
    // Runs inside the folder, so the commands can use bare file names and the fifo is made there
    // too.
    const auto run = shellOutput("cd " + quote(dir.path()) + " && " + command);
    ASSERT_EQ(run.status, 0) << run.out;
    // Whatever way the input came, the work image has to end up as the translated one. A read that
    // stopped at the first piece from a pipe would leave names out.
    EXPECT_EQ(SyntheticImage::readFile(workPath), translated.bytes()) << run.out;
}

// Standard input has no file ending to go by, so PO text there needs --po, while fifo.po is known
// by its name. The writer of the fifo runs in the background because opening a fifo waits for the
// other end; in the foreground it would never get to insert. In the case of two programs in one
// pipe, the dump is read while it is still being written.
INSTANTIATE_TEST_SUITE_P(
    Table, Pipes,
    ::testing::Values("cat es.po | RQ insert work.smc - --po", "RQ insert work.smc /dev/stdin --po < es.po",
                      "cat es.po | RQ insert work.smc /dev/stdin --po",
                      "cat names.txt | RQ insert work.smc -",
                      "RQ dump translated.smc | RQ insert work.smc /dev/stdin",
                      "mkfifo fifo.po && (cat es.po > fifo.po &) && RQ insert work.smc fifo.po"));

TEST_F(PoFiles, AProblemOnStandardInputNamesIt) {
    writeText(poPath, withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"ABCDEFGHIJKL\"\n"));
    // Run through the shell for the redirection. What is looked for in run.out is an error
    // message, so it holds the error stream as well.
    const auto run =
        shellOutput(std::string(RQ_ITEMS_PATH) + " insert " + quote(workPath) + " - --po < " + quote(poPath));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("<stdin>:7:20: item 001: name of 12 cells, at most 11"), std::string::npos)
        << run.out;
    EXPECT_EQ(SyntheticImage::readFile(workPath), original.bytes());
}

TEST_F(PoFiles, APoFileReadAsTextSaysToGivePo) {
    writeText(poPath, withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"B\"\n"));
    // The "-" without --po is read as the text dump, which a PO file is not.
    const auto run =
        shellOutput(std::string(RQ_ITEMS_PATH) + " insert " + quote(workPath) + " - < " + quote(poPath));
    EXPECT_EQ(run.status, 1);
    // At once: no problem of each line before it.
    EXPECT_EQ(run.out, "rq-items: \"<stdin>\" is a PO file (line 1 starts with msgid), not the text dump; "
                       "--po reads it as one. Nothing written.\n");
    EXPECT_EQ(SyntheticImage::readFile(workPath), original.bytes());
}

TEST_F(PoFiles, ADumpReadAsPoSaysSoAtOnce) {
    // The reverse mistake: a dump under a name that ends in .po, which makes insert read it as PO
    // without being told.
    writeText(dir.file("names.po"), runCli({"dump", translatedPath.string()}).out);
    const auto run = runCli({"insert", workPath.string(), dir.file("names.po").string()});
    EXPECT_EQ(run.status, 1);
    // The whole text is compared, so no syntax errors from the PO reader may come before this
    // message.
    EXPECT_EQ(run.err,
              "rq-items: \"" + dir.file("names.po").string() +
                  "\" is the text dump (line 1 starts with an item number and a tab), not a PO file; "
                  "insert reads it as one without --po, under a name that does not end in .po or .pot. "
                  "Nothing written.\n");
    EXPECT_EQ(SyntheticImage::readFile(workPath), original.bytes());
}

// Another charset makes every name wrong; its one message is all there is.
TEST_F(PoFiles, AnotherCharsetIsTheOnlyProblemReported) {
    // The file has two more faults, the unknown token <Sword> and a byte 0xE9 that is not UTF-8.
    // Neither may be reported next to the charset.
    writeText(poPath, "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                      "msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"<Sword>\"\n\n"
                      "msgctxt \"item 002\"\nmsgid \"B\"\nmsgstr \"Caf\xE9\"\n");
    const auto run = runCli({"insert", workPath.string(), poPath.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, poPath.string() +
                           ":1:1: the file's charset is ISO-8859-1; item names are read as UTF-8 "
                           "(msgconv --to-code=UTF-8 converts it)\nrq-items: 1 problem in \"" +
                           poPath.string() + "\"; nothing written.\n");
}

// Wrong throughout: the first 100 problems in the file's order, then the count of the rest.
TEST_F(PoFiles, ManyProblemsAreListedUpToABoundAndCounted) {
    std::string msgstr;
    // Each of the 250000 letters has no code in the game's text, so each is a problem of its own.
    for (int i = 0; i < 250000; ++i)
        msgstr += "\u00E9";
    writeText(poPath, withHeader("msgctxt \"item 001\"\nmsgid \"A\"\nmsgstr \"" + msgstr + "\"\n"));
    const auto run = runCli({"insert", workPath.string(), poPath.string()});
    EXPECT_EQ(run.status, 1);
    // The first letter is in column 9, so the hundredth is in 9 + 99 = 108. That one is still
    // listed, and column 109 would be one too many.
    EXPECT_NE(run.err.find(poPath.string() + ":7:108: item 001: \"\u00E9\" has no code"), std::string::npos);
    EXPECT_EQ(run.err.find(poPath.string() + ":7:109:"), std::string::npos);
    // 250000 less the 100 listed leaves 249900. The last line counts them all, listed or not.
    EXPECT_NE(run.err.find(poPath.string() +
                           ": and 249900 more problems, not listed\n"
                           "rq-items: 250000 problems in \"" +
                           poPath.string() + "\"; nothing written.\n"),
              std::string::npos)
        << run.err.substr(run.err.size() - 300);
    EXPECT_EQ(SyntheticImage::readFile(workPath), original.bytes());
}

} // namespace
} // namespace rq::testing
