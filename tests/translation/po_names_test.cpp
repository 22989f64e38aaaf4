// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// What a PO file's Language header may hold: a locale's name, nothing that
// would end the header's line or run past it. The catalogs themselves are
// judged by msgfmt in tests/cli/po_test.
#include "translation/po_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PoLanguage, ALocaleNameAndNothingElse) {
    const struct {
        std::string code;
        bool accepted;
    } cases[] = {
        {"es", true},
        {"pt_BR", true},
        {"sr@latin", true},
        {"zh-Hant", true},
        {std::string(32, 'a'), true},
        {std::string(33, 'a'), false},
        {"", false},
        {"e s", false},
        {"es\nLanguage: fr", false},
        {"de.UTF-8", false},
        {"fr;", false},
        {"\xc3\xa9s", false}, // a letter outside ASCII
    };
    for (const auto &c : cases)
        EXPECT_EQ(rq::translation::isLanguageCode(c.code), c.accepted) << '"' << c.code << '"';
}

} // namespace
