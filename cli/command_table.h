// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The one description of rq-items' commands and their options: the argument
// reader, each command's help, the list of commands and the manual page's
// OPTIONS section are all made from it, and it names the function that runs
// each command.

#include "cli/arguments.h"
#include "cli/text_out.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rq::cli {

enum class OptionKey {
    Header,
    Json,
    DryRun,
    Po,
    Fix,
    Exact,
    Output,
    Language,
    Table,
    Original,
    SkipStale,
    Update,
    Glyphs,
    Help,
    Version
};

struct OptionInfo {
    OptionKey key;
    char shortName = 0; // 0: only the long form
    std::string_view longName;
    std::string_view value = {}; // empty for a flag
    std::string_view text;       // one line of help
    std::string_view manual;     // the manual page's sentence, plain text
    char otherShortName = 0;     // a second short form: -v beside -V
};

inline constexpr std::size_t kMaxOptions = 8;

// What runs a command: it returns the exit status; file errors and refused
// data are thrown.
using CommandHandler = int (*)(const Invocation &invocation, Output io);

struct CommandInfo {
    std::string_view name;
    Command command;
    CommandHandler run;
    std::string_view synopsis;
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
    bool needsOutput = false;
    std::string_view summary;                            // one line in the list of commands
    std::string_view description;                        // the head of the command's own help
    std::array<const OptionInfo *, kMaxOptions> options; // the first null ends them
};

// Every command, in the order the help lists them.
[[nodiscard]] std::span<const CommandInfo> commandTable();
// The options every command takes: --help and --version.
[[nodiscard]] std::span<const OptionInfo *const> commonOptions();
[[nodiscard]] const CommandInfo &commandInfo(Command command);
// The options of a command, without the nulls that end them.
[[nodiscard]] std::vector<const OptionInfo *> optionsOf(const CommandInfo &command);
// Whether `command` takes the option with this long name.
[[nodiscard]] bool takesOption(const CommandInfo &command, std::string_view longName);

} // namespace rq::cli
