// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The baseline: a bare Qt main window with a menu bar and a list, shown and
// ended the same way as the editor's start.
#include "first_paint.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    auto *list = new QComboBox;
    window.setCentralWidget(list);
    window.resize(312, 240);
    window.show();
    new EndAfterFirstPaint(*list, [] { return true; });
    return QApplication::exec();
}
