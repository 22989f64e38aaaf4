// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The baseline: a bare Qt main window with a menu bar and a list, shown and
// ended the same way as the editor's start.
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    window.setCentralWidget(new QComboBox);
    window.resize(312, 240);
    window.show();
    QTimer::singleShot(0, &window, [] { QApplication::exit(0); });
    return QApplication::exec();
}
