// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The command line of rq-items, checked before any file is opened.

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace rq::cli {

enum class Command { Dump, Insert, Table, Check, Diff, Patch, Checksum, Po, Apply, Proof, Glyphs };

struct Invocation {
    Command command = Command::Dump;
    std::vector<std::string> operands;
    bool header = false;
    bool json = false;
    bool dryRun = false;
    bool fix = false;
    bool po = false;
    bool exact = false;
    bool skipStale = false;
    std::optional<std::string> output;
    std::optional<std::string> language;
    std::optional<std::string> table;    // a table file of the team's own texts
    std::optional<std::string> original; // the image whose names a PO file's msgids must be
    std::optional<std::string> update;   // the team's PO file that `po` brings up to a new release
    std::optional<std::string> glyphs;   // the team's redrawn glyphs (text form or PNG sheet)
};

// Help for one command, or (without one) the list of commands.
struct ShowHelp {
    std::optional<Command> command;
};
struct ShowVersion {};
struct UsageError {
    std::string reason;
};

using ParsedArguments = std::variant<Invocation, ShowHelp, ShowVersion, UsageError>;

[[nodiscard]] ParsedArguments parseArguments(std::span<const std::string> arguments);

[[nodiscard]] std::string usageText();
// The usage line, what the command does and one line per option.
[[nodiscard]] std::string commandUsageText(Command command);

// The patch format follows the output's name: .bps or .ips, in any case.
[[nodiscard]] bool isBpsName(const std::string &path);
[[nodiscard]] bool isIpsName(const std::string &path);

} // namespace rq::cli
