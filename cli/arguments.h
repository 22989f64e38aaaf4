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

enum class Command { Dump, Insert, Table, Check, Diff, Patch, Checksum };

struct Invocation {
    Command command = Command::Dump;
    std::vector<std::string> operands;
    bool header = false;
    bool json = false;
    bool dryRun = false;
    bool fix = false;
    std::optional<std::string> output;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string reason;
};

using ParsedArguments = std::variant<Invocation, ShowHelp, ShowVersion, UsageError>;

[[nodiscard]] ParsedArguments parseArguments(std::span<const std::string> arguments);

[[nodiscard]] const char *usageText();

// The patch format follows the output's name: .bps or .ips, in any case.
[[nodiscard]] bool isBpsName(const std::string &path);
[[nodiscard]] bool isIpsName(const std::string &path);

} // namespace rq::cli
