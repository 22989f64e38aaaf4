// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A window with the main window's designed controls, texts and menus, for
// testing the loader before the real window is at hand.

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>

#include <memory>

// Builds a QMainWindow whose captions are mostly string IDs such as "102", mixed with texts that
// are no numbers, so that a test can see what the loader replaces and what it leaves. Two small
// helpers create the named labels and menu actions, and makeStandInMainWindow puts them together.
// Each object hangs below the window in Qt's parent tree, so findChild reaches it by name and
// deleting the window frees it. The names and captions are mirrored in the tests' table of design
// texts and must change together with it.
inline QLabel *standInLabel(QWidget *parent, const QString &name, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

inline QAction *standInAction(QMenu *menu, const QString &name, const QString &text) {
    // Adding an action to a menu does not hand over ownership, so the parent is given here. It is
    // the menu's own parent, the menu bar or the window, and the action thus lives as long as the
    // window does.
    auto *action = new QAction(text, menu->parentWidget());
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

inline std::unique_ptr<QMainWindow> makeStandInMainWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("RQItemName"));
    window->setWindowTitle(QStringLiteral("RQ Item Name Edit"));
    auto *client = new QWidget(window.get());
    client->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(client);

    auto *picName = new QFrame(client);
    picName->setObjectName(QStringLiteral("picName"));
    auto *selected = new QFrame(picName);
    selected->setObjectName(QStringLiteral("Selected"));
    // Marks this frame as one the loader must give no font. The font test checks that, while its
    // parent picName does receive the font.
    selected->setProperty("noFont", true);
    auto *combo = new QComboBox(client);
    combo->setObjectName(QStringLiteral("cmbItems"));
    auto *slider = new QSlider(Qt::Vertical, client);
    slider->setObjectName(QStringLiteral("sldItemType"));
    standInLabel(client, QStringLiteral("Texto_X"), QStringLiteral("120"));
    standInLabel(client, QStringLiteral("imgText"), QString())->hide();
    // Two labels share 124 on purpose: one table entry must then change both lblItemType_3 and
    // lblItemType_4.
    const char *typeCaptions[] = {"121", "122", "123", "124", "124"};
    for (int i = 0; i < 5; ++i)
        standInLabel(client, QStringLiteral("lblItemType_%1").arg(i), QString::fromLatin1(typeCaptions[i]));
    standInLabel(client, QStringLiteral("imgSymb"), QString())->hide();
    standInLabel(client, QStringLiteral("Hexa"), QStringLiteral("Label1"));

    auto *file = window->menuBar()->addMenu(QStringLiteral("101"));
    file->setObjectName(QStringLiteral("mnuFile"));
    standInAction(file, QStringLiteral("mnuOpen"), QStringLiteral("102"));
    standInAction(file, QStringLiteral("mnuSave"), QStringLiteral("103"));
    // The caption "-" is not a number, so a lookup must pass it by, and the action must still be a
    // separator after loading.
    standInAction(file, QStringLiteral("sepFile"), QStringLiteral("-"))->setSeparator(true);
    standInAction(file, QStringLiteral("mnuExit"), QStringLiteral("104"));
    auto *help = window->menuBar()->addMenu(QStringLiteral("105"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    auto *content = standInAction(help, QStringLiteral("mnuHelpContent"), QStringLiteral("106"));
    content->setShortcut(Qt::Key_F1);
    content->setEnabled(false);
    standInAction(help, QStringLiteral("sepHlp"), QStringLiteral("-"))->setSeparator(true);
    standInAction(help, QStringLiteral("mnuAbout"), QStringLiteral("107"));

    // The symbol popup belongs to the window but never enters the menu bar.
    auto *symbols = new QMenu(QStringLiteral("Simbolos"), window.get());
    symbols->setObjectName(QStringLiteral("mnu_smbl"));
    const char *fixed[] = {"H (HP)", "M (MP)", "P (HP-MP)", ": (HP-MP)"};
    for (int i = 0; i < 16; ++i) {
        // Items 0 to 9 get the IDs 108 to 117, items 10 to 13 the four fixed captions, and items
        // 14 and 15 carry on with 118 and 119. Item 14, for example, gives 118 + 14 - 14 = 118.
        const QString caption = i < 10   ? QString::number(108 + i)
                                : i < 14 ? QString::fromLatin1(fixed[i - 10])
                                         : QString::number(118 + i - 14);
        standInAction(symbols, QStringLiteral("mnuSmbl_%1").arg(i), caption)->setProperty("index", i);
    }
    return window;
}
