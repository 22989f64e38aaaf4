// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/arguments.h"
#include "cli/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rq::cli {
namespace {

// A command line that `info` accepts, with `extra` after its operands.
std::vector<std::string> commandLine(const CommandInfo &info, const std::vector<std::string> &extra) {
    std::vector<std::string> line{std::string(info.name)};
    for (std::size_t k = 0; k < info.minOperands; ++k)
        line.push_back("file" + std::to_string(k));
    if (info.needsOutput)
        line.insert(line.end(), {"-o", info.command == Command::Patch ? "out.bps" : "out.smc"});
    line.insert(line.end(), extra.begin(), extra.end());
    return line;
}

std::vector<std::string> optionArguments(const OptionInfo &option) {
    std::vector<std::string> arguments{"--" + std::string(option.longName)};
    if (option.value.empty()) return arguments;
    arguments.push_back(option.key == OptionKey::Language ? "es" : "other.po");
    return arguments;
}

std::set<std::string_view> allLongNames() {
    std::set<std::string_view> names;
    for (const auto &info : commandTable())
        for (const auto *option : info.options)
            if (option) names.insert(option->longName);
    return names;
}

const OptionInfo &anyOptionNamed(std::string_view name) {
    for (const auto &info : commandTable())
        for (const auto *option : info.options)
            if (option && option->longName == name) return *option;
    throw std::logic_error("no option " + std::string(name));
}

// Each command takes the options of its entry and refuses every other one,
// and its help shows exactly those.
TEST(CommandTable, EachCommandTakesAndShowsExactlyItsOptions) {
    for (const auto &info : commandTable()) {
        const auto help = commandUsageText(info.command);
        for (const auto name : allLongNames()) {
            SCOPED_TRACE(std::string(info.name) + " --" + std::string(name));
            const auto &option = anyOptionNamed(name);
            if (option.key == OptionKey::Output && info.needsOutput) continue; // given already
            const auto parsed = parseArguments(commandLine(info, optionArguments(option)));
            const bool takes = takesOption(info, name);
            EXPECT_EQ(std::holds_alternative<Invocation>(parsed), takes);
            if (!takes) {
                ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
                EXPECT_EQ(std::get<UsageError>(parsed).reason, std::string(info.name) + " does not take --" +
                                                                   std::string(name) + " (see \"rq-items " +
                                                                   std::string(info.name) + " --help\")");
            }
            EXPECT_EQ(help.find("--" + std::string(name) + " ") != std::string::npos ||
                          help.find("--" + std::string(name) + "\n") != std::string::npos,
                      takes)
                << help;
        }
        for (const auto *common : commonOptions())
            EXPECT_NE(help.find("--" + std::string(common->longName)), std::string::npos) << help;
    }
}

// The list of commands shows each option that several commands take under
// a heading that names exactly the commands whose entries have it.
TEST(CommandTable, GeneralHelpNamesTheCommandsOfEachSharedOption) {
    const auto help = usageText();
    for (const auto name : allLongNames()) {
        std::vector<std::string_view> takers;
        for (const auto &info : commandTable())
            if (takesOption(info, name)) takers.push_back(info.name);
        if (takers.size() < 2 || anyOptionNamed(name).shortName) continue;
        std::string heading = "Options of ";
        for (std::size_t k = 0; k < takers.size(); ++k)
            heading += (k == 0 ? "" : k + 1 == takers.size() ? " and " : ", ") + std::string(takers[k]);
        const auto at = help.find(heading + ":\n");
        ASSERT_NE(at, std::string::npos) << heading << "\n" << help;
        const auto end = help.find("\n\n", at);
        EXPECT_NE(help.substr(at, end - at).find("--" + std::string(name) + " "), std::string::npos) << help;
    }
}

// Which commands read an image past a copier header, as users rely on it:
// patch compares whole files, apply writes the patch's own layout and table
// reads no image.
TEST(CommandTable, HeaderIsTakenByTheCommandsThatReadTheTables) {
    const std::set<std::string_view> expected{"dump", "insert", "check", "diff", "checksum", "po", "proof"};
    for (const auto &info : commandTable())
        EXPECT_EQ(takesOption(info, "header"), expected.contains(info.name)) << info.name;
}
} // namespace
} // namespace rq::cli
