// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/frm_about.h"

#include "rq_version.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using rq::ui::StringTable;
// Tests the About box through its static functions: compose builds the texts from a string table,
// showAbout opens the box and instance returns the open one, if there is one. That single box is
// state shared by all the tests, so cleanup has to discard it after each of them. Closing deletes
// the box only once events are processed, which is why the tests hold it in a QPointer and wait
// for that to become null. The metatype declaration lets string tables travel through the test
// data columns.
Q_DECLARE_METATYPE(rq::ui::StringTable)

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // for each row.
    void composedTexts_data();
    void composedTexts();
    void shownTexts();
    void askedTwiceGivesOneBox();
    void closing_data();
    void closing();
    void windowSettings();
    void controls_data();
    void controls();
    void outlivesTheMainWindow();
    void readOutTitleAndVersionFirst();
};

namespace {

// The two tables differ in every text, so a title tells which of them a box was composed from.
const StringTable kEnglish({{126, "About"}, {127, "Version"}, {128, "Written by"}, {129, "Home page:"}});
const StringTable
    kSpanish({{126, "Acerca de"}, {127, "Versión"}, {128, "Programado por"}, {129, "Página web:"}});

QString homePage() { return QString::fromUtf8(rq::version::kHomePage); }

// The wait runs the event loop until the closed box is really destroyed. Without it the next test
// could be handed the old box, with its old texts.
void discardBox() {
    if (frmAbout *box = frmAbout::instance()) {
        QPointer<frmAbout> gone(box);
        box->close();
        QTRY_VERIFY(gone.isNull());
    }
}

} // namespace

// Qt Test calls this after each test function and each data row, also after a failed one, so a box
// left open by a failure does not reach the next test.
void TestAboutBox::cleanup() { discardBox(); }

void TestAboutBox::composedTexts_data() {
    QTest::addColumn<StringTable>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("description");

    // The expected texts spell out 1.0.0, so they have to change together with the version
    // constant.
    QTest::newRow("English") << kEnglish << "About Runequarry Item Name Editor"
                             << "Version 1.0.0"
                             << "Written by ZELKAR\r\rHome page:\r" + homePage();
    QTest::newRow("Spanish") << kSpanish << "Acerca de Runequarry Item Name Editor"
                             << "Versión 1.0.0"
                             << "Programado por ZELKAR\r\rPágina web:\r" + homePage();
    // A missing text shows its ID, as the main window does.
    QTest::newRow("empty table") << StringTable() << "126 Runequarry Item Name Editor"
                                 << "127 1.0.0"
                                 << "128 ZELKAR\r\r129\r" + homePage();
    // An entry that is present but empty stays empty and does not fall back to its ID. The joining
    // space remains, so caption, version and description each begin with one.
    QTest::newRow("empty texts") << StringTable({{126, ""}, {127, ""}, {128, ""}, {129, ""}})
                                 << " Runequarry Item Name Editor"
                                 << " 1.0.0"
                                 << " ZELKAR\r\r\r" + homePage();
}

void TestAboutBox::composedTexts() {
    QFETCH(StringTable, table);
    QFETCH(QString, caption);
    QFETCH(QString, version);
    QFETCH(QString, description);
    const frmAbout::Texts texts = frmAbout::compose(table);
    QCOMPARE(texts.caption, caption);
    QCOMPARE(texts.version, version);
    QCOMPARE(texts.title, u"Runequarry Item Name Editor"_qs);
    QCOMPARE(texts.description, description);
    // Ties the version literal in the rows to the program's own constant.
    QVERIFY(version.endsWith(u' ' + QString::fromLatin1(rq::version::kText)));
}

void TestAboutBox::shownTexts() {
    frmAbout *box = frmAbout::showAbout(kEnglish);
    QCOMPARE(box->windowTitle(), u"About Runequarry Item Name Editor"_qs);
    QCOMPARE(box->findChild<QLabel *>("lblTitle")->text(), u"Runequarry Item Name Editor"_qs);
    QCOMPARE(box->findChild<QLabel *>("lblVersion")->text(), u"Version 1.0.0"_qs);
    // The carriage returns show as four lines.
    const QString description = box->findChild<QLabel *>("lblDescription")->text();
    // Splitting at line feeds shows that the carriage returns of the composed text were replaced
    // for the label. The empty second entry comes from the doubled one after the author.
    QCOMPARE(description.split(u'\n'), QStringList({"Written by ZELKAR", "", "Home page:", homePage()}));
}

// The second call passes the Spanish table on purpose: an English title afterwards proves that the
// open box was returned unchanged.
void TestAboutBox::askedTwiceGivesOneBox() {
    frmAbout *first = frmAbout::showAbout(kEnglish);
    frmAbout *second = frmAbout::showAbout(kSpanish);
    QCOMPARE(second, first);
    QCOMPARE(frmAbout::instance(), first);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Counting the visible top-level windows catches a second box that instance would not reveal.
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](QWidget *w) { return w->objectName() == u"frmAbout"_qs && w->isVisible(); }),
             1);
    QCOMPARE(second->windowTitle(), u"About Runequarry Item Name Editor"_qs); // not composed again
}

void TestAboutBox::closing_data() {
    QTest::addColumn<QString>("how");
    // Keys are sent both to the button and to the box itself, since the box has to react wherever
    // the key arrives. Return on the box relies on OK being the default button.
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter on the button") << "enter";
    QTest::newRow("Return on the box") << "return";
    QTest::newRow("Esc on the button") << "escape";
    QTest::newRow("Esc on the box") << "escape-box";
    QTest::newRow("close box") << "close";
}

// Every way out discards the box, and the next opening composes a new one.
void TestAboutBox::closing() {
    QFETCH(QString, how);
    QPointer<frmAbout> box = frmAbout::showAbout(kEnglish);
    auto *ok = box->findChild<QPushButton *>("cmdOK");
    if (how == u"click")
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == u"enter")
        QTest::keyClick(ok, Qt::Key_Enter);
    else if (how == u"return")
        QTest::keyClick(box, Qt::Key_Return);
    else if (how == u"escape")
        QTest::keyClick(ok, Qt::Key_Escape);
    else if (how == u"escape-box")
        QTest::keyClick(box, Qt::Key_Escape);
    else
        box->close();
    // Deletion is deferred until events run, so the pointer is polled, not tested at once.
    QTRY_VERIFY(box.isNull());
    QCOMPARE(frmAbout::instance(), nullptr);

    // Opening with the other language shows that the texts are new: a reused box would still have
    // the English title.
    frmAbout *again = frmAbout::showAbout(kSpanish);
    QVERIFY(again->isVisible());
    QCOMPARE(again->windowTitle(), u"Acerca de Runequarry Item Name Editor"_qs);
}

void TestAboutBox::windowSettings() {
    frmAbout *box = frmAbout::showAbout(kEnglish);
    QCOMPARE(box->objectName(), u"frmAbout"_qs);
    QCOMPARE(box->geometry(), QRect(156, 126, 343, 150));
    // Equal minimum and maximum sizes fix the box at 343 by 150.
    QCOMPARE(box->minimumSize(), QSize(343, 150));
    QCOMPARE(box->maximumSize(), QSize(343, 150));
    QCOMPARE(box->parentWidget(), nullptr);
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    // This attribute turns closing into deletion, which the waits for a null pointer in these
    // tests depend on.
    QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
    const Qt::WindowFlags flags = box->windowFlags();
    // The window type is a value of several bits that shares some with other types, so it is
    // masked out and compared whole. The hints are separate bits and can be tested one by one.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto *ok = box->findChild<QPushButton *>("cmdOK");
    QCOMPARE(ok->text(), u"OK"_qs);
    QVERIFY(ok->isDefault());
    // Asks the box which child has its focus, which does not require the box to be the active
    // window.
    QCOMPARE(box->focusWidget(), ok);
    const QPixmap picture = box->findChild<QLabel *>("picIcon")->pixmap();
    QCOMPARE(picture.size(), QSize(64, 64));
    QCOMPARE(box->findChild<QLabel *>("picIcon")->frameShape(), QFrame::NoFrame);

    // The grey line lies over the white one.
    auto *white = box->findChild<QFrame *>("Line1_0");
    auto *grey = box->findChild<QFrame *>("Line1_1");
    QCOMPARE(white->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(grey->palette().color(QPalette::Window), QColor(128, 128, 128));
    // Qt keeps child widgets in stacking order with the topmost last, so a higher index means the
    // widget is drawn over the other.
    const QWidgetList order = box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QVERIFY(order.indexOf(grey) > order.indexOf(white));
}

// Positions are relative to the box. Both lines start at y 112, the grey one 1 pixel high and the
// white one 2, so only the white row at 113 stays visible below the grey.
void TestAboutBox::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("picIcon") << "picIcon" << QRect(8, 8, 64, 64);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(248, 120, 84, 23);
    QTest::newRow("Line1 1") << "Line1_1" << QRect(8, 112, 329, 1);
    QTest::newRow("lblDescription") << "lblDescription" << QRect(80, 40, 259, 67);
    QTest::newRow("lblTitle") << "lblTitle" << QRect(80, 8, 259, 16);
    QTest::newRow("Line1 0") << "Line1_0" << QRect(8, 112, 329, 2);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(80, 24, 259, 15);
}

void TestAboutBox::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    frmAbout *box = frmAbout::showAbout(kEnglish);
    // Searching for a plain QWidget lets one test serve labels, lines and the button alike.
    auto *control = box->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

// The box has no owner: closing the main window leaves it open, and the
// program ends only when the box closes too.
void TestAboutBox::outlivesTheMainWindow() {
    // The test means nothing unless the application quits with its last window, so this is checked
    // first.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QWidget mainWindow;
    mainWindow.show();
    QPointer<frmAbout> box = frmAbout::showAbout(kEnglish);
    QVERIFY(QTest::qWaitForWindowExposed(box));

    // The program quits from its event loop, so run one: close the main
    // window, later the box, and see when the loop ends.
    int step = 0;
    bool openAfterMainClosed = false;
    QTimer closeMain;
    QTimer closeBox;
    QTimer giveUp;
    // A repeating timer would run its step again while the loop is still going.
    for (QTimer *timer : {&closeMain, &closeBox, &giveUp})
        timer->setSingleShot(true);
    connect(&closeMain, &QTimer::timeout, this, [&] {
        mainWindow.close();
        step = 1;
    });
    connect(&closeBox, &QTimer::timeout, this, [&] {
        // Read before the box is closed. The pointer is tested first because it is null if the box
        // went away with the main window.
        openAfterMainClosed = box && box->isVisible();
        step = 2;
        box->close();
    });
    // Exit code 2 marks a run that never quit by itself, so the test fails instead of hanging.
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    closeMain.start(0);
    // The 200 milliseconds leave the loop time to quit too early, if closing the main window were
    // enough to end it.
    closeBox.start(200);
    giveUp.start(5000);
    // Code 0 means the program quit on its own, not through the give-up timer.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(step, 2);
    QVERIFY(openAfterMainClosed);
}

// What a screen reader finds in the box, in its order: the texts it reads
// (title, version, then the description, before the button), and the two
// lines as separators, not frames or panels that ask to be read.
void TestAboutBox::readOutTitleAndVersionFirst() {
    frmAbout *box = frmAbout::showAbout(kEnglish);
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(box);
    QVERIFY(dialog);
    QStringList texts;
    QList<QAccessible::Role> lines;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface *child = dialog->child(i);
        const QString name = child->text(QAccessible::Name);
        // The lines are recognised by object name and kept apart, so that their roles can be
        // checked without their position mattering.
        if (child->object()->objectName().startsWith(u"Line1_"))
            lines << child->role();
        else if (!name.isEmpty())
            texts << name;
    }
    QCOMPARE(texts.mid(0, 2), (QStringList{u"Runequarry Item Name Editor"_qs, u"Version 1.0.0"_qs}));
    // Title and version take places 0 and 1, so a button beyond 2 leaves room for the description
    // before it. A missing button gives -1 and fails as well.
    QVERIFY2(texts.indexOf(u"OK"_qs) > 2, qPrintable(texts.join(u" | ")));
    QCOMPARE(lines, (QList<QAccessible::Role>{QAccessible::Separator, QAccessible::Separator}));
}

// Supplies a main function with the QApplication that widgets need. The moc output has to be
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAboutBox)
#include "about_box_test.moc"
