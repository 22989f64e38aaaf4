// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "stand_in_window.h"
#include "ui/string_loader.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using rq::ui::StringTable;

// Checks that mdlStringLoad::Load_Strings swaps numeric IDs held in a window's controls for texts
// from a StringTable, and that it applies the table's font. Qt Test calls each test function once
// per row of the function with the same name plus _data, and QFETCH reads the row's columns by
// name. A test builds a window, plants IDs in captions, tags or tooltips, loads a small inline
// table and compares what the controls then show. Several rows are negative: the planted text
// looks like an ID or has no entry, and must stay as it was.
class TestStringLoader : public QObject {
    Q_OBJECT

private slots:
    void mainWindowTexts_data();
    void mainWindowTexts();
    void shippedTableOnMainWindow();
    void fontSize_data();
    void fontSize();
    void fontReachesControls_data();
    void fontReachesControls();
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

// The design texts of the main window, by control name.
const QList<std::pair<QString, QString>> kDesign{
    {"RQItemName", "RQ Item Name Edit"}, {"mnuFile", "101"}, {"mnuOpen", "102"}, {"mnuSave", "103"},
    {"sepFile", "-"}, {"mnuExit", "104"}, {"mnuHelp", "105"}, {"mnuHelpContent", "106"}, {"sepHlp", "-"},
    {"mnuAbout", "107"}, {"mnu_smbl", "Simbolos"}, {"mnuSmbl_0", "108"}, {"mnuSmbl_9", "117"},
    {"mnuSmbl_10", "H (HP)"}, {"mnuSmbl_11", "M (MP)"}, {"mnuSmbl_12", "P (HP-MP)"}, {"mnuSmbl_13", ": (HP-MP)"},
    {"mnuSmbl_14", "118"}, {"mnuSmbl_15", "119"}, {"Texto_X", "120"}, {"lblItemType_0", "121"},
    {"lblItemType_1", "122"}, {"lblItemType_2", "123"}, {"lblItemType_3", "124"}, {"lblItemType_4", "124"},
    {"Hexa", "Label1"}, {"imgText", ""}, {"imgSymb", ""},
};

// Reads a control's visible text by object name, whatever its kind. A name that is missing, or
// that belongs to an object of another kind, yields a marker text, so a lookup gone wrong shows up
// as a failed comparison that names the control.
QString textOf(QWidget *window, const QString &name)
{
    // The window has to be tested first, because findChild searches only its descendants and would
    // never return the window itself.
    if (window->objectName() == name)
        return window->windowTitle();
    QObject *object = window->findChild<QObject *>(name);
    // qobject_cast gives null for a null object as well as for the wrong class, so a name that was
    // not found falls through these three tests to the marker.
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *menu = qobject_cast<QMenu *>(object))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(object))
        return action->text();
    return QStringLiteral("<no control %1>").arg(name);
}

// Lets a row spell its table inline as ID=text lines; "102=&Open...\n120=Hello" gives texts to IDs
// 102 and 120 and to no other.
StringTable tableOf(const QString &lines)
{
    return StringTable::fromText(lines);
}

} // namespace

void TestStringLoader::mainWindowTexts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("changed"); // name=text; all others keep their design text

    QTest::newRow("empty table") << QString() << QStringList();
    // ID 124 is the design text of both lblItemType_3 and lblItemType_4, so one table entry has to
    // change two controls.
    QTest::newRow("partial table") << "102=&Open...\n120=Hello\n124=Both"
                                   << QStringList{"mnuOpen=&Open...", "Texto_X=Hello", "lblItemType_3=Both",
                                                  "lblItemType_4=Both"};
    QTest::newRow("menu bar titles") << "101=&File\n105=&Help" << QStringList{"mnuFile=&File", "mnuHelp=&Help"};
    QTest::newRow("symbol IDs") << "108=&Katana\n117=Ring\n118=Box\n119=Star"
                                << QStringList{"mnuSmbl_0=&Katana", "mnuSmbl_9=Ring", "mnuSmbl_14=Box",
                                               "mnuSmbl_15=Star"};
    // IDs that a careless reading would find in "Label1", "-", "H (HP)" or
    // in an empty text.
    QTest::newRow("texts for non-numbers")
        << "0=zero\n1=one\n-1=minus\n10=ten\n11=eleven\n12=twelve\n13=thirteen" << QStringList();
    // Each control is read once: a text that is itself an ID is not looked up again.
    QTest::newRow("no second lookup") << "101=105\n105=Help\n120=121\n121=Zero"
                                      << QStringList{"mnuFile=105", "mnuHelp=Help", "Texto_X=121",
                                                     "lblItemType_0=Zero"};
    // An entry with nothing after the equals sign differs from a missing entry: mnuSave loses its
    // "103", while without the entry it would keep it.
    QTest::newRow("empty text is a text") << "103=" << QStringList{"mnuSave="};
}

// Starts from the design texts, overlays the row's changes and compares the whole list, so a
// control that changed without being named in the row fails too.
void TestStringLoader::mainWindowTexts()
{
    QFETCH(QString, table);
    QFETCH(QStringList, changed);
    // Each row needs a fresh window: loading overwrites the IDs in the captions, so a second table
    // would find the texts of the first instead.
    auto window = makeStandInMainWindow();
    mdlStringLoad::Load_Strings(window.get(), tableOf(table));

    QHash<QString, QString> expected;
    for (const auto &[name, text] : kDesign)
        expected.insert(name, text);
    for (const QString &change : changed) {
        // Splits at the first equals sign, so a text may contain more of them. "mnuSave=" gives
        // the name mnuSave and an empty text.
        const qsizetype eq = change.indexOf(u'=');
        // insert replaces the design text under the same key. A misspelled name would add a new
        // key instead, and textOf would then return its marker and fail the comparison.
        expected.insert(change.left(eq), change.mid(eq + 1));
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(textOf(window.get(), it.key()), it.value());

    // The text "-" alone does not prove that the action still is a separator, so that is checked
    // on its own.
    QVERIFY(window->findChild<QAction *>("sepFile")->isSeparator());
    // mnu_smbl has a title like the other menus but must stay out of the menu bar; its menuAction
    // is what the bar would list.
    QVERIFY(!window->menuBar()->actions().contains(window->findChild<QMenu *>("mnu_smbl")->menuAction()));
}

// Runs the English table file through the same window. Dereferencing the lookups relies on the
// file holding a text for every numeric ID in kDesign, and for 20 and 21, the font's family and
// point size.
void TestStringLoader::shippedTableOnMainWindow()
{
    const StringTable table = StringTable::fromFile(QString::fromLatin1(rq::ui::kEnglishTablePath)).value();
    auto window = makeStandInMainWindow();
    mdlStringLoad::Load_Strings(window.get(), table);

    for (const auto &[name, design] : kDesign) {
        // toInt clears this flag for "-", "Label1", "H (HP)" and the empty text, so those are
        // expected unchanged, while "101" is expected to become the table's text for 101.
        bool numeric = false;
        const int id = design.toInt(&numeric);
        const QString expected = numeric ? *table.lookup(qint16(id)) : design;
        QCOMPARE(textOf(window.get(), name), expected);
    }
    QCOMPARE(window->font().family(), *table.lookup(20));
    QCOMPARE(window->font().pointSize(), table.lookup(21)->toInt());
}

void TestStringLoader::fontSize_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("points"); // 0: the size is left as it was

    QTest::newRow("whole") << "21=12" << 12;
    // 9.5 lies midway between 9 and 10, and 10.5 between 10 and 11; both go to the even 10.
    // Rounding halves upwards would pass this row but give 11 in the next.
    QTest::newRow("half rounds to even, up") << "21=9.5" << 10;
    QTest::newRow("half rounds to even, down") << "21=10.5" << 10;
    QTest::newRow("blanks around") << "21= 14 " << 14;
    QTest::newRow("with a unit") << "21=12pt" << 0;
    QTest::newRow("empty") << "21=" << 0;
    QTest::newRow("zero") << "21=0" << 0;
    QTest::newRow("negative") << "21=-8" << 0;
    QTest::newRow("missing") << "20=Sans Serif" << 0;
}

void TestStringLoader::fontSize()
{
    QFETCH(QString, table);
    QFETCH(int, points);
    auto window = makeStandInMainWindow();
    // Taken before loading, since it is the expected size in the rows whose entry is missing or is
    // no usable size.
    const int before = window->font().pointSize();
    mdlStringLoad::Load_Strings(window.get(), tableOf(table));
    QCOMPARE(window->font().pointSize(), points ? points : before);
    // The label is checked beside the window, so a size that is refused must leave both alone and
    // one that is accepted must reach both.
    QCOMPARE(window->findChild<QLabel *>("Texto_X")->font().pointSize(), points ? points : before);
}

void TestStringLoader::fontReachesControls_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("family and size") << "20=DejaVu Sans\n21=13";
    QTest::newRow("no font in the table") << "";
}

// Controls with text take the window's font, over a font of their own, even
// when the table changes nothing; menus, the slider and the image holders
// are left alone.
void TestStringLoader::fontReachesControls()
{
    QFETCH(QString, table);
    auto window = makeStandInMainWindow();
    const QFont before = window->font();
    const QList<const char *> withText{"Texto_X", "lblItemType_0", "lblItemType_4", "Hexa", "cmbItems", "picName"};
    // A font set on the control itself overrides the inherited one, so these controls match the
    // window afterwards only if the loader sets their font explicitly.
    QFont own(QStringLiteral("Monospace"), 30);
    for (const char *name : withText)
        window->findChild<QWidget *>(name)->setFont(own);
    const StringTable strings = tableOf(table);
    mdlStringLoad::Load_Strings(window.get(), strings);

    if (const auto family = strings.lookup(20))
        QCOMPARE(window->font().family(), *family);
    else
        QCOMPARE(window->font().family(), before.family());

    for (const char *name : withText)
        QCOMPARE(window->findChild<QWidget *>(name)->font(), window->font());
    // Comparing fonts would prove nothing here, as children inherit the window's font anyway.
    // WA_SetFont is set only on a widget that was given a font of its own, so it tells whether the
    // loader touched these.
    for (const char *name : {"mnuFile", "mnuHelp", "mnu_smbl", "sldItemType", "imgText", "imgSymb", "Selected"})
        QVERIFY2(!window->findChild<QWidget *>(name)->testAttribute(Qt::WA_SetFont), name);
}

// A window's tag is read strictly: blanks around the number are allowed, but "12abc" is no ID. The
// caption then stays "Design", as it does for 13, which the test's table lacks.
void TestStringLoader::windowCaption_data()
{
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no tag") << QVariant() << "Design";
    QTest::newRow("empty tag") << QVariant(QString()) << "Design";
    QTest::newRow("ID") << QVariant(u" 12 "_qs) << "Twelve";
    QTest::newRow("ID as a number") << QVariant(12) << "Twelve";
    QTest::newRow("read strictly") << QVariant(u"12abc"_qs) << "Design";
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << "Design";
}

void TestStringLoader::windowCaption()
{
    QFETCH(QVariant, tag);
    QFETCH(QString, caption);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Design"));
    // An invalid QVariant, as in the "no tag" row, leaves the window without the property at all,
    // unlike the empty string of the row after it.
    window.setProperty("tag", tag);
    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve")));
    QCOMPARE(window.windowTitle(), caption);
}

// Buttons, group boxes and combo boxes are read more loosely than windows, tabs, toolbars and
// headers: the number at the start counts and what follows it is ignored, so "12abc" means 12. The
// tag picks the caption and the tooltip picks the new tooltip, each independent of the other.
void TestStringLoader::otherKind_data()
{
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expectedToolTip");

    const QString design = QStringLiteral("Caption");
    QTest::newRow("number then letters") << QVariant(u"12abc"_qs) << u"12abc"_qs << "Twelve" << "Twelve";
    QTest::newRow("whole number") << QVariant(u"12"_qs) << u"14"_qs << "Twelve" << "Fourteen";
    // Halves go to the even neighbour: 13.5 becomes 14, "Fourteen", and 12.5 becomes 12, "Twelve".
    QTest::newRow("fraction rounds") << QVariant(u"13.5 px"_qs) << u"12.5"_qs << "Fourteen" << "Twelve";
    QTest::newRow("zero") << QVariant(u"0"_qs) << u"0"_qs << design << "0";
    QTest::newRow("negative") << QVariant(u"-12"_qs) << u"-12"_qs << design << "-12";
    QTest::newRow("letters") << QVariant(u"abc12"_qs) << u"abc"_qs << design << "abc";
    QTest::newRow("nothing") << QVariant() << QString() << design << QString();
    QTest::newRow("out of range") << QVariant(u"99999"_qs) << u"99999"_qs << design << "99999";
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << u"13"_qs << design << "13";
    QTest::newRow("tag and tooltip apart") << QVariant(u"x"_qs) << u"14 more"_qs << design << "Fourteen";
}

void TestStringLoader::otherKind()
{
    QFETCH(QVariant, tag);
    QFETCH(QString, toolTip);
    QFETCH(QString, caption);
    QFETCH(QString, expectedToolTip);

    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Caption"), &window);
    auto *group = new QGroupBox(QStringLiteral("Caption"), &window);
    // A combo box has no caption to replace, so its tag must do no harm and only its tooltip is
    // compared below.
    auto *captionless = new QComboBox(&window);
    const QList<QWidget *> controls{button, group, captionless};
    for (QWidget *control : controls) {
        control->setObjectName(control->metaObject()->className());
        control->setProperty("tag", tag);
        control->setToolTip(toolTip);
    }
    // 0 and -12 have texts here, so the "zero" and "negative" rows fail if the loader accepts IDs
    // below 1. 13 has none, which the "ID without text" row needs.
    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve\n14=Fourteen\n-12=Minus\n0=Zero")));

    QCOMPARE(button->text(), caption);
    QCOMPARE(group->title(), caption);
    for (QWidget *control : controls)
        QCOMPARE(control->toolTip(), expectedToolTip);
}

void TestStringLoader::tabStrip_data()
{
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedToolTip");

    QTest::newRow("tag and tooltip") << QVariant(u"12"_qs) << u"14"_qs << "Twelve" << "Fourteen";
    QTest::newRow("tag as a number") << QVariant(14) << QString() << "Fourteen" << QString();
    QTest::newRow("read strictly") << QVariant(u"12abc"_qs) << u"14abc"_qs << "Tab" << "14abc";
    QTest::newRow("no tag") << QVariant() << u"12"_qs << "Tab" << "Twelve";
    QTest::newRow("caption is no ID") << QVariant() << QString() << "Tab" << QString();
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << u"13"_qs << "Tab" << "13";
}

// Covers a free-standing tab bar and the one inside a QTabWidget, with the same data on both. The
// tag travels in the tab's data, the second ID in its tooltip.
void TestStringLoader::tabStrip()
{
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
    QList<QTabBar *> bars{bar, tabs->tabBar()};
    // Both bars must have their "Tab" at index 0 before the loop, which appends the "12" tab at
    // index 1 and then sets data on index 0.
    bar->addTab(QStringLiteral("Tab"));
    for (QTabBar *each : bars) {
        each->addTab(QStringLiteral("12")); // a caption is no tag: it stays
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

// A toolbar button carries its ID in the tooltip, read strictly, so "12abc" stays as it is. Its
// text is never looked up and must remain "Button" in every row.
void TestStringLoader::toolBar_data()
{
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ID") << "12" << "Twelve";
    QTest::newRow("blanks around") << " 14 " << "Fourteen";
    QTest::newRow("read strictly") << "12abc" << "12abc";
    QTest::newRow("ID without text") << "13" << "13";
    QTest::newRow("words") << "Open" << "Open";
}

void TestStringLoader::toolBar()
{
    QFETCH(QString, toolTip);
    QFETCH(QString, expected);
    QMainWindow window;
    auto *bar = window.addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("toolbar"));
    QAction *button = bar->addAction(QStringLiteral("Button"));
    button->setToolTip(toolTip);
    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve\n14=Fourteen")));
    QCOMPARE(button->toolTip(), expected);
    QCOMPARE(button->text(), u"Button"_qs);
}

void TestStringLoader::listView_data()
{
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ID") << QVariant(u"12"_qs) << "Twelve";
    QTest::newRow("ID as a number") << QVariant(14) << "Fourteen";
    QTest::newRow("read strictly") << QVariant(u"12abc"_qs) << "Column";
    QTest::newRow("no tag") << QVariant() << "Column";
    QTest::newRow("ID without text") << QVariant(u"13"_qs) << "Column";
}

// Checks the column headers of a tree and of a table widget, which keep their items differently
// but must follow the same rule: the tag under kHeaderTagRole decides, and a caption of "12"
// without a tag stays.
void TestStringLoader::listView()
{
    QFETCH(QVariant, tag);
    QFETCH(QString, expected);
    QWidget window;
    auto *tree = new QTreeWidget(&window);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderLabels({QStringLiteral("Column"), QStringLiteral("12")});
    tree->headerItem()->setData(0, mdlStringLoad::kHeaderTagRole, tag);
    auto *grid = new QTableWidget(1, 2, &window);
    grid->setObjectName(QStringLiteral("grid"));
    // Has to come before the tag is set: a QTableWidget has no header items until labels are
    // given, and horizontalHeaderItem(0) would return null.
    grid->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("12")});
    grid->horizontalHeaderItem(0)->setData(mdlStringLoad::kHeaderTagRole, tag);

    mdlStringLoad::Load_Strings(&window, tableOf(QStringLiteral("12=Twelve\n14=Fourteen")));

    QCOMPARE(tree->headerItem()->text(0), expected);
    QCOMPARE(tree->headerItem()->text(1), u"12"_qs);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), expected);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), u"12"_qs);
}

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestStringLoader)
#include "test_string_loader.moc"
