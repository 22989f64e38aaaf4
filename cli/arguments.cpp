// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <array>
#include <cctype>
#include <string_view>

namespace rq::cli {
namespace {

struct CommandInfo {
    std::string_view name;
    Command command;
    std::size_t operands;
};

constexpr std::array<CommandInfo, 7> kCommands = {{
    {"dump", Command::Dump, 1},
    {"insert", Command::Insert, 2},
    {"table", Command::Table, 0},
    {"check", Command::Check, 1},
    {"diff", Command::Diff, 2},
    {"patch", Command::Patch, 2},
    {"checksum", Command::Checksum, 1},
}};

// Which options each command takes besides --header.
bool endsWith(const std::string &path, std::string_view suffix) {
    if (path.size() < suffix.size()) return false;
    for (std::size_t k = 0; k < suffix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - suffix.size() + k])) != suffix[k])
            return false;
    return true;
}

bool accepts(Command command, std::string_view option) {
    if (option == "--header") return true;
    if (option == "--json") return command == Command::Dump;
    if (option == "--dry-run") return command == Command::Insert;
    if (option == "--fix") return command == Command::Checksum;
    if (option == "-o") return command == Command::Patch;
    return false;
}

// "-o", "-oOUT", "--output OUT" and "--output=OUT" are all one option.
std::string optionName(const std::string &argument) {
    const bool longOutput = argument == "--output" || argument.rfind("--output=", 0) == 0;
    const bool shortOutput = argument.rfind("-o", 0) == 0;
    return longOutput || shortOutput ? "-o" : argument;
}

class ArgumentReader {
public:
    ParsedArguments read(std::span<const std::string> arguments) {
        for (const auto &argument : arguments) {
            // After "--" even "--help" is a file name.
            if (argument == "--") break;
            if (argument == "--help" || argument == "-h") return ShowHelp{};
            if (argument == "--version") return ShowVersion{};
        }
        if (arguments.empty()) return UsageError{"no command given"};
        const CommandInfo *info = findCommand(arguments[0]);
        if (!info) return UsageError{"unknown command \"" + arguments[0] + "\""};
        m_invocation.command = info->command;
        if (auto error = readRest(arguments.subspan(1))) return *error;
        if (m_invocation.operands.size() != info->operands)
            return UsageError{std::string(info->name) + " takes " + std::to_string(info->operands) +
                              " file name(s), " + std::to_string(m_invocation.operands.size()) + " given"};
        if (info->command == Command::Patch && !m_invocation.output) return UsageError{"patch needs -o OUT"};
        if (info->command == Command::Patch && !isBpsName(*m_invocation.output) &&
            !isIpsName(*m_invocation.output))
            return UsageError{"the patch's name must end in .bps or .ips"};
        return m_invocation;
    }

private:
    static const CommandInfo *findCommand(std::string_view name) {
        for (const auto &info : kCommands)
            if (info.name == name) return &info;
        return nullptr;
    }

    std::optional<UsageError> readRest(std::span<const std::string> arguments) {
        bool optionsEnded = false;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string &argument = arguments[i];
            if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
                m_invocation.operands.push_back(argument);
                continue;
            }
            if (argument == "--") {
                optionsEnded = true;
                continue;
            }
            const std::string option = optionName(argument);
            if (!accepts(m_invocation.command, option))
                return UsageError{"option " + argument + " is not known to this command"};
            if (option == "-o") {
                if (auto error = readOutput(arguments, i)) return error;
                continue;
            }
            setFlag(option);
        }
        return std::nullopt;
    }

    std::optional<UsageError> readOutput(std::span<const std::string> arguments, std::size_t &i) {
        const std::string &argument = arguments[i];
        std::string value;
        if (argument == "-o" || argument == "--output") {
            if (i + 1 >= arguments.size()) return UsageError{argument + " needs a file name"};
            value = arguments[++i];
        } else if (argument.rfind("--output=", 0) == 0) {
            value = argument.substr(9);
        } else {
            value = argument.substr(2);
        }
        if (value.empty()) return UsageError{"-o needs a file name"};
        if (m_invocation.output) return UsageError{"-o given twice"};
        m_invocation.output = value;
        return std::nullopt;
    }

    void setFlag(std::string_view option) {
        if (option == "--header")
            m_invocation.header = true;
        else if (option == "--json")
            m_invocation.json = true;
        else if (option == "--dry-run")
            m_invocation.dryRun = true;
        else if (option == "--fix")
            m_invocation.fix = true;
    }

    Invocation m_invocation;
};

} // namespace

ParsedArguments parseArguments(std::span<const std::string> arguments) {
    return ArgumentReader().read(arguments);
}

bool isBpsName(const std::string &path) { return endsWith(path, ".bps"); }
bool isIpsName(const std::string &path) { return endsWith(path, ".ips"); }

const char *usageText() {
    return "Usage: rq-items COMMAND [OPTIONS] FILES\n"
           "Dumps, checks and rewrites the item names and types of a Runequarry (US) SNES image.\n"
           "\n"
           "Commands:\n"
           "  dump IMAGE [--json]             print every item: number, type, name as text\n"
           "  insert IMAGE TEXTFILE [--dry-run]\n"
           "                                  put the names and types of a dump back\n"
           "  table                           print the game's encoding as a table file\n"
           "  check IMAGE                     check that the image holds both tables\n"
           "  diff IMAGE_A IMAGE_B            print the items that differ\n"
           "  patch ORIGINAL EDITED -o OUT    write OUT.bps or OUT.ips\n"
           "  checksum IMAGE [--fix]          check (or correct) the internal checksum\n"
           "\n"
           "Options:\n"
           "  --header    the image has a 512-byte copier header in front\n"
           "  --help      show this text\n"
           "  --version   show the version\n"
           "\n"
           "Exit status: 0 success, 1 data refused or different, 2 wrong usage.\n";
}

} // namespace rq::cli
