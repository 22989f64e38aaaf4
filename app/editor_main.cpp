// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "editor_main.h"

#include "command_line.h"
#include "file/path_text.h"
#include "file/whole_file.h"
#include "proof/glyph_file.h"
#include "rq_item_name.h"
#include "translation/table_file.h"
#include "ui/qt_translations.h"

#include "rq_version.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

namespace {

// The team's files of the command line, read before Qt starts; false, with
// each problem on standard error, when one cannot be used.
bool readTeamFiles(const CommandLine &command, rq::text::TextTable &texts,
                   std::map<rq::text::NameCode, rq::text::CellPixels> &glyphs) {
    // Far beyond any table or font sheet.
    constexpr std::uint64_t kMaxTeamFileSize = 16 * 1024 * 1024;
    try {
        if (command.table) {
            const auto bytes = rq::file::readWholeFile(*command.table, kMaxTeamFileSize);
            const auto read =
                rq::translation::readTableFile({reinterpret_cast<const char *>(bytes.data()), bytes.size()});
            for (const auto &problem : read.problems)
                std::fprintf(stderr, "rq-item-name-edit: %s:%d: %s\n",
                             rq::file::utf8Of(*command.table).c_str(), problem.line, problem.reason.c_str());
            if (!read.ok()) return false;
            texts = read.table;
        }
        if (command.glyphs)
            glyphs = rq::proof::readGlyphFile(rq::file::readWholeFile(*command.glyphs, kMaxTeamFileSize),
                                              rq::file::utf8Of(*command.glyphs))
                         .cells;
    } catch (const std::runtime_error &error) { // file::FileError, proof::GlyphFileError
        std::fprintf(stderr, "rq-item-name-edit: %s\n", error.what());
        return false;
    }
    return true;
}

} // namespace

int editorMain(int argc, char *argv[], UserDialogs &dialogs,
               const std::function<void(RQItemName &)> &whenShown) {
    const CommandLine command = parseCommandLine(programArguments(argc, argv));
    if (const auto status = printCommandLineAnswer(command)) return *status;
    rq::text::TextTable texts;
    std::map<rq::text::NameCode, rq::text::CellPixels> glyphs;
    if (!readTeamFiles(command, texts, glyphs)) return 1;

    // Qt sees the program's name only: the arguments were ours, and a FILE
    // that looks like one of Qt's options must not be taken as one.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("rq-item-name-edit"));
    QApplication::setApplicationVersion(QString::fromLatin1(rq::version::kText));
    // Ties the window to the installed desktop entry (its icon, its name).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(rq::version::kAppId));

    QTranslator qtTexts;
    if (const auto problem = rq::ui::loadQtTranslations(qtTexts, QLocale::system()))
        std::fprintf(stderr, "rq-item-name-edit: %s\n", qPrintable(*problem));
    else if (!qtTexts.isEmpty())
        QCoreApplication::installTranslator(&qtTexts);

    RQItemName window(dialogs);
    if (command.table || command.glyphs) window.setTeam(texts, glyphs);
    window.Form_Load(command.file);
    window.show();
    if (whenShown) whenShown(window);
    return QApplication::exec();
}
