// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The main window as designed, before any text is loaded.
#include "window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QtTest>

// The tests of geometry, captions and menus build a WindowFixture without starting it, so they see
// the controls as constructed. Those of help, focus and resizing call startOn() first, since they
// need a window on screen with an image loaded.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlGeometry_data();
    void controlGeometry();
    void clientAreaAndWindow();
    void designCaptions();
    void menuTree();
    void symbolMenuIsNotInTheMenuBar();
    void helpContentDoesNothing();
    void focusAndTabOrder();
    void resizingMovesNothing();
    void accessibleNames();
};

// Each measure in the table divides by 15 without a remainder, so the integer division loses
// nothing: picName at 120, 2160 with size 2670 by 270 becomes 8, 144 with size 178 by 18.
void MainWindowLayoutTest::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    // Twips from the design, converted at 15 twips to the pixel.
    const struct {
        const char *name;
        int left, top, width, height;
    } rows[] = {
        {"picName", 120, 2160, 2670, 270},        {"cmbItems", 120, 120, 4455, 315},
        {"sldItemType", 3045, 1320, 375, 1695},   {"Texto_X", 120, 480, 4440, 795},
        {"imgText", 1560, 2640, 255, 255},        {"lblItemType_0", 3420, 1440, 1095, 255},
        {"lblItemType_4", 3420, 2370, 1095, 255}, {"lblItemType_3", 3420, 2685, 1095, 255},
        {"lblItemType_2", 3420, 2040, 1095, 255}, {"lblItemType_1", 3420, 1740, 1095, 255},
        {"imgSymb", 1560, 2880, 240, 240},        {"Hexa", 120, 1200, 2895, 255},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                << QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
}

void MainWindowLayoutTest::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    WindowFixture f;
    auto *control = f.window->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), pixels);
    // geometry() counts from the parent's corner, so the rectangle above means the designed place
    // only if the parent is the central widget.
    QCOMPARE(control->parentWidget(), f.window->centralWidget());
}

void MainWindowLayoutTest::clientAreaAndWindow() {
    WindowFixture f;
    QCOMPARE(f.window->centralWidget()->size(), QSize(312, 213));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RQ Item Name Edit"));
    // Stored order of the controls inside the client area.
    QStringList order;
    // children() also lists objects that are not widgets, which are left out here. The order is
    // that of creation, and raise() or lower() on a control would change it, so the check covers
    // stacking as well.
    for (QObject *child : f.window->centralWidget()->children())
        if (child->isWidgetType()) order << child->objectName();
    // lblItems, never shown, names the list for screen readers.
    QCOMPARE(order, (QStringList{"picName", "cmbItems", "lblItems", "sldItemType", "Texto_X", "imgText",
                                 "lblItemType_0", "lblItemType_4", "lblItemType_3", "lblItemType_2",
                                 "lblItemType_1", "imgSymb", "Hexa"}));
    QVERIFY(f.window->findChild<QWidget *>(QStringLiteral("lblItems"))->isHidden());
    auto *slider = f.window->findChild<QSlider *>(QStringLiteral("sldItemType"));
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 4);
    // A vertical QSlider has its minimum at the bottom unless its appearance is inverted.
    QVERIFY(slider->invertedAppearance()); // 0 at the top
    QVERIFY(!f.list()->isEditable());
    QVERIFY(f.window->findChild<QWidget *>(QStringLiteral("imgText"))->isHidden());
    QVERIFY(f.window->findChild<QWidget *>(QStringLiteral("imgSymb"))->isHidden());
}

void MainWindowLayoutTest::designCaptions() {
    WindowFixture f;
    // The numbers are placeholder captions, still in place because the fixture is not started
    // here.
    const struct {
        const char *name;
        const char *caption;
    } labels[] = {{"Texto_X", "120"},       {"lblItemType_0", "121"}, {"lblItemType_1", "122"},
                  {"lblItemType_2", "123"}, {"lblItemType_3", "124"}, {"lblItemType_4", "124"},
                  {"Hexa", "Label1"}};
    for (const auto &row : labels)
        QCOMPARE(f.window->findChild<QLabel *>(QString::fromLatin1(row.name))->text(),
                 QString::fromLatin1(row.caption));
    QVERIFY(f.window->findChild<QLabel *>(QStringLiteral("Texto_X"))->wordWrap());
}

// Gives the texts in menu order, with "-" for a separator, so one comparison covers the entries,
// their order and where the separators stand.
static QStringList captions(const QList<QAction *> &actions) {
    QStringList list;
    for (const QAction *action : actions)
        list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

void MainWindowLayoutTest::menuTree() {
    WindowFixture f;
    QMenuBar *bar = f.window->menuBar();
    QCOMPARE(captions(bar->actions()), (QStringList{"101", "105"}));
    auto *file = f.window->findChild<QMenu *>(QStringLiteral("mnuFile"));
    auto *help = f.window->findChild<QMenu *>(QStringLiteral("mnuHelp"));
    QCOMPARE(captions(file->actions()), (QStringList{"102", "103", "-", "104"}));
    QCOMPARE(captions(help->actions()), (QStringList{"106", "-", "107"}));
    QStringList names;
    // The File actions come first, then those of Help, and the expected names below follow that
    // order, separators included.
    for (const QAction *action : file->actions() + help->actions())
        names << action->objectName();
    QCOMPARE(names, (QStringList{"mnuOpen", "mnuSave", "sepFile", "mnuExit", "mnuHelpContent", "sepHlp",
                                 "mnuAbout"}));
    QAction *content = f.action("mnuHelpContent");
    QVERIFY(!content->isEnabled());
    QCOMPARE(content->shortcut(), QKeySequence(Qt::Key_F1));
}

void MainWindowLayoutTest::symbolMenuIsNotInTheMenuBar() {
    WindowFixture f;
    // The menu is reached through the window, as it hangs from no entry of the menu bar.
    QMenu *symbols = f.window->symbolMenu();
    QCOMPARE(symbols->objectName(), QStringLiteral("mnu_smbl"));
    QCOMPARE(symbols->title(), QStringLiteral("Simbolos"));
    QVERIFY(!f.window->menuBar()->actions().contains(symbols->menuAction()));
    QStringList expected;
    // Ten numbered entries, 108 to 117, then four fixed texts, then 118 and 119: 16 in all. The
    // entry "118" is therefore at position 14.
    for (int n = 0; n < 10; ++n)
        expected << QString::number(108 + n);
    expected << "H (HP)"
             << "M (MP)"
             << "P (HP-MP)"
             << ": (HP-MP)"
             << "118"
             << "119";
    QCOMPARE(captions(symbols->actions()), expected);
    // The index property must equal the position in the menu, so an entry inserted or moved needs
    // the numbers after it adjusted too.
    for (int n = 0; n < 16; ++n)
        QCOMPARE(symbols->actions()[n]->property("index").toInt(), n);
}

void MainWindowLayoutTest::helpContentDoesNothing() {
    WindowFixture f;
    QVERIFY(f.startOn());
    // The window must be on screen before the key is sent, or F1 might have no effect for that
    // reason alone and the test would pass without proving anything.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const auto table = f.window->table();
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    f.action("mnuHelpContent")->trigger(); // disabled: ignored
    QVERIFY(f.dialogs.messages.empty());
    // The one request is from startOn(); neither the key nor trigger() may add a second.
    QCOMPARE(f.dialogs.fileRequests.size(), 1u);
    QCOMPARE(f.window->table(), table);
}

void MainWindowLayoutTest::focusAndTabOrder() {
    WindowFixture f;
    QVERIFY(f.startOn());
    f.window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget *canvas = f.window->findChild<QWidget *>(QStringLiteral("picName"));
    // Focus arrives through the event loop, so the comparison is retried for a while instead of
    // made once.
    QTRY_COMPARE(QApplication::focusWidget(), canvas);
    QVERIFY(f.window->findChild<QWidget *>(QStringLiteral("Selected"))->isVisible());
    // Starts from picName, and the third Tab must come back to it, which shows that the chain
    // closes with no other control in it.
    const QStringList expected{"cmbItems", "sldItemType", "picName"};
    for (const QString &name : expected) {
        // The key goes to whichever widget has the focus now, so each step continues from the
        // result of the one before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void MainWindowLayoutTest::resizingMovesNothing() {
    WindowFixture f;
    QVERIFY(f.startOn());
    // Keyed by object name, so each direct child needs a name of its own; two with the same name
    // would share one entry and be compared with the wrong rectangle.
    QMap<QString, QRect> before;
    for (QWidget *child :
         f.window->centralWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        before[child->objectName()] = child->geometry();
    f.window->resize(900, 700);
    f.window->showMaximized();
    // Lets pending resize and layout events be handled first; compared earlier, the controls could
    // still be where they were simply because nothing had been processed.
    QApplication::processEvents();
    for (QWidget *child :
         f.window->centralWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(child->geometry(), before[child->objectName()]);
    // The client area stays at the left edge, directly below the menu bar, and is not centred in
    // the larger window.
    QCOMPARE(f.window->centralWidget()->pos(), QPoint(0, f.window->menuBar()->height()));
}

void MainWindowLayoutTest::accessibleNames() {
    WindowFixture f;
    // These are the three controls in the Tab order, and none of them has a caption of its own to
    // be read out.
    for (const char *named : {"picName", "sldItemType", "cmbItems"})
        QVERIFY(!f.window->findChild<QWidget *>(QString::fromLatin1(named))->accessibleName().isEmpty());
    // The labels speak their own texts.
    for (QLabel *label : f.window->centralWidget()->findChildren<QLabel *>())
        QVERIFY(label->accessibleName().isEmpty());
}

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
