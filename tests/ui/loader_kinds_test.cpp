// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/string_loader.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using rq::ui::StringTable;

// The loader's rules for the window's own caption and for each kind of
// control, on small windows of their own.
class TestLoaderKinds : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name. A slot ending in _data runs first and fills the rows,
    // then its partner runs once for each row and takes the values with QFETCH. The name and type
    // in a QFETCH must match a column, or the test stops at run time.
    void windowCaption_data();
    void windowCaption();
    void otherKind_data();
    void otherKind();
    void tabStrip_data();
    void tabStrip();
    void toolBar_data();
    void toolBar();
    void listView_data();
    void listView();
};

namespace {

// Turns lines of the form ID=text into a table. The tables here stay tiny on purpose: 12 and 14
// have texts while 13 has none, so a well-formed ID without an entry can be tested too.
StringTable tableOf(const QString &lines) { return StringTable::fromText(lines); }

} // namespace

void TestLoaderKinds::windowCaption_data() {
    // The column is a QVariant because a tag may be absent, a string or a number, and the rows
    // cover all three.
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("caption");
    // Setting a dynamic property to an invalid QVariant leaves the widget without that property,
    // so this row stands for a window that has no tag at all.
    QTest::newRow("no tag") << QVariant() << "Design";
    QTest::newRow("empty tag") << QVariant(QString()) << "Design";
    QTest::newRow("ID") << QVariant(u" 12 "_qs) << "Twelve";
    QTest::newRow("ID as a number") << QVariant(12) << "Twelve";
    // The window's tag must be a number as a whole. The same "12abc" counts as 12 on a button or
    // group box, see otherKind_data.
    QTest::newRow("read strictly") << QVariant(u"12abc"_qs) << "Design";
    // 13 reads as a number but the table has no such entry, so the caption must stay rather than
    // become empty.
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << "Design";
}

void TestLoaderKinds::windowCaption() {
    QFETCH(QVariant, tag);
    QFETCH(QString, caption);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Design"));
    window.setProperty("tag", tag);
    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve")));
    QCOMPARE(window.windowTitle(), caption);
}

void TestLoaderKinds::otherKind_data() {
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expectedToolTip");

    const QString design = QStringLiteral("Caption");
    // These kinds take the number a text begins with: "12abc" gives 12 and so "Twelve", for the
    // tag and the tooltip alike.
    QTest::newRow("number then letters") << QVariant(u"12abc"_qs) << u"12abc"_qs << "Twelve"
                                         << "Twelve";
    QTest::newRow("whole number") << QVariant(u"12"_qs) << u"14"_qs << "Twelve"
                                  << "Fourteen";
    // Halves go to the even neighbour: 13.5 becomes 14 and 12.5 becomes 12. Rounding halves up
    // would turn 12.5 into 13, which has no text, and the tooltip would stay as it was.
    QTest::newRow("fraction rounds") << QVariant(u"13.5 px"_qs) << u"12.5"_qs << "Fourteen"
                                     << "Twelve";
    // The table used by otherKind does hold texts for 0 and -12. This row and the next therefore
    // show that such IDs are refused, not merely that they are missing.
    QTest::newRow("zero") << QVariant(u"0"_qs) << u"0"_qs << design << "0";
    QTest::newRow("negative") << QVariant(u"-12"_qs) << u"-12"_qs << design << "-12";
    QTest::newRow("letters") << QVariant(u"abc12"_qs) << u"abc"_qs << design << "abc";
    QTest::newRow("nothing") << QVariant() << QString() << design << QString();
    // 99999 does not fit the 16-bit range of an ID. It must leave the texts alone and not wrap
    // round to some other number.
    QTest::newRow("out of range") << QVariant(u"99999"_qs) << u"99999"_qs << design << "99999";
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << u"13"_qs << design << "13";
    // Tag and tooltip are read independently: "x" gives no caption, yet "14 more" still gives the
    // tooltip "Fourteen".
    QTest::newRow("tag and tooltip apart") << QVariant(u"x"_qs) << u"14 more"_qs << design << "Fourteen";
}

void TestLoaderKinds::otherKind() {
    QFETCH(QVariant, tag);
    QFETCH(QString, toolTip);
    QFETCH(QString, caption);
    QFETCH(QString, expectedToolTip);

    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Caption"), &window);
    auto *group = new QGroupBox(QStringLiteral("Caption"), &window);
    // A combo box has no caption to replace, so it takes part in the tooltip check alone.
    auto *captionless = new QComboBox(&window);
    const QList<QWidget *> controls{button, group, captionless};
    for (QWidget *control : controls) {
        // There is one control of each class, so the class name serves as a distinct object name.
        control->setObjectName(control->metaObject()->className());
        control->setProperty("tag", tag);
        control->setToolTip(toolTip);
    }
    mdlStringLoad::Load_Strings(&window,
                                tableOf(QStringLiteral("12=Twelve\n14=Fourteen\n-12=Minus\n0=Zero")));

    QCOMPARE(button->text(), caption);
    QCOMPARE(group->title(), caption);
    for (QWidget *control : controls)
        QCOMPARE(control->toolTip(), expectedToolTip);
}

void TestLoaderKinds::tabStrip_data() {
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedToolTip");

    QTest::newRow("tag and tooltip") << QVariant(u"12"_qs) << u"14"_qs << "Twelve"
                                     << "Fourteen";
    QTest::newRow("tag as a number") << QVariant(14) << QString() << "Fourteen" << QString();
    // On tabs both the tag and the tooltip must be whole numbers, so "14abc" stays although a
    // button's tooltip would become "Fourteen".
    QTest::newRow("read strictly") << QVariant(u"12abc"_qs) << u"14abc"_qs << "Tab"
                                   << "14abc";
    QTest::newRow("no tag") << QVariant() << u"12"_qs << "Tab"
                            << "Twelve";
    QTest::newRow("caption is no ID") << QVariant() << QString() << "Tab" << QString();
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << u"13"_qs << "Tab"
                                     << "13";
}

void TestLoaderKinds::tabStrip() {
    QFETCH(QVariant, tag);
    QFETCH(QString, toolTip);
    QFETCH(QString, text);
    QFETCH(QString, expectedToolTip);

    QWidget window;
    auto *bar = new QTabBar(&window);
    bar->setObjectName(QStringLiteral("tabStrip"));
    auto *tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    tabs->addTab(new QWidget, QStringLiteral("Tab"));
    // The same rules must hold for a bar on its own and for the bar inside a QTabWidget. The tab
    // widget got its first tab above and the lone bar gets one below, so index 0 exists in both
    // before the loop adds index 1.
    QList<QTabBar *> bars{bar, tabs->tabBar()};
    bar->addTab(QStringLiteral("Tab"));
    for (QTabBar *each : bars) {
        each->addTab(QStringLiteral("12")); // a caption is no tag: it stays
        // Tab data is where a tab keeps its tag, since a tab is not an object with properties of
        // its own. The tab must exist by now, because QTabBar ignores data for an index it does
        // not have.
        each->setTabData(0, tag);
        each->setTabToolTip(0, toolTip);
    }
    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve\n14=Fourteen")));

    for (QTabBar *each : bars) {
        QCOMPARE(each->tabText(0), text);
        QCOMPARE(each->tabToolTip(0), expectedToolTip);
        QCOMPARE(each->tabText(1), u"12"_qs);
    }
}

void TestLoaderKinds::toolBar_data() {
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("expected");
    // A tool bar button carries its ID in the tooltip. It is read strictly, with blanks around it
    // allowed, and what is not an ID with a text stays as it is.
    QTest::newRow("ID") << "12"
                        << "Twelve";
    QTest::newRow("blanks around") << " 14 "
                                   << "Fourteen";
    QTest::newRow("read strictly") << "12abc"
                                   << "12abc";
    QTest::newRow("ID without text") << "13"
                                     << "13";
    QTest::newRow("words") << "Open"
                           << "Open";
}

void TestLoaderKinds::toolBar() {
    QFETCH(QString, toolTip);
    QFETCH(QString, expected);
    QMainWindow window;
    auto *bar = window.addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("toolbar"));
    QAction *button = bar->addAction(QStringLiteral("Button"));
    // An action without a tooltip of its own reports one derived from its text, so the ID has to
    // be set explicitly.
    button->setToolTip(toolTip);
    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve\n14=Fourteen")));
    QCOMPARE(button->toolTip(), expected);
    // The lookup replaces the tooltip and must not spill over into the button's text.
    QCOMPARE(button->text(), u"Button"_qs);
}

void TestLoaderKinds::listView_data() {
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ID") << QVariant(u"12"_qs) << "Twelve";
    QTest::newRow("ID as a number") << QVariant(14) << "Fourteen";
    QTest::newRow("read strictly") << QVariant(u"12abc"_qs) << "Column";
    QTest::newRow("no tag") << QVariant() << "Column";
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << "Column";
}

void TestLoaderKinds::listView() {
    QFETCH(QVariant, tag);
    QFETCH(QString, expected);
    QWidget window;
    auto *tree = new QTreeWidget(&window);
    tree->setObjectName(QStringLiteral("tree"));
    // The second column is captioned "12" but gets no tag. It must still read "12" afterwards,
    // which shows that the caption itself is not taken for an ID.
    tree->setHeaderLabels({QStringLiteral("Column"), QStringLiteral("12")});
    // Header items are not QObjects and have no dynamic properties, so the tag is stored as item
    // data under the loader's own role.
    tree->headerItem()->setData(0, mdlStringLoad::kHeaderTagRole, tag);
    auto *grid = new QTableWidget(1, 2, &window);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("12")});
    // A table widget has no header items until labels are set. The call above must come first, or
    // horizontalHeaderItem(0) would be null here.
    grid->horizontalHeaderItem(0)->setData(mdlStringLoad::kHeaderTagRole, tag);

    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve\n14=Fourteen")));

    QCOMPARE(tree->headerItem()->text(0), expected);
    QCOMPARE(tree->headerItem()->text(1), u"12"_qs);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), expected);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), u"12"_qs);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestLoaderKinds)
#include "loader_kinds_test.moc"
