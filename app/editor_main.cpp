// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "editor_main.h"

#include "command_line.h"
#include "rq_item_name.h"
#include "ui/qt_translations.h"

#include "rq_version.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

int editorMain(int argc, char *argv[], UserDialogs &dialogs,
               const std::function<void(RQItemName &)> &whenShown) {
    const CommandLine command = parseCommandLine(programArguments(argc, argv));
    if (const auto status = printCommandLineAnswer(command)) return *status;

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
    window.Form_Load(command.file);
    window.show();
    if (whenShown) whenShown(window);
    return QApplication::exec();
}
