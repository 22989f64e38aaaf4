// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/file_form.h"

#include <gtest/gtest.h>

#include <string>

namespace rq::translation {
namespace {

// Checks how a translation file is told apart by its first line of content, and separately by its
// file name.
struct FormCase {
    const char *name;
    std::string text;
    int number;
    std::string start;
    FileForm form;
};

class FirstLineForm : public ::testing::TestWithParam<FormCase> {};

// The three results are checked together because the form rests on the same line whose number and
// start are reported.
TEST_P(FirstLineForm, IsFoundAndTold) {
    const auto &c = GetParam();
    const auto first = firstContentLine(c.text);
    EXPECT_EQ(first.number, c.number);
    EXPECT_EQ(first.start, c.start);
    EXPECT_EQ(first.form, c.form);
}

// Line numbers count the skipped comments and blank lines, and 0 with an empty start means no
// content was found. The start leaves out indentation and ends at the first space or line end but
// keeps tabs, so "005 3 Sword" gives 005 while the tabbed line is given whole.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstLineForm,
    ::testing::Values(
        FormCase{"poAfterCommentsAndBlanks", "# Spanish\n\n  \t\n#, fuzzy\nmsgid \"\"\n", 5, "msgid",
                 FileForm::Po},
        FormCase{"poStartingWithContext", "msgctxt \"item 001\"\n", 1, "msgctxt", FileForm::Po},
        FormCase{"poIndented", "   msgid \"a\"\n", 1, "msgid", FileForm::Po},
        FormCase{"poWithByteOrderMarkAndCrLf", "\xEF\xBB\xBF# x\r\nmsgid \"\"\r\n", 2, "msgid", FileForm::Po},
        FormCase{"dump", "# the sword\n005\t3\tSword\n", 2, "005\t3\tSword", FileForm::Dump},
        FormCase{"dumpWithCrLf", "005\t3\tSword\r\n", 1, "005\t3\tSword", FileForm::Dump},
        FormCase{"twoDigitNumberIsNeither", "05\t3\tSword\n", 1, "05\t3\tSword", FileForm::Neither},
        FormCase{"numberWithoutTabIsNeither", "005 3 Sword\n", 1, "005", FileForm::Neither},
        FormCase{"otherText", "Hello there\n", 1, "Hello", FileForm::Neither},
        FormCase{"onlyComments", "# a\n\n#b\n", 0, "", FileForm::Neither},
        FormCase{"empty", "", 0, "", FileForm::Neither}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the ending counts: a bare .po passes, while po without its dot and es.po.txt do not.
TEST(PoFileName, EndsInPoOrPotInAnyCase) {
    for (const char *name : {"es.po", "ES.PO", "names.pot", "dir.x/names.Pot", ".po"})
        EXPECT_TRUE(hasPoFileName(name)) << name;
    for (const char *name : {"es.po.txt", "names.potx", "po", "es.p", "names.txt", ""})
        EXPECT_FALSE(hasPoFileName(name)) << name;
}

} // namespace
} // namespace rq::translation
