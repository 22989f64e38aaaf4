// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/command_table.h"

#include "rom/item_table.h"

#include <algorithm>
#include <vector>

namespace rq::cli {
namespace {

// The texts below are constants, so they write the copier header's size out.
static_assert(rom::kCopierHeaderSize == 512);

constexpr OptionInfo kHeader{OptionKey::Header,
                             0,
                             "header",
                             "",
                             "the image has a 512-byte copier header in front",
                             "The image has a 512-byte copier header in front of it: the tables, and the "
                             "internal header, are 512 bytes further on."};
constexpr OptionInfo kJson{OptionKey::Json,
                           0,
                           "json",
                           "",
                           "print a JSON array instead of lines",
                           "Print a JSON array of objects instead of lines."};
constexpr OptionInfo kDryRun{OptionKey::DryRun,
                             0,
                             "dry-run",
                             "",
                             "print what would change and write nothing",
                             "Check TEXTFILE and list the changes; write nothing."};
constexpr OptionInfo kPo{OptionKey::Po,
                         0,
                         "po",
                         "",
                         "read TEXTFILE as a PO file (as .po and .pot are)",
                         "Read TEXTFILE as a PO file whatever its name."};
constexpr OptionInfo kFix{OptionKey::Fix,
                          0,
                          "fix",
                          "",
                          "write the computed checksum into IMAGE",
                          "Correct the checksum and its complement in place."};
constexpr OptionInfo kPatchExact{
    OptionKey::Exact,
    0,
    "exact",
    "",
    "take the whole files, copier headers and all",
    "Make the patch of the whole files, even when both look like they have a 512-byte copier header in front "
    "(by default the patch is of what follows the headers)."};
constexpr OptionInfo kApplyExact{
    OptionKey::Exact,
    0,
    "exact",
    "",
    "take the whole files, copier headers and all",
    "Apply a BPS patch to the whole of IMAGE, even when IMAGE looks like it has a 512-byte copier header in "
    "front and the patch was made for what follows it (by default it is applied there and the header kept). "
    "An IPS patch is applied as it is either way."};
constexpr OptionInfo kPatchOutput{
    OptionKey::Output,
    'o',
    "output",
    "OUT",
    "the patch, ending in .bps or .ips; - is BPS to stdout",
    "The patch to write, ending in .bps or .ips, or - for a BPS patch on standard output."};
constexpr OptionInfo kPoOutput{OptionKey::Output,
                               'o',
                               "output",
                               "PO_FILE",
                               "write PO_FILE instead of standard output",
                               "The PO file to write instead of standard output."};
constexpr OptionInfo kApplyOutput{OptionKey::Output,
                                  'o',
                                  "output",
                                  "NEW_IMAGE",
                                  "the patched image to write",
                                  "The patched image to write."};
constexpr OptionInfo kProofOutput{OptionKey::Output,
                                  'o',
                                  "output",
                                  "OUT.png",
                                  "the proof sheet to write",
                                  "The proof sheet to write, a PNG picture."};
constexpr OptionInfo kLanguage{OptionKey::Language,
                               0,
                               "language",
                               "LL",
                               "the language of the header, such as es or pt_BR",
                               "The language of the PO file's header, such as es or pt_BR."};
constexpr OptionInfo kTable{
    OptionKey::Table,
    0,
    "table",
    "TABLE",
    "the texts of redrawn glyphs: a file of XX=text lines",
    "TABLE is a table file of XX=text lines (two hexadecimal digits, =, the text) whose texts take the place "
    "of the built-in ones of their codes in the text form; the longest text that matches is read. It is "
    "checked before any image is read."};
constexpr OptionInfo kOriginal{
    OptionKey::Original,
    0,
    "original",
    "ORIGINAL",
    "refuse PO entries whose msgid is not ORIGINAL's name",
    "Check each PO entry's msgid against ORIGINAL's name of that item in the text form: an entry made for "
    "another release is refused with both texts, and nothing is written."};
constexpr OptionInfo kSkipStale{OptionKey::SkipStale,
                                0,
                                "skip-stale",
                                "",
                                "with --original, skip and count such entries instead",
                                "With --original, skip the entries whose msgid is not ORIGINAL's name and "
                                "count them, instead of refusing the file."};
constexpr OptionInfo kHelp{
    OptionKey::Help,  'h',
    "help",           "",
    "show this text", "Print the commands and options, or with a command those of that command, and exit."};
// -v as well, as the editor and most programs take it.
constexpr OptionInfo kVersion{
    OptionKey::Version, 'V', "version", "", "show the version", "Print the version and exit.", 'v'};

constexpr std::array<const OptionInfo *, 2> kCommonOptions = {&kHelp, &kVersion};

constexpr std::array<CommandInfo, 10> kCommands = {{
    {"dump",
     Command::Dump,
     "IMAGE",
     1,
     1,
     false,
     "print every item: number, type, name as text",
     "Prints one line per item: the number, a tab, the type, a tab, the name as text.",
     {&kJson, &kHeader, &kTable}},
    {"insert",
     Command::Insert,
     "IMAGE TEXTFILE",
     2,
     2,
     false,
     "put the names of a dump or a PO file back",
     "Puts the names and types of a dump, or the translations of a PO file, back into\n"
     "IMAGE. TEXTFILE may be - (standard input) or a pipe; it is read and checked\n"
     "whole before IMAGE is written.",
     {&kDryRun, &kPo, &kHeader, &kTable, &kOriginal, &kSkipStale}},
    {"table",
     Command::Table,
     "",
     0,
     0,
     false,
     "print the text of each code as a table file",
     "Prints the text of each code (with --table, the merged one) as XX=text lines,\n"
     "which hex editors read and --table reads back unchanged.",
     {&kTable}},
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
     {&kHeader, &kTable}},
    {"patch",
     Command::Patch,
     "ORIGINAL EDITED -o OUT",
     2,
     2,
     true,
     "write a BPS or IPS patch, by OUT's extension",
     "Writes a patch that turns ORIGINAL into EDITED. OUT's extension chooses the\n"
     "format: .bps (it checks the image it is applied to) or .ips; \"-o names\" is\n"
     "refused.",
     {&kPatchOutput, &kPatchExact}},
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
     "Writes a PO file with one entry per named item of ORIGINAL, the TRANSLATED\n"
     "image's names as its translations; with ORIGINAL alone, a template (.pot).",
     {&kLanguage, &kPoOutput, &kHeader, &kTable}},
    {"apply",
     Command::Apply,
     "PATCH IMAGE -o NEW_IMAGE",
     2,
     2,
     true,
     "apply a BPS or IPS patch to a copy of IMAGE",
     "Applies a BPS or IPS patch to IMAGE and writes the result to NEW_IMAGE, which is\n"
     "neither input.",
     {&kApplyOutput, &kApplyExact}},
    {"proof",
     Command::Proof,
     "IMAGE [FILE.po] -o OUT.png",
     1,
     2,
     true,
     "draw every name in the game's font (PNG)",
     "Draws every item's name as the editor shows it, in the game's font at twice its\n"
     "size, with the item numbers, into a PNG picture; with a PO file its translations\n"
     "beside the originals. A red frame marks a name that does not fit (+N: codes too\n"
     "many), holds what the game cannot show (?) or codes without a glyph or redrawn\n"
     "by --table (a red bar below each); each is also listed.",
     {&kProofOutput, &kHeader, &kTable}},
}};

// The options of a command as a list, without the nulls that end them.
std::vector<const OptionInfo *> optionsOf(const CommandInfo &info) {
    std::vector<const OptionInfo *> options;
    for (const auto *option : info.options)
        if (option) options.push_back(option);
    return options;
}

// The manual's markup for an option's name: each hyphen the minus sign, so
// that a reader can copy the option from the page.
std::string roffOption(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

// The same for a sentence: a hyphen that starts a word is an option's, the
// others join words ("512-byte"); a backslash is written as one.
std::string roffText(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool optionDash =
            text[k] == '-' && (k == 0 || text[k - 1] == ' ' || text[k - 1] == '-' || text[k - 1] == '(');
        if (optionDash) out += '\\';
        if (text[k] == '\\')
            out += "\\e";
        else
            out += text[k];
    }
    return out;
}

// The entry's head line: ".BR \-h \", \" \-\-help" or ".BI \-\-language \" LL\"".
std::string manualHead(const OptionInfo &option, std::string_view value) {
    const std::string longForm = roffOption("--" + std::string(option.longName));
    if (value.empty()) {
        if (!option.shortName) return ".B " + longForm + "\n";
        std::string head = ".BR " + roffOption(std::string{'-', option.shortName}) + " \", \" ";
        if (option.otherShortName) head += roffOption(std::string{'-', option.otherShortName}) + " \", \" ";
        return head + longForm + "\n";
    }
    const std::string shown = " \" " + std::string(value) + "\"";
    if (!option.shortName) return ".BI " + longForm + shown + "\n";
    return ".BI " + roffOption(std::string{'-', option.shortName}) + " \" " + std::string(value) +
           "\\fR,\\fP \" " + longForm + shown + "\n";
}

} // namespace

std::span<const CommandInfo> commandTable() { return kCommands; }

std::span<const OptionInfo *const> commonOptions() { return kCommonOptions; }

const CommandInfo &commandInfo(Command command) {
    return *std::find_if(kCommands.begin(), kCommands.end(),
                         [command](const CommandInfo &info) { return info.command == command; });
}

bool takesOption(const CommandInfo &command, std::string_view longName) {
    const auto options = optionsOf(command);
    return std::any_of(options.begin(), options.end(),
                       [longName](const OptionInfo *option) { return option->longName == longName; });
}

std::string manualOptions() {
    // One entry per long name, in the order the commands first take them;
    // where commands give one option different values or texts, the entry
    // names each command before its own sentence.
    struct Entry {
        const OptionInfo *first;
        std::vector<std::pair<const CommandInfo *, const OptionInfo *>> takers;
    };
    std::vector<Entry> entries;
    for (const auto &info : kCommands)
        for (const auto *option : optionsOf(info)) {
            auto entry = std::find_if(entries.begin(), entries.end(), [option](const Entry &e) {
                return e.first->longName == option->longName;
            });
            if (entry == entries.end()) entry = entries.insert(entries.end(), Entry{option, {}});
            entry->takers.emplace_back(&info, option);
        }
    std::string text;
    for (const auto &entry : entries) {
        const bool sameEverywhere =
            std::all_of(entry.takers.begin(), entry.takers.end(), [&](const auto &taker) {
                return taker.second->manual == entry.first->manual &&
                       taker.second->value == entry.first->value;
            });
        // A flag stays a flag however its texts differ; values that differ are "FILE".
        const bool sameValue = std::all_of(entry.takers.begin(), entry.takers.end(), [&](const auto &taker) {
            return taker.second->value == entry.first->value;
        });
        text += ".TP\n" + manualHead(*entry.first, sameValue ? entry.first->value : "FILE");
        if (sameEverywhere) {
            text += ".RB (";
            for (std::size_t k = 0; k < entry.takers.size(); ++k)
                text += (k ? " \", \" " : " ") + std::string(entry.takers[k].first->name);
            text += " )\n" + roffText(entry.first->manual) + "\n";
            continue;
        }
        for (const auto &[info, option] : entry.takers)
            text += ".RB ( " + std::string(info->name) + " )\n" + roffText(option->manual) + "\n";
    }
    for (const auto *option : kCommonOptions)
        text += ".TP\n" + manualHead(*option, option->value) + roffText(option->manual) + "\n";
    return text;
}

} // namespace rq::cli
