// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "manual_options.h"

#include "cli/command_table.h"

#include <gtest/gtest.h>

#include <string>

namespace rq::manual {
namespace {

// The option's long form as the page's markup writes it: "\-\-dry\-run".
std::string markedUp(std::string_view longName) {
    std::string text = "\\-\\-";
    for (const char c : longName) {
        if (c == '-') text += '\\';
        text += c;
    }
    return text;
}

// The section has one entry per option, each naming the commands that take it.
TEST(ManualOptions, NameEachOptionAndItsCommands) {
    const auto manual = optionsSection();
    for (const auto &info : cli::commandTable())
        for (const auto *option : cli::optionsOf(info)) {
            SCOPED_TRACE(std::string(info.name) + " --" + std::string(option->longName));
            const auto at = manual.find(markedUp(option->longName));
            ASSERT_NE(at, std::string::npos) << manual;
            if (!option->shortName) EXPECT_NE(manual.find(std::string(info.name), at), std::string::npos);
        }
    EXPECT_NE(manual.find(".BR \\-h \", \" \\-\\-help"), std::string::npos) << manual;
}

} // namespace
} // namespace rq::manual
