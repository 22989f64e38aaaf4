// SPDX-FileCopyrightText: 2026 The RQ Item Name translation::Edit developers
// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace rq::cli {
namespace {

enum class Key { Header, Json, DryRun, Po, Fix, Output, Language, Help, Version };

struct OptionInfo {
    Key key;
    char shortName; // 0: only the long form
    std::string_view longName;
    std::string_view value; // empty for a flag
    std::string_view text;
};

constexpr OptionInfo kHeader{Key::Header, 0, "header", "", "the image has a 512-byte copier header in front"};
constexpr OptionInfo kJson{Key::Json, 0, "json", "", "print a JSON array instead of lines"};
constexpr OptionInfo kDryRun{Key::DryRun, 0, "dry-run", "", "print what would change and write nothing"};
constexpr OptionInfo kPo{Key::Po, 0, "po", "",
                         "read TEXTFILE as a PO file (a name ending in .po or .pot is one)"};
constexpr OptionInfo kFix{Key::Fix, 0, "fix", "", "write the computed checksum into IMAGE"};
constexpr OptionInfo kPatchOutput{Key::Output, 'o', "output", "OUT",
                                  "the patch to write: OUT.bps, OUT.ips, - for standard output"};
constexpr OptionInfo kPoOutput{Key::Output, 'o', "output", "FILE", "write FILE instead of standard output"};
constexpr OptionInfo kApplyOutput{Key::Output, 'o', "output", "NEW_IMAGE", "the patched image to write"};
constexpr OptionInfo kLanguage{Key::Language, 0, "language", "LL",
                               "the language of the header, such as es or pt_BR"};
constexpr OptionInfo kHelp{Key::Help, 'h', "help", "", "show this text"};
constexpr OptionInfo kVersion{Key::Version, 'V', "version", "", "show the version"};

constexpr std::size_t kMaxOptions = 4;

struct CommandInfo {
    std::string_view name;
    Command command;
    std::string_view synopsis;
    std::size_t minOperands;
    std::size_t maxOperands;
    bool needsOutput;
    std::string_view summary;     // one line in the list of commands
    std::string_view description; // the head of the command's own help
    std::array<const OptionInfo *, kMaxOptions> options;
};

const std::array<CommandInfo, 9> kCommands = {{
    {"dump",
     Command::Dump,
     "IMAGE",
     1,
     1,
     false,
     "print every item: number, type, name as text",
     "Prints one line per item: the number, a tab, the type, a tab, the name as text.",
     {&kJson, &kHeader}},
    {"insert",
     Command::Insert,
     "IMAGE TEXTFILE",
     2,
     2,
     false,
     "put the names of a dump or a PO file back",
     "Puts the names and types of a dump, or the translations of a PO file, back into IMAGE.\n"
     "TEXTFILE may be - (standard input) or a pipe; it is read and checked whole before IMAGE is written.",
     {&kDryRun, &kPo, &kHeader}},
    {"table",
     Command::Table,
     "",
     0,
     0,
     false,
     "print the game's encoding as a table file",
     "Prints the game's encoding as XX=text lines for hex editors.",
     {}},
    {"check",
     Command::Check,
     "IMAGE",
     1,
     1,
     false,
     "check that the image holds both tables",
     "Checks that IMAGE holds both item tables and that every type word is valid.",
     {&kHeader}},
    {"diff",
     Command::Diff,
     "IMAGE_A IMAGE_B",
     2,
     2,
     false,
     "print the items that differ",
     "Prints both dump lines of every item that differs; exit status 1 when any does.",
     {&kHeader}},
    {"patch",
     Command::Patch,
     "ORIGINAL EDITED -o OUT",
     2,
     2,
     true,
     "write OUT.bps or OUT.ips",
     "Writes a BPS or IPS patch, as OUT's name says, that turns ORIGINAL into EDITED.",
     {&kPatchOutput, &kHeader}},
    {"checksum",
     Command::Checksum,
     "IMAGE",
     1,
     1,
     false,
     "check (or correct) the internal checksum",
     "Checks the internal checksum of IMAGE, and with --fix corrects it.",
     {&kFix, &kHeader}},
    {"po",
     Command::Po,
     "ORIGINAL [TRANSLATED]",
     1,
     2,
     false,
     "write the names as a PO file for translators",
     "Writes a PO file with one entry per named item of ORIGINAL, the TRANSLATED image's names\n"
     "as its translations; with ORIGINAL alone, a template (.pot).",
     {&kLanguage, &kPoOutput, &kHeader}},
    {"apply",
     Command::Apply,
     "PATCH IMAGE -o NEW_IMAGE",
     2,
     2,
     true,
     "apply a BPS or IPS patch to a copy of IMAGE",
     "Applies a BPS or IPS patch to IMAGE and writes the result to NEW_IMAGE, which is neither input.",
     {&kApplyOutput}},
}};

const CommandInfo *findCommand(std::string_view name) {
    for (const auto &info : kCommands)
        if (info.name == name) return &info;
    return nullptr;
}

const CommandInfo &infoOf(Command command) {
    return *std::find_if(kCommands.begin(), kCommands.end(),
                         [command](const CommandInfo &info) { return info.command == command; });
}

bool endsWith(const std::string &path, std::string_view suffix) {
    if (path.size() < suffix.size()) return false;
    for (std::size_t k = 0; k < suffix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - suffix.size() + k])) != suffix[k])
            return false;
    return true;
}

// The name an option is told by in messages: its short form where it has one.
std::string shownName(const OptionInfo &option) {
    return option.shortName ? std::string{'-', option.shortName} : "--" + std::string(option.longName);
}

// Letters, digits and the separators of locale names: es, pt_BR, sr@latin.
bool isLanguageCode(std::string_view code) {
    return !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '-';
    });
}

class ArgumentReader {
public:
    ParsedArguments read(std::span<const std::string> arguments) {
        const CommandInfo *info = arguments.empty() ? nullptr : findCommand(arguments[0]);
        for (const auto &argument : arguments) {
            // After "--" even "--help" is a file name.
            if (argument == "--") break;
            if (argument == "--help" || argument == "-h") return info ? ShowHelp{info->command} : ShowHelp{};
            if (argument == "--version" || argument == "-V") return ShowVersion{};
        }
        if (arguments.empty()) return UsageError{"no command given"};
        if (!info) return UsageError{"unknown command \"" + arguments[0] + "\""};
        m_info = info;
        m_invocation.command = info->command;
        if (auto error = readRest(arguments.subspan(1))) return *error;
        if (auto error = checkOperands()) return *error;
        return m_invocation;
    }

private:
    std::optional<UsageError> checkOperands() const {
        const std::size_t given = m_invocation.operands.size();
        if (given < m_info->minOperands || given > m_info->maxOperands) {
            const std::string count =
                m_info->minOperands == m_info->maxOperands
                    ? std::to_string(m_info->minOperands)
                    : std::to_string(m_info->minOperands) + " or " + std::to_string(m_info->maxOperands);
            return UsageError{std::string(m_info->name) + " takes " + count + " file name(s), " +
                              std::to_string(given) + " given"};
        }
        if (m_info->needsOutput && !m_invocation.output) {
            std::string_view placeholder = "OUT";
            for (const OptionInfo *option : m_info->options)
                if (option && option->key == Key::Output) placeholder = option->value;
            return UsageError{std::string(m_info->name) + " needs -o " + std::string(placeholder)};
        }
        if (m_info->command == Command::Patch && *m_invocation.output != "-" &&
            !isBpsName(*m_invocation.output) && !isIpsName(*m_invocation.output))
            return UsageError{"the patch's name must end in .bps or .ips (or be -: BPS to standard output)"};
        return std::nullopt;
    }

    const OptionInfo *findOption(std::string_view argument) const {
        for (const auto *option : m_info->options) {
            if (!option) break;
            if (argument.rfind("--", 0) == 0) {
                const auto name = argument.substr(2, argument.find('=') - 2);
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
            if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
                m_invocation.operands.push_back(argument);
                continue;
            }
            if (argument == "--") {
                optionsEnded = true;
                continue;
            }
            const OptionInfo *option = findOption(argument);
            if (!option) return UsageError{"option " + argument + " is not known to this command"};
            if (option->value.empty()) {
                setFlag(option->key);
                continue;
            }
            std::string value;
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

    std::optional<UsageError> setValue(const OptionInfo &option, const std::string &value) {
        const bool language = option.key == Key::Language;
        auto &slot = language ? m_invocation.language : m_invocation.output;
        if (value.empty())
            return UsageError{shownName(option) +
                              (language ? " needs a language code" : " needs a file name")};
        if (slot) return UsageError{shownName(option) + " given twice"};
        if (language && !isLanguageCode(value))
            return UsageError{"--language takes a code such as es or pt_BR, not \"" + value + "\""};
        slot = value;
        return std::nullopt;
    }

    void setFlag(Key key) {
        switch (key) {
        case Key::Header: m_invocation.header = true; break;
        case Key::Json: m_invocation.json = true; break;
        case Key::DryRun: m_invocation.dryRun = true; break;
        case Key::Po: m_invocation.po = true; break;
        case Key::Fix: m_invocation.fix = true; break;
        default: break;
        }
    }

    const CommandInfo *m_info = nullptr;
    Invocation m_invocation;
};

// "  -o, --output OUT" or "      --header", padded to `width`, then the text.
void appendOptionLine(std::string &text, const OptionInfo &option, std::size_t width) {
    std::string head = option.shortName ? std::string("  -") + option.shortName + ", " : std::string(6, ' ');
    head += "--" + std::string(option.longName);
    if (!option.value.empty()) head += " " + std::string(option.value);
    head.resize(std::max(width, head.size() + 2), ' ');
    text += head + std::string(option.text) + "\n";
}

void appendOptions(std::string &text, const std::vector<const OptionInfo *> &options) {
    std::size_t width = 0;
    for (const auto *option : options)
        width = std::max(width, 6 + 2 + option->longName.size() + option->value.size() + 1 + 2);
    for (const auto *option : options)
        appendOptionLine(text, *option, width);
}

constexpr std::string_view kExitStatus =
    "Exit status: 0 success, 1 data refused or different, 2 wrong usage.\n";

} // namespace

ParsedArguments parseArguments(std::span<const std::string> arguments) {
    return ArgumentReader().read(arguments);
}

bool isBpsName(const std::string &path) { return endsWith(path, ".bps"); }
bool isIpsName(const std::string &path) { return endsWith(path, ".ips"); }
bool isPoName(const std::string &path) { return endsWith(path, ".po") || endsWith(path, ".pot"); }

std::string usageText() {
    std::string text =
        "Usage: rq-items COMMAND [OPTIONS] FILES\n"
        "Dumps, checks and rewrites the item names and types of a Runequarry (US) SNES image.\n"
        "\n"
        "Commands:\n";
    std::size_t width = 0;
    for (const auto &info : kCommands)
        width = std::max(width, 2 + info.name.size() + 1 + info.synopsis.size() + 2);
    for (const auto &info : kCommands) {
        std::string head = "  " + std::string(info.name) + (info.synopsis.empty() ? "" : " ");
        head += info.synopsis;
        head.resize(width, ' ');
        text += head + std::string(info.summary) + "\n";
    }
    text += "\nOptions of every command:\n";
    appendOptions(text, {&kHeader, &kHelp, &kVersion});
    text += "\n\"rq-items COMMAND --help\" shows the options of one command.\n";
    text += kExitStatus;
    return text;
}

std::string commandUsageText(Command command) {
    const auto &info = infoOf(command);
    std::string text = "Usage: rq-items " + std::string(info.name);
    if (!info.synopsis.empty()) text += " " + std::string(info.synopsis);
    text += " [OPTIONS]\n" + std::string(info.description) + "\n\nOptions:\n";
    std::vector<const OptionInfo *> options;
    for (const auto *option : info.options)
        if (option) options.push_back(option);
    options.push_back(&kHelp);
    options.push_back(&kVersion);
    appendOptions(text, options);
    text += "\n";
    text += kExitStatus;
    return text;
}

} // namespace rq::cli
