// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "stand_in_window.h"
#include "ui/string_loader.h"

#include <QTest>

using rq::ui::StringTable;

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
};

namespace {

// The design texts of the main window, by control name.
const QList<std::pair<QString, QString>> kDesign{
    {"RQItemName", "RQ Item Name Edit"},
    {"mnuFile", "101"},
    {"mnuOpen", "102"},
    {"mnuSave", "103"},
    {"sepFile", "-"},
    {"mnuExit", "104"},
    {"mnuHelp", "105"},
    {"mnuHelpContent", "106"},
    {"sepHlp", "-"},
    {"mnuAbout", "107"},
    {"mnu_smbl", "Simbolos"},
    {"mnuSmbl_0", "108"},
    {"mnuSmbl_9", "117"},
    {"mnuSmbl_10", "H (HP)"},
    {"mnuSmbl_11", "M (MP)"},
    {"mnuSmbl_12", "P (HP-MP)"},
    {"mnuSmbl_13", ": (HP-MP)"},
    {"mnuSmbl_14", "118"},
    {"mnuSmbl_15", "119"},
    {"Texto_X", "120"},
    {"lblItemType_0", "121"},
    {"lblItemType_1", "122"},
    {"lblItemType_2", "123"},
    {"lblItemType_3", "124"},
    {"lblItemType_4", "124"},
    {"Hexa", "Label1"},
    {"imgText", ""},
    {"imgSymb", ""},
};

// Finds a control by name and reads its text in the way its class offers. The window is compared
// first because findChild searches its children and not the window itself. An unknown name yields
// a marker text, so the comparison fails with a readable message instead of dereferencing null.
QString textOf(QWidget *window, const QString &name) {
    if (window->objectName() == name) return window->windowTitle();
    QObject *object = window->findChild<QObject *>(name);
    if (auto *label = qobject_cast<QLabel *>(object)) return label->text();
    if (auto *menu = qobject_cast<QMenu *>(object)) return menu->title();
    if (auto *action = qobject_cast<QAction *>(object)) return action->text();
    return QStringLiteral("<no control %1>").arg(name);
}

StringTable tableOf(const QString &lines) { return StringTable::fromText(lines); }

} // namespace

void TestStringLoader::mainWindowTexts_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("changed"); // name=text; all others keep their design text

    QTest::newRow("empty table") << QString() << QStringList();
    // ID 124 stands on two labels, so its single entry changes both.
    QTest::newRow("partial table") << "102=&Open...\n120=Hello\n124=Both"
                                   << QStringList{"mnuOpen=&Open...", "Texto_X=Hello", "lblItemType_3=Both",
                                                  "lblItemType_4=Both"};
    QTest::newRow("menu bar titles") << "101=&File\n105=&Help"
                                     << QStringList{"mnuFile=&File", "mnuHelp=&Help"};
    QTest::newRow("symbol IDs") << "108=&Katana\n117=Ring\n118=Box\n119=Star"
                                << QStringList{"mnuSmbl_0=&Katana", "mnuSmbl_9=Ring", "mnuSmbl_14=Box",
                                               "mnuSmbl_15=Star"};
    // IDs that a careless reading would find in "Label1", "-", "H (HP)" or
    // in an empty text.
    QTest::newRow("texts for non-numbers")
        << "0=zero\n1=one\n-1=minus\n10=ten\n11=eleven\n12=twelve\n13=thirteen" << QStringList();
    // Each control is read once: a text that is itself an ID is not looked up again.
    QTest::newRow("no second lookup")
        << "101=105\n105=Help\n120=121\n121=Zero"
        << QStringList{"mnuFile=105", "mnuHelp=Help", "Texto_X=121", "lblItemType_0=Zero"};
    // An entry with nothing after the equals sign is present, so it replaces the caption "103"
    // with an empty text. A missing entry would have left "103" standing.
    QTest::newRow("empty text is a text") << "103=" << QStringList{"mnuSave="};
}

void TestStringLoader::mainWindowTexts() {
    QFETCH(QString, table);
    QFETCH(QStringList, changed);
    auto window = makeStandInMainWindow();
    mdlStringLoad::Load_Strings(window.get(), tableOf(table));

    // Starts with all design texts and lets the row's changes overwrite some of them, so the loop
    // below also checks the controls that must stay.
    QHash<QString, QString> expected;
    for (const auto &[name, text] : kDesign)
        expected.insert(name, text);
    for (const QString &change : changed) {
        // Splits at the first equals sign. "mnuSave=" thus gives the name mnuSave and an empty
        // text.
        const qsizetype eq = change.indexOf(u'=');
        expected.insert(change.left(eq), change.mid(eq + 1));
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(textOf(window.get(), it.key()), it.value());

    QVERIFY(window->findChild<QAction *>("sepFile")->isSeparator());
    // The symbol menu is a popup of its own, and loading texts must not put it into the menu bar.
    QVERIFY(!window->menuBar()->actions().contains(window->findChild<QMenu *>("mnu_smbl")->menuAction()));
}

void TestStringLoader::shippedTableOnMainWindow() {
    const StringTable table = StringTable::fromFile(QString::fromLatin1(rq::ui::kEnglishTablePath)).value();
    auto window = makeStandInMainWindow();
    mdlStringLoad::Load_Strings(window.get(), table);

    for (const auto &[name, design] : kDesign) {
        bool numeric = false;
        // toInt takes the whole text or fails, so "Label1", "H (HP)" and the empty captions count
        // as design texts that stay.
        const int id = design.toInt(&numeric);
        // The lookup is dereferenced unchecked, so the table from file needs an entry for each
        // numeric caption in kDesign.
        const QString expected = numeric ? *table.lookup(qint16(id)) : design;
        QCOMPARE(textOf(window.get(), name), expected);
    }
    QCOMPARE(window->font().family(), *table.lookup(20));
    QCOMPARE(window->font().pointSize(), table.lookup(21)->toInt());
}

void TestStringLoader::fontSize_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("points"); // 0: the size is left as it was

    QTest::newRow("whole") << "21=12" << 12;
    // The size follows the half-to-even rule: 9.5 gives 10 points, and 10.5 gives 10 as well.
    QTest::newRow("half rounds to even, up") << "21=9.5" << 10;
    QTest::newRow("half rounds to even, down") << "21=10.5" << 10;
    QTest::newRow("blanks around") << "21= 14 " << 14;
    QTest::newRow("with a unit") << "21=12pt" << 0;
    QTest::newRow("empty") << "21=" << 0;
    // A size must be above zero to be used. Zero and negative numbers read well but leave the font
    // as it was.
    QTest::newRow("zero") << "21=0" << 0;
    QTest::newRow("negative") << "21=-8" << 0;
    QTest::newRow("missing") << "20=Sans Serif" << 0;
}

void TestStringLoader::fontSize() {
    QFETCH(QString, table);
    QFETCH(int, points);
    auto window = makeStandInMainWindow();
    // The default size depends on the system, so it is taken from the window before loading
    // instead of being written down.
    const int before = window->font().pointSize();
    mdlStringLoad::Load_Strings(window.get(), tableOf(table));
    QCOMPARE(window->font().pointSize(), points ? points : before);
    QCOMPARE(window->findChild<QLabel *>("Texto_X")->font().pointSize(), points ? points : before);
}

void TestStringLoader::fontReachesControls_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("family and size") << "20=DejaVu Sans\n21=13";
    QTest::newRow("no font in the table") << "";
}

// Controls with text take the window's font, over a font of their own, even
// when the table changes nothing; menus, the slider and the image holders
// are left alone.
void TestStringLoader::fontReachesControls() {
    QFETCH(QString, table);
    auto window = makeStandInMainWindow();
    const QFont before = window->font();
    const QList<const char *> withText{"Texto_X", "lblItemType_0", "lblItemType_4",
                                       "Hexa",    "cmbItems",      "picName"};
    // A font unlike the one in the table, set before loading. Without it the controls would
    // inherit the window's font anyway and the comparison below would prove nothing.
    QFont own(QStringLiteral("Monospace"), 30);
    for (const char *name : withText)
        window->findChild<QWidget *>(name)->setFont(own);
    const StringTable strings = tableOf(table);
    mdlStringLoad::Load_Strings(window.get(), strings);

    if (const auto family = strings.lookup(20))
        QCOMPARE(window->font().family(), *family);
    else
        QCOMPARE(window->font().family(), before.family());

    // Holds for both rows: even with an empty table the controls lose their own font and match the
    // window.
    for (const char *name : withText)
        QCOMPARE(window->findChild<QWidget *>(name)->font(), window->font());
    // Qt sets WA_SetFont on a widget when a font is set on it directly, not when it inherits one.
    // Comparing fonts could not tell the two apart, the attribute can.
    for (const char *name :
         {"mnuFile", "mnuHelp", "mnu_smbl", "sldItemType", "imgText", "imgSymb", "Selected"})
        QVERIFY2(!window->findChild<QWidget *>(name)->testAttribute(Qt::WA_SetFont), name);
}

QTEST_MAIN(TestStringLoader)
#include "string_loader_test.moc"
