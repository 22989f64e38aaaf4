// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Whatever table `table` accepts, the text forms written under it read back
// as the names they were written from: random tables whose texts overlap
// (several letters, blanks inside, letters that are also keys), random names
// made of exactly those codes, and the image's bytes as the judge.
#include "tests/support/synthetic_image.h"

#include "cli_runner.h"
#include "rom/image_file.h"
#include "text/hex_digits.h"
#include "text/name_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace rq::testing {
namespace {

// Letters the built-in table gives codes to, and some it does not; " "
// only ever inside a text.
const std::vector<std::string> kPieces = {"a", "b", "l", "\u201C", "(", "\u00E9", "\u00F1", " "};

struct RandomTable {
    std::string text;                  // the XX=text file
    std::vector<text::NameCode> codes; // codes worth putting in names
};

std::string randomText(std::mt19937 &random) {
    std::string text;
    const std::size_t length = 1 + random() % 3;
    for (std::size_t k = 0; k < length; ++k) {
        const auto &piece = kPieces[random() % kPieces.size()];
        if (piece == " " && (k == 0 || k + 1 == length)) continue;
        text += piece;
    }
    return text;
}

RandomTable randomTable(std::mt19937 &random) {
    RandomTable table;
    // The codes of the letters, whose own texts the table's may overlap.
    for (const auto &piece : kPieces)
        if (const auto match = text::TextTable::builtIn().longestMatch(piece))
            table.codes.push_back(match->code);
    const std::size_t entries = 1 + random() % 5;
    for (std::size_t k = 0; k < entries; ++k) {
        // Mostly codes without a text of their own; now and then a letter's.
        auto code = static_cast<text::NameCode>(0xF0 + random() % 14);
        if (random() % 5 == 0) code = table.codes[random() % table.codes.size()];
        const std::string text = randomText(random);
        if (text.empty()) continue;
        table.text += text::hexDigits(code, 2) + "=" + text + "\n";
        table.codes.push_back(code);
    }
    return table;
}

// Short names of the table's codes, blanks between them, so that many
// spell the same letters.
text::Name randomName(std::mt19937 &random, const std::vector<text::NameCode> &codes) {
    text::Name name;
    name.fill(text::kBlank);
    const std::size_t length = random() % 6;
    for (std::size_t k = 0; k < length; ++k) {
        const auto pick = random() % (codes.size() + 2);
        name[k] = pick < codes.size()    ? codes[pick]
                  : pick == codes.size() ? text::kBlank
                                         : static_cast<text::NameCode>(random());
    }
    return name;
}

SyntheticImage randomImage(std::mt19937 &random, const std::vector<text::NameCode> &codes) {
    SyntheticImage image;
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        image.setName(item, randomName(random, codes));
    return image;
}

bool isBlankName(const text::Name &name) {
    return std::all_of(name.begin(), name.end(), [](text::NameCode code) { return code == text::kBlank; });
}

constexpr int kTables = 100;

// The first item whose name in the image at path is not expected's, for a
// failure's message.
std::string firstDifference(const std::filesystem::path &path, const SyntheticImage &expected) {
    const auto names = rom::readTables(path).ItemNames;
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        if (names[item] == expected.name(item)) continue;
        std::string shown = "item " + std::to_string(item) + ":";
        for (const auto code : expected.name(item))
            shown += " " + text::hexDigits(code, 2);
        shown += " read back as";
        for (const auto code : names[item])
            shown += " " + text::hexDigits(code, 2);
        return shown;
    }
    return "the names are the same; other bytes differ";
}

class RandomTables : public ::testing::Test {
protected:
    // A table `table` takes, with the file it was read from.
    RandomTable acceptedTable(std::mt19937 &random) {
        for (;;) {
            auto table = randomTable(random);
            writeText(tablePath, table.text);
            if (runCli({"table", "--table", tablePath.string()}).status == 0) return table;
        }
    }

    TempDir dir;
    std::filesystem::path tablePath = dir.file("team.tbl");
    std::filesystem::path imagePath = dir.file("image.smc");
    std::filesystem::path workPath = dir.file("work.smc");
    std::filesystem::path textPath = dir.file("names.txt");
};

TEST_F(RandomTables, ADumpInsertedIntoAnotherImageGivesTheDumpedImageByteForByte) {
    std::mt19937 random(28);
    for (int round = 0; round < kTables; ++round) {
        const auto table = acceptedTable(random);
        const auto image = randomImage(random, table.codes);
        image.save(imagePath);
        randomImage(random, table.codes).save(workPath);

        const auto dump = runCli({"dump", imagePath.string(), "--table", tablePath.string()});
        ASSERT_EQ(dump.status, 0) << table.text << dump.err;
        writeText(textPath, dump.out);
        const auto insert =
            runCli({"insert", workPath.string(), textPath.string(), "--table", tablePath.string()});
        ASSERT_EQ(insert.status, 0) << table.text << insert.err;
        ASSERT_TRUE(SyntheticImage::readFile(workPath) == image.bytes())
            << "table:\n"
            << table.text << firstDifference(workPath, image);
    }
}

#if RQ_PO_FILES
TEST_F(RandomTables, APoFileInsertsItsTranslationsAndOriginalTellsEveryOtherNameApart) {
    std::mt19937 random(29);
    const auto translatedPath = dir.file("translated.smc");
    const auto otherPath = dir.file("other.smc");
    const auto poPath = dir.file("team.po");
    for (int round = 0; round < kTables; ++round) {
        const auto table = acceptedTable(random);
        const auto original = randomImage(random, table.codes);
        // Every other item translated, and another release with every
        // third name changed; names of blanks only have no entry.
        SyntheticImage translated = original;
        SyntheticImage other = original;
        std::size_t changed = 0;
        for (std::size_t item = 0; item < rom::kItemCount; ++item) {
            if (isBlankName(original.name(item))) continue;
            if (item % 2 == 0) translated.setName(item, randomName(random, table.codes));
            if (item % 3 == 0) other.setName(item, randomName(random, table.codes));
            if (other.name(item) != original.name(item)) ++changed;
        }
        original.save(imagePath);
        translated.save(translatedPath);
        other.save(otherPath);

        const auto po = runCli({"po", imagePath.string(), translatedPath.string(), "--table",
                                tablePath.string(), "-o", poPath.string()});
        ASSERT_EQ(po.status, 0) << table.text << po.err;
        original.save(workPath);
        const auto insert = runCli({"insert", workPath.string(), poPath.string(), "--table",
                                    tablePath.string(), "--original", imagePath.string()});
        ASSERT_EQ(insert.status, 0) << table.text << insert.err;
        ASSERT_TRUE(SyntheticImage::readFile(workPath) == translated.bytes())
            << "table:\n"
            << table.text << firstDifference(workPath, translated);

        // Against the other release, exactly the entries of changed names are stale.
        const auto stale =
            runCli({"insert", workPath.string(), poPath.string(), "--table", tablePath.string(), "--original",
                    otherPath.string(), "--skip-stale", "--dry-run"});
        ASSERT_EQ(stale.status, 0) << table.text << stale.err;
        const std::string expected =
            changed == 0 ? std::string()
                         : std::to_string(changed) + (changed == 1 ? " stale entry" : " stale entries");
        if (changed == 0)
            ASSERT_EQ(stale.err.find("stale"), std::string::npos) << table.text << stale.err;
        else
            ASSERT_NE(stale.err.find("rq-items: " + expected + " of"), std::string::npos)
                << "table:\n"
                << table.text << stale.err;
    }
}
#endif

} // namespace
} // namespace rq::testing
