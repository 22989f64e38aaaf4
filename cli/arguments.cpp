// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include "cli/command_table.h"
#include "rom/copier_header.h"
#include "translation/po_names.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace rq::cli {
namespace {

// Turns the command line into an Invocation, a request for help or the version, or a usage error,
// and builds the help texts; both work from the command table. ArgumentReader looks for help and
// version first, then sorts the rest into options and operands, then checks the operand count and
// the output. The first error ends the reading and is returned, not thrown. Names match exactly,
// and an unknown one gives nullptr, which read() carries on with because "--help" may still
// follow.
const CommandInfo *findCommand(std::string_view name) {
    for (const auto &info : commandTable())
        if (info.name == name) return &info;
    return nullptr;
}

// The name an option is told by in messages: its short form where it has one.
std::string shownName(const OptionInfo &option) {
    return option.shortName ? std::string{'-', option.shortName} : "--" + std::string(option.longName);
}

// Holds the state of one command line. read() sets m_info before it calls readRest() and
// checkOperands(), which dereference it unchecked. Nothing resets m_invocation, so a reader serves
// a single read().
class ArgumentReader {
public:
    ParsedArguments read(std::span<const std::string> arguments) {
        // Looked up before the scan so that "dump --help" shows the help of dump; "--help dump"
        // and an unknown command with --help get the general text.
        const CommandInfo *info = arguments.empty() ? nullptr : findCommand(arguments[0]);
        for (const auto &argument : arguments) {
            // After "--" even "--help" is a file name.
            if (argument == "--") break;
            // Help or version, whichever comes first, wins over every usage error, even where an
            // option's value would stand: "-o -h" shows help.
            if (argument == "--help" || argument == "-h") return info ? ShowHelp{info->command} : ShowHelp{};
            if (argument == "--version" || argument == "-V" || argument == "-v") return ShowVersion{};
        }
        if (arguments.empty()) return UsageError{"no command given"};
        if (!info) return UsageError{"unknown command \"" + arguments[0] + "\""};
        m_info = info;
        m_invocation.command = info->command;
        // Operands and options may be mixed in any order, so their number can be checked only
        // after the last argument is read.
        if (auto error = readRest(arguments.subspan(1))) return *error;
        if (auto error = checkOperands()) return *error;
        return m_invocation;
    }

private:
    std::optional<UsageError> checkOperands() const {
        const std::size_t given = m_invocation.operands.size();
        // Commands index their operands relying on this check. For po, with bounds 1 and 2, three
        // names give "po takes 1 or 2 file name(s), 3 given".
        if (given < m_info->minOperands || given > m_info->maxOperands) {
            const std::string count =
                m_info->minOperands == m_info->maxOperands
                    ? std::to_string(m_info->minOperands)
                    : std::to_string(m_info->minOperands) + " or " + std::to_string(m_info->maxOperands);
            return UsageError{std::string(m_info->name) + " takes " + count + " file name(s), " +
                              std::to_string(given) + " given"};
        }
        // The patch check further down dereferences the output, which holds because the table
        // marks patch as needing one.
        if (m_info->needsOutput && !m_invocation.output) {
            std::string_view placeholder = "OUT";
            // The message names the output as the command's own help does: apply without one gives
            // "apply needs -o NEW_IMAGE".
            for (const OptionInfo *option : m_info->options)
                if (option && option->key == OptionKey::Output) placeholder = option->value;
            return UsageError{std::string(m_info->name) + " needs -o " + std::string(placeholder)};
        }
        // The patch format follows the output's name.
        if (m_info->command == Command::Patch && *m_invocation.output != "-" &&
            !rom::patchFormatOfName(*m_invocation.output))
            return UsageError{"the patch's name must end in .bps or .ips (or be -: BPS to standard output)"};
        return std::nullopt;
    }

    // An option of another command is named as such, so that the user sees
    // it was no typing error.
    [[nodiscard]] UsageError unknownOption(const std::string &argument) const {
        // For "--fix=1" the = is at 5, so 3 characters from 2 on give "fix". A short option leaves
        // the name empty, which keeps it out of the search below.
        const auto name = argument.rfind("--", 0) == 0 ? argument.substr(2, argument.find('=') - 2) : "";
        for (const auto &info : commandTable())
            if (!name.empty() && takesOption(info, name))
                return UsageError{std::string(m_info->name) + " does not take --" + name + " (see \"" +
                                  std::string(kProgramName) + " " + std::string(m_info->name) + " --help\")"};
        return UsageError{"option " + argument + " is not known to this command"};
    }

    // Searches the current command's own options only. Help and version are in no command's list,
    // since read() has dealt with them by now. A null entry ends the list.
    const OptionInfo *findOption(std::string_view argument) const {
        for (const auto *option : m_info->options) {
            if (!option) break;
            if (argument.rfind("--", 0) == 0) {
                // Without an = find() gives npos, and npos - 2 is still far more than the length,
                // so substr() takes the whole rest.
                const auto name = argument.substr(2, argument.find('=') - 2);
                // The length comparison refuses a value given to a flag: in "--json=1" the name
                // has 4 characters, and 4 + 2 is not 8. Short flags are held to two characters in
                // the same way.
                if (name == option->longName &&
                    (!option->value.empty() || name.size() + 2 == argument.size()))
                    return option;
            } else if (argument.size() >= 2 && argument[1] == option->shortName &&
                       (!option->value.empty() || argument.size() == 2)) {
                return option;
            }
        }
        return nullptr;
    }

    std::optional<UsageError> readRest(std::span<const std::string> arguments) {
        bool optionsEnded = false;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string &argument = arguments[i];
            // A lone "-" is an operand, as it stands for standard input or output. Since
            // optionsEnded is tested first, a second "--" is a file name too.
            if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
                m_invocation.operands.push_back(argument);
                continue;
            }
            if (argument == "--") {
                optionsEnded = true;
                continue;
            }
            const OptionInfo *option = findOption(argument);
            if (!option) return unknownOption(argument);
            if (option->value.empty()) {
                setFlag(option->key);
                continue;
            }
            std::string value;
            // A value can be joined or separate: "--output=a=b.ips" gives "a=b.ips" (cut at the
            // first =), "-oa.ips" gives "a.ips", and otherwise the next argument is taken whatever
            // it looks like. If there is none, the value stays empty and setValue() refuses it.
            if (const auto equals = argument.find('='); argument[1] == '-' && equals != std::string::npos)
                value = argument.substr(equals + 1);
            else if (argument[1] != '-' && argument.size() > 2)
                value = argument.substr(2);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (auto error = setValue(*option, value)) return error;
        }
        return std::nullopt;
    }

    // Stores a value in the Invocation field of its key. File names are kept as given and not
    // opened here.
    std::optional<UsageError> setValue(const OptionInfo &option, const std::string &value) {
        const bool language = option.key == OptionKey::Language;
        // The last arm takes every key not named above it, so a new option with a value needs an
        // arm of its own or it would land in the output.
        auto &slot = language                            ? m_invocation.language
                     : option.key == OptionKey::Table    ? m_invocation.table
                     : option.key == OptionKey::Original ? m_invocation.original
                     : option.key == OptionKey::Update   ? m_invocation.update
                     : option.key == OptionKey::Glyphs   ? m_invocation.glyphs
                                                         : m_invocation.output;
        // A missing value, "--output=" and an empty argument all arrive here as an empty string
        // and get the same message.
        if (value.empty())
            return UsageError{shownName(option) +
                              (language ? " needs a language code" : " needs a file name")};
        // A second value is refused instead of replacing the first; repeating a flag, in contrast,
        // changes nothing.
        if (slot) return UsageError{shownName(option) + " given twice"};
        if (language && !translation::isLanguageCode(value))
            return UsageError{"--language takes a code such as es or pt_BR, not \"" + value + "\""};
        slot = value;
        return std::nullopt;
    }

    // Reached only for options without a value. A new flag needs a case here, or it would be
    // accepted and have no effect.
    void setFlag(OptionKey key) {
        switch (key) {
        case OptionKey::Header: m_invocation.header = true; break;
        case OptionKey::Json: m_invocation.json = true; break;
        case OptionKey::DryRun: m_invocation.dryRun = true; break;
        case OptionKey::Po: m_invocation.po = true; break;
        case OptionKey::Fix: m_invocation.fix = true; break;
        case OptionKey::Exact: m_invocation.exact = true; break;
        case OptionKey::SkipStale: m_invocation.skipStale = true; break;
        default: break;
        }
    }

    const CommandInfo *m_info = nullptr;
    Invocation m_invocation;
};

// "  -o, --output OUT" or "      --header", padded to `width`, then the text.
void appendOptionLine(std::string &text, const OptionInfo &option, std::size_t width) {
    // Both forms are 6 columns wide, so the long names line up whether or not there is a short
    // one.
    std::string head = option.shortName ? std::string("  -") + option.shortName + ", " : std::string(6, ' ');
    if (option.otherShortName) head += std::string("-") + option.otherShortName + ", ";
    head += "--" + std::string(option.longName);
    if (!option.value.empty()) head += " " + std::string(option.value);
    // resize() would cut a head longer than the width; the maximum prevents that and leaves at
    // least two spaces before the text.
    head.resize(std::max(width, head.size() + 2), ' ');
    text += head + std::string(option.text) + "\n";
}

// Measures all the options before printing any, so that their texts share one column. "--output
// OUT" counts 6 + 2 + 6 + 3 + 1 + 2 = 20, which is its 18 characters and two spaces.
void appendOptions(std::string &text, const std::vector<const OptionInfo *> &options) {
    std::size_t width = 0;
    for (const auto *option : options)
        width = std::max(width, 6 + (option->otherShortName ? 4 : 0) + 2 + option->longName.size() +
                                    option->value.size() + 1 + 2);
    for (const auto *option : options)
        appendOptionLine(text, *option, width);
}

// Each option that more than one command takes, once, under a heading that
// names those commands ("Options of dump, check and po:"); the rest are in
// each command's own help.
void appendSharedOptions(std::string &text) {
    // A vector and not a map, so that options and commands keep the order of the table.
    std::vector<std::pair<const OptionInfo *, std::vector<std::string_view>>> shared;
    for (const auto &info : commandTable())
        for (const auto *option : info.options) {
            if (!option) break;
            // Compared by name, not by address: patch and apply each have their own "exact"
            // constant, and the two must count as one shared option. The constant met first
            // supplies the text shown.
            auto known = std::find_if(shared.begin(), shared.end(), [option](const auto &entry) {
                return entry.first->longName == option->longName;
            });
            // insert() may move the elements, so the iterator is taken anew from its result before
            // it is used.
            if (known == shared.end()) known = shared.insert(shared.end(), {option, {}});
            known->second.push_back(info.name);
        }
    std::vector<std::vector<std::string_view>> groups;
    // Options with a short name are left out: --output has a different placeholder and text for
    // each command that takes it. Equal lists of commands compare equal because each was filled in
    // table order.
    for (const auto &[option, takers] : shared)
        if (takers.size() > 1 && !option->shortName &&
            std::find(groups.begin(), groups.end(), takers) == groups.end())
            groups.push_back(takers);
    for (const auto &takers : groups) {
        text += "\nOptions of ";
        for (std::size_t k = 0; k < takers.size(); ++k)
            text += (k == 0 ? "" : k + 1 == takers.size() ? " and " : ", ") + std::string(takers[k]);
        text += ":\n";
        std::vector<const OptionInfo *> options;
        for (const auto &[option, optionTakers] : shared)
            if (optionTakers == takers && !option->shortName) options.push_back(option);
        appendOptions(text, options);
    }
}

// Both help texts end with this line; its numbers have to agree with the kExit constants in
// cli/cli.h.
constexpr std::string_view kExitStatus =
    "Exit status: 0 success, 1 data refused or different, 2 wrong usage.\n";

} // namespace

// A new reader for each call, so nothing carries over from an earlier command line.
ParsedArguments parseArguments(std::span<const std::string> arguments) {
    return ArgumentReader().read(arguments);
}

std::string usageText() {
    std::string text = "Usage: " + std::string(kProgramName) +
                       " COMMAND [OPTIONS] FILES\n"
                       "Dumps, checks and rewrites the item names and types of a Runequarry (US) image.\n"
                       "\n"
                       "Commands:\n";
    // The widest head sets the column. That is proof, with 2 + 5 + 1 + 26 + 2 = 36, so the
    // resize() below only ever pads.
    std::size_t width = 0;
    for (const auto &info : commandTable())
        width = std::max(width, 2 + info.name.size() + 1 + info.synopsis.size() + 2);
    for (const auto &info : commandTable()) {
        std::string head = "  " + std::string(info.name) + (info.synopsis.empty() ? "" : " ");
        head += info.synopsis;
        head.resize(width, ' ');
        text += head + std::string(info.summary) + "\n";
    }
    text += "\nOptions of every command:\n";
    appendOptions(text, {commonOptions().begin(), commonOptions().end()});
    appendSharedOptions(text);
    text += "\n\"" + std::string(kProgramName) + " COMMAND --help\" shows the options of one command.\n";
    text += kExitStatus;
    return text;
}

// Unlike usageText(), this lists every option of the command, including those it shares with no
// other.
std::string commandUsageText(Command command) {
    const auto &info = commandInfo(command);
    std::string text = "Usage: " + std::string(kProgramName) + " " + std::string(info.name);
    if (!info.synopsis.empty()) text += " " + std::string(info.synopsis);
    text += " [OPTIONS]\n" + std::string(info.description) + "\n\nOptions:\n";
    auto options = optionsOf(info);
    // Added to the command's own options before printing, so that all of them are aligned to one
    // width and help and version come last.
    options.insert(options.end(), commonOptions().begin(), commonOptions().end());
    appendOptions(text, options);
    text += "\n";
    text += kExitStatus;
    return text;
}

} // namespace rq::cli
