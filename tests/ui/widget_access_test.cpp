// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// A menu's items without a mnemonic chosen by their first character, where
// that character is no other item's. (A closed combo box's entries told to
// screen readers is judged through AT-SPI, in tests/app/atspi_name.py.)
#include "ui/widget_access.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

class TestWidgetAccess : public QObject {
    Q_OBJECT

private slots:
    void typedCharacter_data();
    void typedCharacter();
};

void TestWidgetAccess::typedCharacter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen"); // empty: none, the menu stays open

    QTest::newRow("a first letter") << "c"
                                    << "Cherry";
    QTest::newRow("in the other case") << "C"
                                       << "Cherry";
    QTest::newRow("a first character that is no letter") << ":"
                                                         << ": (HP-MP)";
    QTest::newRow("two first letters alike") << "a"
                                             << "";
    QTest::newRow("a first letter that is another's mnemonic: Qt's") << "b"
                                                                     << "&Banana";
    QTest::newRow("the mnemonic of an item that starts otherwise") << "n"
                                                                   << "Pi&ne";
    QTest::newRow("a disabled item") << "d"
                                     << "";
    QTest::newRow("nothing answers") << "q"
                                     << "";
}

void TestWidgetAccess::typedCharacter() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QMenu menu;
    for (const char *caption :
         {"Apple", "Avocado", "&Banana", "Berry", "Cherry", ": (HP-MP)", "Pi&ne", "Date"})
        menu.addAction(QString::fromUtf8(caption));
    menu.actions().last()->setEnabled(false);
    menu.addSeparator();
    rq::ui::chooseByFirstCharacter(&menu);
    QSignalSpy triggered(&menu, &QMenu::triggered);
    menu.popup(QPoint(0, 0));
    QTRY_VERIFY(menu.isVisible());

    QTest::keyClick(&menu, typed.at(0).toLatin1());
    if (chosen.isEmpty()) {
        QCOMPARE(triggered.count(), 0);
        QVERIFY(menu.isVisible());
    } else {
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(triggered.at(0).at(0).value<QAction *>()->text(), chosen);
        QTRY_VERIFY(!menu.isVisible());
    }
    // The captions are as they were.
    QCOMPARE(menu.actions().at(0)->text(), QStringLiteral("Apple"));
}

QTEST_MAIN(TestWidgetAccess)
#include "widget_access_test.moc"
