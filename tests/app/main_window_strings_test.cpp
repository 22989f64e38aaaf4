// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The string table's texts and font on the real main window: the tables the
// program carries, and small tables that show the loader's rules.
#include "window_fixture.h"

#include "ui/string_loader.h"
#include "ui/string_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <map>

using rq::ui::StringTable;

// Each test builds its own WindowFixture, passes the window and a StringTable to
// mdlStringLoad::Load_Strings, then reads texts and fonts back from the controls. Tables come from
// StringTable::forLocale for the texts the program carries, or from StringTable::fromText for
// small ones written as id=text lines. A slot ending in _data fills the rows for the slot of the
// same name, which QtTest runs once per row.
class MainWindowStringsTest : public QObject {
    Q_OBJECT

private slots:
    void realTables_data();
    void realTables();
    void emptyTableKeepsTheDesign();
    void tableTexts_data();
    void tableTexts();
    void fontSize_data();
    void fontSize();
    void fontReachesControls_data();
    void fontReachesControls();
    void hexViewFitsItsLabel_data();
    void hexViewFitsItsLabel();
};

namespace {

// The text of every named control that shows one, by name; the window's
// own under its name.
std::map<QString, QString> textsOf(const QWidget &window) {
    // The window gets its entry here because findChildren returns descendants only, not the object
    // it is called on.
    std::map<QString, QString> texts{{window.objectName(), window.windowTitle()}};
    for (const QObject *object : window.findChildren<QObject *>()) {
        const QString name = object->objectName();
        // An unnamed object has no key for the map, and the qt_ prefix marks children that Qt
        // creates for itself.
        if (name.isEmpty() || name.startsWith(u"qt_")) continue;
        if (auto *label = qobject_cast<const QLabel *>(object))
            texts[name] = label->text();
        else if (auto *menu = qobject_cast<const QMenu *>(object))
            texts[name] = menu->title();
        else if (auto *action = qobject_cast<const QAction *>(object))
            texts[name] = action->text();
    }
    return texts;
}

} // namespace

// hexViewFitsItsLabel_data calls this too, so a locale added here runs through both tests.
void MainWindowStringsTest::realTables_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English);
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish);
}

// Expected texts are looked up by ID in the same table that was loaded, so a translation can be
// reworded without touching this test. Literals are used where the text must be the same in both
// locales.
void MainWindowStringsTest::realTables() {
    QFETCH(QLocale, locale);
    const StringTable table = StringTable::forLocale(locale);
    WindowFixture f;
    mdlStringLoad::Load_Strings(f.window.get(), table);

    // An ID absent from the table gives the word "missing", so the comparison fails with a
    // readable text instead of reading an empty optional.
    auto text = [&](int id) {
        return table.lookup(static_cast<qint16>(id)).value_or(QStringLiteral("missing"));
    };
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RQ Item Name Edit"));
    QCOMPARE(f.window->menuBar()->actions()[0]->text(), text(101));
    QCOMPARE(f.window->menuBar()->actions()[1]->text(), text(105));
    // Runs in step with ids below. 101 and 105 are left out of it because they are the two menu
    // titles checked just above.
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
    // Items 0 to 9 take consecutive IDs, so n = 9 looks up 117.
    for (int n = 0; n < 10; ++n)
        QCOMPARE(symbols[n]->text(), text(108 + n));
    // Items 10 to 13 show fixed texts and use up no IDs, which is why item 14 goes on at 118 and
    // not at 122.
    QCOMPARE(symbols[10]->text(), QStringLiteral("H (HP)"));
    QCOMPARE(symbols[11]->text(), QStringLiteral("M (MP)"));
    QCOMPARE(symbols[12]->text(), QStringLiteral("P (HP-MP)"));
    QCOMPARE(symbols[13]->text(), QStringLiteral(": (HP-MP)"));
    QCOMPARE(symbols[14]->text(), text(118));
    QCOMPARE(symbols[15]->text(), text(119));
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("Texto_X"))->text(), text(120));
    // lblItemType_3 and lblItemType_4 share one text, hence 124 twice.
    const int labelIds[] = {121, 122, 123, 124, 124};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("lblItemType_%1").arg(i))->text(),
                 text(labelIds[i]));
    // "Label1" is not a number, so it names no ID and must survive the load unchanged.
    QCOMPARE(f.hexa()->text(), QStringLiteral("Label1"));
    for (const char *holder : {"imgText", "imgSymb"})
        QVERIFY(f.window->findChild<QLabel *>(QString::fromLatin1(holder))->text().isEmpty());

    // What a screen reader says of the controls, in the table's language.
    const struct {
        const char *control;
        int name;
        int description; // 0: none
    } accessible[] = {{"picName", 130, 131}, {"cmbItems", 132, 0}, {"sldItemType", 133, 0}};
    for (const auto &row : accessible) {
        const QWidget *control = f.window->findChild<QWidget *>(QString::fromLatin1(row.control));
        // An absent ID fails here, before the comparison below could report it as a mere
        // difference in wording.
        QVERIFY(table.lookup(static_cast<qint16>(row.name)));
        QCOMPARE(control->accessibleName(), text(row.name));
        QCOMPARE(control->accessibleDescription(), row.description ? text(row.description) : QString());
    }

    // Every control with text takes the window's font from IDs 20 and 21.
    QCOMPARE(f.window->font().family(), text(20));
    // toInt gives 0 for anything but a whole number, so ID 21 must be one in the program's tables,
    // although the loader also takes a size such as 9.5.
    QCOMPARE(f.window->font().pointSize(), text(21).toInt());
    for (const char *name : {"Texto_X", "Hexa", "lblItemType_3", "cmbItems"})
        QCOMPARE(f.window->findChild<QWidget *>(QString::fromLatin1(name))->font(), f.window->font());
}

// The design text of a translated control is its own ID, so with nothing to look up the first menu
// still reads 101.
void MainWindowStringsTest::emptyTableKeepsTheDesign() {
    WindowFixture f;
    // Copied before the load, because the window's font afterwards is the value under test.
    const QFont before = f.window->font();
    mdlStringLoad::Load_Strings(f.window.get(), StringTable());
    QCOMPARE(f.window->menuBar()->actions()[0]->text(), QStringLiteral("101"));
    QCOMPARE(f.action("mnuAbout")->text(), QStringLiteral("107"));
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("Texto_X"))->text(), QStringLiteral("120"));
    QCOMPARE(f.window->font(), before);
}

void MainWindowStringsTest::tableTexts_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("changed"); // name=text; all others keep their design text

    QTest::newRow("empty table") << QString() << QStringList();
    QTest::newRow("partial table") << "102=&Open...\n120=Hello\n124=Both"
                                   << QStringList{"mnuOpen=&Open...", "Texto_X=Hello", "lblItemType_3=Both",
                                                  "lblItemType_4=Both"};
    QTest::newRow("menu bar titles") << "101=&File\n105=&Help"
                                     << QStringList{"mnuFile=&File", "mnuHelp=&Help"};
    // The rows pick the ends of the two ID ranges: 117 is still item 9, while 118 jumps to item
    // 14.
    QTest::newRow("symbol IDs") << "108=&Katana\n117=Ring\n118=Box\n119=Star"
                                << QStringList{"mnuSmbl_0=&Katana", "mnuSmbl_9=Ring", "mnuSmbl_14=Box",
                                               "mnuSmbl_15=Star"};
    // IDs that a careless reading would find in "Label1", "H (HP)", a
    // separator or an empty text.
    QTest::newRow("texts for non-numbers")
        << "0=zero\n1=one\n-1=minus\n10=ten\n11=eleven\n12=twelve\n13=thirteen" << QStringList();
    // Each control is read once: a text that is itself an ID is not looked up again.
    QTest::newRow("no second lookup")
        << "101=105\n105=Help\n120=121\n121=Zero"
        << QStringList{"mnuFile=105", "mnuHelp=Help", "Texto_X=121", "lblItemType_0=Zero"};
    // An ID that is present with no text counts as found, so mnuSave goes blank and does not stay
    // at 103.
    QTest::newRow("empty text is a text") << "103=" << QStringList{"mnuSave="};
}

// Records the design texts before the load, lays the listed changes over them and compares the
// whole map, so a control that changed without being listed fails as well.
void MainWindowStringsTest::tableTexts() {
    QFETCH(QString, table);
    QFETCH(QStringList, changed);
    WindowFixture f;
    auto expected = textsOf(*f.window);
    for (const QString &change : changed) {
        // Splits at the first equals sign: "mnuSave=" gives the name mnuSave and an empty text.
        const qsizetype eq = change.indexOf(u'=');
        // Catches a misspelt control name in a row, which the assignment below would otherwise add
        // to the map as a new entry.
        QVERIFY2(expected.count(change.left(eq)), qPrintable(change));
        expected[change.left(eq)] = change.mid(eq + 1);
    }
    mdlStringLoad::Load_Strings(f.window.get(), StringTable::fromText(table));

    const auto texts = textsOf(*f.window);
    // Equal sizes, together with the lookup of each expected name below, show that both maps hold
    // the same names.
    QCOMPARE(texts.size(), expected.size());
    for (const auto &[name, text] : expected)
        QVERIFY2(texts.at(name) == text,
                 qPrintable(QStringLiteral("%1: \"%2\", not \"%3\"").arg(name, texts.at(name), text)));
    QVERIFY(f.action("sepFile")->isSeparator());
    // The symbol menu opens on its own, so loading its texts must not leave it among the menu
    // bar's titles.
    QVERIFY(!f.window->menuBar()->actions().contains(f.window->symbolMenu()->menuAction()));
}

void MainWindowStringsTest::fontSize_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("points"); // 0: the size is left as it was

    QTest::newRow("whole") << "21=12" << 12;
    QTest::newRow("half rounds to even, up") << "21=9.5" << 10;
    // 10.5 goes to the even neighbour 10, where rounding halves up would give 11.
    QTest::newRow("half rounds to even, down") << "21=10.5" << 10;
    QTest::newRow("blanks around") << "21= 14 " << 14;
    // The text must be a number as a whole: the leading 12 is not picked out of "12pt".
    QTest::newRow("with a unit") << "21=12pt" << 0;
    QTest::newRow("empty") << "21=" << 0;
    QTest::newRow("zero") << "21=0" << 0;
    QTest::newRow("negative") << "21=-8" << 0;
    QTest::newRow("missing") << "20=Sans Serif" << 0;
}

void MainWindowStringsTest::fontSize() {
    QFETCH(QString, table);
    QFETCH(int, points);
    WindowFixture f;
    const int before = f.window->font().pointSize();
    mdlStringLoad::Load_Strings(f.window.get(), StringTable::fromText(table));
    // For a refused size the expected value is the one read before the load, so no default font
    // size has to be written into the rows.
    QCOMPARE(f.window->font().pointSize(), points ? points : before);
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("Texto_X"))->font().pointSize(),
             points ? points : before);
}

void MainWindowStringsTest::fontReachesControls_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("family and size") << "20=DejaVu Sans\n21=13";
    QTest::newRow("no font in the table") << "";
}

// Controls with text take the window's font, over a font of their own, even
// when the table changes nothing; menus, the slider and the image holders
// are left alone.
void MainWindowStringsTest::fontReachesControls() {
    QFETCH(QString, table);
    WindowFixture f;
    const QFont before = f.window->font();
    const QList<const char *> withText{"Texto_X", "lblItemType_0", "lblItemType_4",
                                       "Hexa",    "cmbItems",      "picName"};
    // A font set on a widget wins over the one inherited from its parent. Changing only the
    // window's font would therefore leave these controls at 30 points and fail the test.
    const QFont own(QStringLiteral("Monospace"), 30);
    for (const char *name : withText)
        f.window->findChild<QWidget *>(QString::fromLatin1(name))->setFont(own);
    const StringTable strings = StringTable::fromText(table);
    mdlStringLoad::Load_Strings(f.window.get(), strings);

    // Without ID 20 the window keeps its earlier family, and the controls must still give up their
    // own font for it.
    QCOMPARE(f.window->font().family(), strings.lookup(20).value_or(before.family()));
    for (const char *name : withText)
        QCOMPARE(f.window->findChild<QWidget *>(QString::fromLatin1(name))->font(), f.window->font());
    // Qt sets WA_SetFont when a widget is given a font explicitly. Comparing fonts would not do
    // here, since an untouched child can show the window's font by inheritance.
    for (const char *name :
         {"mnuFile", "mnuHelp", "mnu_smbl", "sldItemType", "imgText", "imgSymb", "Selected"})
        QVERIFY2(!f.window->findChild<QWidget *>(QString::fromLatin1(name))->testAttribute(Qt::WA_SetFont),
                 name);
}

void MainWindowStringsTest::hexViewFitsItsLabel_data() { realTables_data(); }

// The label's width is fixed by the design while the font comes from the table, so a change to ID
// 20 or 21 can make the view too wide. The load must come first, so that the metrics are those of
// the table's font.
void MainWindowStringsTest::hexViewFitsItsLabel() {
    QFETCH(QLocale, locale);
    WindowFixture f;
    mdlStringLoad::Load_Strings(f.window.get(), StringTable::forLocale(locale));
    // The widest possible view: eleven times the widest pair of digits.
    const QFontMetrics metrics(f.hexa()->font());
    const QString digits = QStringLiteral("0123456789ABCDEF");
    QString widest;
    // Tries all 256 pairs, because digits and letters may differ in width. Each pair is measured
    // with its leading space, as the view shows it.
    for (const QChar high : digits)
        for (const QChar low : digits) {
            const QString pair = QString(u' ') + high + low;
            if (widest.isEmpty() || metrics.horizontalAdvance(pair) > metrics.horizontalAdvance(widest))
                widest = pair;
        }
    // Eleven codes at three characters each make the 33 characters of a full view.
    const QString view = widest.repeated(11);
    // contentsRect leaves out the label's frame and margins, which the text cannot use.
    QVERIFY2(metrics.horizontalAdvance(view) <= f.hexa()->contentsRect().width(),
             qPrintable(QStringLiteral("\"%1\" needs %2 pixels in %3 %4pt")
                            .arg(view)
                            .arg(metrics.horizontalAdvance(view))
                            .arg(QFontInfo(f.hexa()->font()).family())
                            .arg(f.hexa()->font().pointSize())));
}

// QTEST_MAIN supplies main with an application object. The .moc include after it is needed because
// a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(MainWindowStringsTest)
#include "main_window_strings_test.moc"
