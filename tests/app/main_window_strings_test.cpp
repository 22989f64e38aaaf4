// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The string table's texts and font on the real main window.
#include "window_fixture.h"

#include "ui/string_loader.h"
#include "ui/string_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using rq::ui::StringTable;

class MainWindowStringsTest : public QObject {
    Q_OBJECT

private slots:
    void realTables_data();
    void realTables();
    void emptyTableKeepsTheDesign();
    void hexViewFitsItsLabel_data();
    void hexViewFitsItsLabel();
};

void MainWindowStringsTest::realTables_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English);
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish);
}

void MainWindowStringsTest::realTables() {
    QFETCH(QLocale, locale);
    const StringTable table = StringTable::forLocale(locale);
    WindowFixture f;
    mdlStringLoad::Load_Strings(f.window.get(), table);

    auto text = [&](int id) {
        return table.lookup(static_cast<qint16>(id)).value_or(QStringLiteral("missing"));
    };
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RQ Item Name Edit"));
    QCOMPARE(f.window->menuBar()->actions()[0]->text(), text(101));
    QCOMPARE(f.window->menuBar()->actions()[1]->text(), text(105));
    const char *const items[] = {"mnuOpen", "mnuSave", "mnuExit", "mnuHelpContent", "mnuAbout"};
    const int ids[] = {102, 103, 104, 106, 107};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.action(items[i])->text(), text(ids[i]));
    for (const char *separator : {"sepFile", "sepHlp"}) {
        QVERIFY(f.action(separator)->isSeparator());
        QVERIFY(f.action(separator)->text().isEmpty()); // a separator's text would show as a title
    }
    QCOMPARE(f.window->symbolMenu()->title(), QStringLiteral("Simbolos"));
    const QList<QAction *> symbols = f.window->symbolMenu()->actions();
    for (int n = 0; n < 10; ++n)
        QCOMPARE(symbols[n]->text(), text(108 + n));
    QCOMPARE(symbols[10]->text(), QStringLiteral("H (HP)"));
    QCOMPARE(symbols[13]->text(), QStringLiteral(": (HP-MP)"));
    QCOMPARE(symbols[14]->text(), text(118));
    QCOMPARE(symbols[15]->text(), text(119));
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("Texto_X"))->text(), text(120));
    const int labelIds[] = {121, 122, 123, 124, 124};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("lblItemType_%1").arg(i))->text(),
                 text(labelIds[i]));
    QCOMPARE(f.hexa()->text(), QStringLiteral("Label1"));

    // Every control with text takes the window's font from IDs 20 and 21.
    QCOMPARE(f.window->font().family(), text(20));
    QCOMPARE(f.window->font().pointSize(), text(21).toInt());
    for (const char *name : {"Texto_X", "Hexa", "lblItemType_3", "cmbItems"})
        QCOMPARE(f.window->findChild<QWidget *>(QString::fromLatin1(name))->font(), f.window->font());
}

void MainWindowStringsTest::emptyTableKeepsTheDesign() {
    WindowFixture f;
    const QFont before = f.window->font();
    mdlStringLoad::Load_Strings(f.window.get(), StringTable());
    QCOMPARE(f.window->menuBar()->actions()[0]->text(), QStringLiteral("101"));
    QCOMPARE(f.action("mnuAbout")->text(), QStringLiteral("107"));
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("Texto_X"))->text(), QStringLiteral("120"));
    QCOMPARE(f.window->font(), before);
}

void MainWindowStringsTest::hexViewFitsItsLabel_data() { realTables_data(); }

void MainWindowStringsTest::hexViewFitsItsLabel() {
    QFETCH(QLocale, locale);
    WindowFixture f;
    mdlStringLoad::Load_Strings(f.window.get(), StringTable::forLocale(locale));
    // The widest possible view: eleven times the widest pair of digits.
    const QFontMetrics metrics(f.hexa()->font());
    const QString digits = QStringLiteral("0123456789ABCDEF");
    QString widest;
    for (const QChar high : digits)
        for (const QChar low : digits) {
            const QString pair = QString(u' ') + high + low;
            if (widest.isEmpty() || metrics.horizontalAdvance(pair) > metrics.horizontalAdvance(widest))
                widest = pair;
        }
    const QString view = widest.repeated(11);
    QVERIFY2(metrics.horizontalAdvance(view) <= f.hexa()->contentsRect().width(),
             qPrintable(QStringLiteral("\"%1\" needs %2 pixels in %3 %4pt")
                            .arg(view)
                            .arg(metrics.horizontalAdvance(view))
                            .arg(QFontInfo(f.hexa()->font()).family())
                            .arg(f.hexa()->font().pointSize())));
}

QTEST_MAIN(MainWindowStringsTest)
#include "main_window_strings_test.moc"
