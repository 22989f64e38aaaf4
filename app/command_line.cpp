// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "file/path_text.h"
#include "rom/image_suffix.h"

#include "rq_version.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

constexpr auto kProgram = "rq-item-name-edit";

// Without a QCoreApplication the parser cannot know the program's name.
QString usageText(const QCommandLineParser &parser) {
    QString text = parser.helpText();
    text.replace(QLatin1String("<executable_name>"), QLatin1String(kProgram));
    return text;
}

CommandLine refuse(const QCommandLineParser &parser, const QString &reason) {
    return {CommandLine::Action::Refuse, std::nullopt,
            QLatin1String(kProgram) + QLatin1String(": ") + reason + u'\n' + usageText(parser)};
}

// Qt names an unknown option without the dashes it was typed with; the
// message names each as typed ("--frobnicate", "-style").
QString unknownOptionsText(const QCommandLineParser &parser, const QStringList &arguments) {
    QStringList typed;
    for (const QString &name : parser.unknownOptionNames()) {
        QString shown = name;
        for (const QString &argument : arguments.mid(1)) {
            if (argument == QLatin1String("--")) break;
            const QString option = argument.section(u'=', 0, 0);
            if (option.startsWith(u'-') &&
                option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1) == name) {
                shown = option;
                break;
            }
        }
        typed << shown;
    }
    if (typed.size() == 1) return QStringLiteral("Unknown option '%1'.").arg(typed.front());
    return QStringLiteral("Unknown options: %1.").arg(typed.join(QLatin1String(", ")));
}

} // namespace

std::vector<std::filesystem::path> programArguments(int argc, char *argv[]) {
    std::vector<std::filesystem::path> arguments;
#ifdef _WIN32
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.emplace_back(wide[i]);
        ::LocalFree(wide);
        return arguments;
    }
    // Without the wide line (out of memory), the names Windows could keep.
    for (int i = 0; i < argc; ++i)
        arguments.push_back(rq::file::pathFromUtf8(QString::fromLocal8Bit(argv[i]).toStdString()));
#else
    // A POSIX path is its bytes, passed on unchanged.
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

QStringList imagePatterns() {
    QStringList patterns;
    for (const auto &image : rq::rom::kImageSuffixes)
        if (image.inOpenDialog)
            patterns << QLatin1Char('*') +
                            QLatin1String(image.suffix.data(), static_cast<qsizetype>(image.suffix.size()));
    return patterns;
}

CommandLine parseCommandLine(const std::vector<std::filesystem::path> &arguments) {
    // The text the parser reads and the messages show: a byte that is not
    // UTF-8 as \xNN, so that no two names read the same.
    QStringList texts;
    for (const auto &argument : arguments)
        texts << QString::fromStdString(rq::text::printable(rq::file::utf8Of(argument)));

    QCommandLineParser parser;
    // "-style" is one unknown option, not five unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Edits the item names and item types of a Runequarry "
                                                    "(American release) SNES ROM\nimage, in place."));
    // Our own --help: Qt's adds --help-all for Qt's options, which this
    // command line does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    // -V as well, as rq-items takes it.
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    const QCommandLineOption table(
        QStringLiteral("table"),
        QStringLiteral("The team's table file of XX=text lines: the list shows its "
                       "letters, and typing one writes its code."),
        QStringLiteral("TABLE"));
    const QCommandLineOption glyphs(
        QStringLiteral("glyphs"),
        QStringLiteral("The team's redrawn glyphs (as rq-items glyphs prints them, "
                       "or a PNG sheet), drawn on the canvas."),
        QStringLiteral("GLYPHS"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(table);
    parser.addOption(glyphs);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The image to open (") +
                                     imagePatterns().join(QStringLiteral(", ")) +
                                     QStringLiteral("); without it the editor starts with its file dialog."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(texts)) {
        return refuse(parser, parser.unknownOptionNames().isEmpty() ? parser.errorText()
                                                                    : unknownOptionsText(parser, texts));
    }
    if (parser.isSet(help)) return {CommandLine::Action::Answer, std::nullopt, usageText(parser)};
    if (parser.isSet(version)) {
        return {CommandLine::Action::Answer, std::nullopt,
                QLatin1String(kProgram) + u' ' + QLatin1String(rq::version::kText) + u'\n'};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return refuse(parser, QStringLiteral("only one FILE can be opened, %1 were given: %2")
                                  .arg(files.size())
                                  .arg(files.join(QLatin1String(", "))));
    }
    if (!files.isEmpty() && files.front().isEmpty())
        return refuse(parser, QStringLiteral("FILE is an empty name."));
    CommandLine run;
    if (parser.isSet(table)) run.table = rq::file::pathFromUtf8(parser.value(table).toStdString());
    if (parser.isSet(glyphs)) run.glyphs = rq::file::pathFromUtf8(parser.value(glyphs).toStdString());
    if (files.isEmpty()) return run;
    // The argument that reads as FILE: the last one, since options and "--"
    // come before it.
    std::size_t given = texts.lastIndexOf(files.front());
    // Absolute, like the dialog's choice; links are kept, so a message names
    // the file as the user gave it.
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(arguments[given], error).lexically_normal();
    if (error) file = arguments[given].lexically_normal();
    if (!file.has_filename() && file.has_relative_path()) file = file.parent_path();
    run.file = file;
    return run;
}

std::optional<int> printCommandLineAnswer(const CommandLine &command) {
    switch (command.action) {
    case CommandLine::Action::Run: return std::nullopt;
    case CommandLine::Action::Answer: std::fputs(command.text.toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Action::Refuse:
        std::fputs(command.text.toLocal8Bit().constData(), stderr);
        return CommandLine::kRefusedStatus;
    }
    return std::nullopt;
}
