// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's command line: rq-item-name-edit [--table TABLE] [--glyphs GLYPHS] [FILE],
// --help, --version.
// It is read before Qt starts, so that --help and a mistyped option answer
// in a terminal without a display; Qt's own options (-style, -platform) are
// therefore not taken here, its environment variables still are.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

struct CommandLine {
    enum class Action {
        Run,    // start the editor, on file when one was given
        Answer, // print text to standard output and end with status 0
        Refuse, // print text (the reason and the usage) to standard error, status 2
    };
    static constexpr int kRefusedStatus = 2;

    Action action = Action::Run;
    std::optional<std::filesystem::path> file; // absolute, as the file dialog gives it
    QString text;
    std::optional<std::filesystem::path> table{};  // a team's table file of XX=text lines
    std::optional<std::filesystem::path> glyphs{}; // a team's redrawn glyphs, art text or PNG sheet
};

// The arguments main() was given, as the paths they name: on POSIX their
// bytes, whatever they are (a name that is not UTF-8 is still that file).
// On Windows they come from the wide command line instead, as rq-items'
// wmain takes them: the argv that Qt's WinMain hands to main() is in the
// ANSI code page and has lost every character outside it. So there, argv
// must be the process's own.
[[nodiscard]] std::vector<std::filesystem::path> programArguments(int argc, char *argv[]);

// arguments[0] is the program as it was started. The options are read from
// the arguments' text; FILE keeps the argument's own path.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::filesystem::path> &arguments);

// The names of the images the editor opens, as patterns: "*.smc", "*.fig"
// (rom::kImageSuffixes offered by the Open dialog).
[[nodiscard]] QStringList imagePatterns();

// What main() does with an answer or a refusal: prints the text on its
// stream and gives the status to end with; nothing for Run.
[[nodiscard]] std::optional<int> printCommandLineAnswer(const CommandLine &command);
