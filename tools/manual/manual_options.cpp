// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "manual_options.h"

#include "cli/command_table.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace rq::manual {
namespace {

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
std::string manualHead(const cli::OptionInfo &option, std::string_view value) {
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

std::string optionsSection() {
    // One entry per long name, in the order the commands first take them;
    // where commands give one option different values or texts, the entry
    // names each command before its own sentence.
    struct Entry {
        const cli::OptionInfo *first;
        std::vector<std::pair<const cli::CommandInfo *, const cli::OptionInfo *>> takers;
    };
    std::vector<Entry> entries;
    for (const auto &info : cli::commandTable())
        for (const auto *option : cli::optionsOf(info)) {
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
    for (const auto *option : cli::commonOptions())
        text += ".TP\n" + manualHead(*option, option->value) + roffText(option->manual) + "\n";
    return text;
}

} // namespace rq::manual
