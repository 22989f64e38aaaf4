// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The name canvas as a screen reader finds it through QAccessible: the name
// in rq-items' text form, where every mark is told apart, the caret at the
// cursor's cell, and the events that say when the cursor moves or a cell is
// written.
#include "window_fixture.h"

#include "render/name_canvas.h"
#include "render/name_canvas_accessible.h"
#include "text/name_text.h"
#include "translation/dump_format.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QUndoStack>
#include <QtTest>

using rq::testing::SyntheticImage;

namespace {

// Icons and marks of 8, 9, 3 and 7 characters in the text form, so that a
// cell's place in the text is not its place on the canvas: cells begin at 0,
// 8, 9, 18, 19, 22, 29, 30, 31, 32 and 33. (The item list shows the H mark
// as a blank.)
constexpr rq::text::Name kIconName = {32, 160, 38, 187, 42, 47, 255, 255, 255, 255, 255};
// The five trailing blanks belong to the text, so its length is 8 + 1 + 9 + 1 + 3 + 7 + 5 = 34
// characters for 11 cells.
const QString kIconText = QStringLiteral("<Katana>A<Guadaña>b<H><Magia>     ");

// Every code, eleven a name, in items 0 to 23.
SyntheticImage everyCodeImage() {
    SyntheticImage image({.seed = 6});
    for (std::size_t item = 0; item * 11 < 256; ++item) {
        rq::text::Name name;
        // The codes stop at 255, so item 23 starts at 23 * 11 = 253 and holds 253, 254 and then
        // 255 in its other nine cells.
        for (std::size_t k = 0; k < name.size(); ++k)
            name[k] = static_cast<rq::text::NameCode>(std::min<std::size_t>(item * 11 + k, 255));
        image.setName(item, name);
    }
    return image;
}

SyntheticImage iconImage() {
    SyntheticImage image({.seed = 5});
    image.setName(0, kIconName);
    image.setName(1, rq::testing::typedName("Bow"));
    for (std::size_t i = 0; i < 241; ++i)
        image.setType(i, 0);
    return image;
}

// The canvas's text and caret events, as "caret N" and
// "update POSITION "REMOVED" -> "INSERTED", caret N".
QStringList *recorded = nullptr;
// Compared by address in recordEvent, so that events of other widgets, such as the item list, stay
// out of the record.
QObject *watched = nullptr;

// The observer is a plain function with no test object to write to, so it reaches the running
// test's list through the two pointers above. Event types other than the two handled here are
// dropped without a trace.
void recordEvent(QAccessibleEvent *event) {
    if (!recorded || event->object() != watched) return;
    if (event->type() == QAccessible::TextCaretMoved) {
        *recorded << QStringLiteral("caret %1")
                         .arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        *recorded << QStringLiteral("update %1 \"%2\" -> \"%3\", caret %4")
                         .arg(update->changePosition())
                         .arg(update->textRemoved(), update->textInserted())
                         .arg(update->cursorPosition());
    }
}

} // namespace

// Each test function, and each data row, runs between init and cleanup with a window of its own.
// Tests act on the canvas through perform or the text interface, then compare the text, the caret
// and the recorded events.
class MainWindowAccessibleTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;
    // Filled by recordEvent through the recorded pointer, in the order the canvas sends the
    // events.
    QStringList events;

    rq::render::NameCanvas *canvas() const { return f->window->canvas(); }
    // Qt keeps ownership of the interface, so callers must not delete it. It is asked for anew on
    // each call because the window, and the canvas with it, can be replaced within a test.
    QAccessibleInterface *accessible() const { return QAccessible::queryAccessibleInterface(canvas()); }
    QAccessibleTextInterface *textOf() const { return accessible()->textInterface(); }
    // The item's name as `rq-items dump` writes it, padded with the blanks
    // the dump leaves out to the canvas's 11 cells.
    QString dumpedName(int item) const {
        const std::string line =
            rq::translation::dumpLine(f->window->table(), static_cast<std::size_t>(item));
        // The name is the third tab-separated field: the inner find gives the first tab, the outer
        // one the second, and the text after that is taken.
        QString name = QString::fromStdString(line.substr(line.find('\t', line.find('\t') + 1) + 1));
        // The padding counts cells, not characters: "Bow" fills 3 cells and gets 8 blanks, while
        // an icon's bracketed text counts as one cell however long it is.
        for (std::size_t cell = rq::text::parseName(name.toStdString()).length; cell < rq::text::kNameLength;
             ++cell)
            name += u' ';
        return name;
    }
    // What a user does, one step: a key, a letter, a symbol from the menu,
    // a click on a cell, undo, or another item from the list.
    void perform(const QString &step) {
        const QString what = step.section(u':', 0, 0);
        // Everything after the first colon is the argument, and it is empty for "undo". For a
        // click it is the cell number: "click:10" presses at x = 1 + 160 + 2 = 163, just inside
        // the cell's left edge, so that the nearest cell boundary is the cell's own.
        const QString argument = step.section(u':', 1);
        if (what == u"key")
            QTest::keyClick(canvas(), argument == u"Right" ? Qt::Key_Right : Qt::Key_Left);
        else if (what == u"type")
            QTest::keyClicks(canvas(), argument);
        else if (what == u"menu")
            f->window->symbolMenu()->actions()[argument.toInt()]->trigger();
        else if (what == u"click")
            QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(1 + 16 * argument.toInt() + 2, 8));
        else if (what == u"undo")
            f->window->undoStack()->undo();
        else if (what == u"item") {
            // Setting the index from code does not make the combo box emit activated, which Qt
            // keeps for choices by the user, so the signal is emitted by hand.
            f->list()->setCurrentIndex(argument.toInt());
            emit f->list()->activated(argument.toInt());
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        // The canvas tells screen readers once the step has been handled.
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void init();
    void cleanup();

    void theNameIsTheListText();
    void everyCodeReadsAsTheDumpWritesIt();
    void caretAndEvents_data();
    void caretAndEvents();
    void aReaderMovesTheCursor_data();
    void aReaderMovesTheCursor();
    void aCellIsOneCharacter_data();
    void aCellIsOneCharacter();
};

void MainWindowAccessibleTest::init() {
    f = std::make_unique<WindowFixture>();
    QVERIFY(f->startOn(iconImage(), "icons.smc"));
    // Events posted while the window opened are delivered before recording starts. Otherwise they
    // would turn up at the front of the first step's record.
    QCoreApplication::sendPostedEvents();
    // The same test object serves all rows, so the events of the row before have to go.
    events.clear();
    recorded = &events;
    watched = canvas();
    // QAccessible passes events on only while an assistive technology
    // listens, which no test platform has: the canvas's own observer sees
    // them (the AT-SPI test sees them arrive on the bus).
    rq::render::setAccessibleEventObserver(recordEvent);
}

// The observer and the pointers are cleared before the window is destroyed, so nothing sent during
// its destruction is recorded or compared with a canvas that is gone.
void MainWindowAccessibleTest::cleanup() {
    rq::render::setAccessibleEventObserver(nullptr);
    recorded = nullptr;
    watched = nullptr;
    f.reset();
}

void MainWindowAccessibleTest::theNameIsTheListText() {
    QAccessibleInterface *canvasAccess = accessible();
    QVERIFY(canvasAccess);
    QCOMPARE(canvasAccess->text(QAccessible::Name), QStringLiteral("Item name"));
    QCOMPARE(canvasAccess->text(QAccessible::Value), kIconText);
    QCOMPARE(canvasAccess->role(), QAccessible::EditableText);
    QVERIFY(canvasAccess->state().editable);
    QVERIFY(canvasAccess->state().focusable);
    QAccessibleTextInterface *text = textOf();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), kIconText);
    // An end of -1 stands for the end of the text, the form the other tests use to read the whole
    // name.
    QCOMPARE(text->text(0, -1), kIconText);
    QCOMPARE(text->characterCount(), 34);
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(text->selectionCount(), 0);
}

void MainWindowAccessibleTest::everyCodeReadsAsTheDumpWritesIt() {
    // init has already opened the icon image. The old window is destroyed first, because assigning
    // the new one directly would have both alive for a moment.
    f.reset();
    f = std::make_unique<WindowFixture>();
    QVERIFY(f->startOn(everyCodeImage(), "codes.smc"));
    for (int item = 0; item * 11 < 256; ++item) {
        perform(QStringLiteral("item:%1").arg(item));
        const QString text = textOf()->text(0, -1);
        QCOMPARE(text, dumpedName(item));
        // Each cell is one character of the text, the code's text alone.
        const rq::text::Name &name = f->window->table().ItemNames[static_cast<std::size_t>(item)];
        // The offset moves on by the length of each cell's text, so one cell with wrong bounds
        // also throws off the comparisons after it.
        for (int cell = 0, offset = 0; cell < 11; ++cell) {
            const QString own = QString::fromStdString(
                rq::text::TextTable::builtIn().text(name[static_cast<std::size_t>(cell)]));
            int from = -1;
            int to = -1;
            QCOMPARE(textOf()->textAtOffset(offset, QAccessible::CharBoundary, &from, &to), own);
            QCOMPARE(from, offset);
            offset = to;
        }
    }
}

// The steps are written in the syntax of perform. The expected events cover all steps of a row
// together, not just the last one.
void MainWindowAccessibleTest::caretAndEvents_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("Right over an icon")
        << QStringList{"key:Right"} << kIconText << 8 << QStringList{"caret 8"};
    QTest::newRow("Right three times") << QStringList{"key:Right", "key:Right", "key:Right"} << kIconText
                                       << 18 << QStringList{"caret 8", "caret 9", "caret 18"};
    // The cursor has nowhere to go, and a key that moves nothing must not announce a caret.
    QTest::newRow("Left at the first cell") << QStringList{"key:Left"} << kIconText << 0 << QStringList{};
    // The update comes before the caret event and already carries the new caret, 9, so a reader
    // gets the text change first.
    QTest::newRow("Right, then a letter")
        << QStringList{"key:Right", "type:x"} << QStringLiteral("<Katana>x<Guadaña>b<H><Magia>     ") << 9
        << QStringList{"caret 8", "update 8 \"A\" -> \"x\", caret 9", "caret 9"};
    // The text shrinks by 7 characters, so the caret at cell 1 is now at 1 and not at 8.
    QTest::newRow("a letter over an icon")
        << QStringList{"type:x"} << QStringLiteral("xA<Guadaña>b<H><Magia>     ") << 1
        << QStringList{"update 0 \"<Katana>\" -> \"x\", caret 1", "caret 1"};
    // Writing the code a cell already holds changes no text, so there is no update, but the cursor
    // still moves on a cell.
    QTest::newRow("the letter a cell holds")
        << QStringList{"key:Right", "type:A"} << kIconText << 9 << QStringList{"caret 8", "caret 9"};
    // The icon starts at 18 and is 8 characters long, which puts the caret for the next cell at
    // 26.
    QTest::newRow("an icon from the symbol menu")
        << QStringList{"key:Right", "key:Right", "key:Right", "menu:0"}
        << QStringLiteral("<Katana>A<Guadaña><Katana><H><Magia>     ") << 26
        << QStringList{"caret 8", "caret 9", "caret 18", "update 18 \"b\" -> \"<Katana>\", caret 26",
                       "caret 26"};
    QTest::newRow("the last cell, where the cursor stays")
        << QStringList{"click:10", "type:x"} << QStringLiteral("<Katana>A<Guadaña>b<H><Magia>    x") << 33
        << QStringList{"caret 33", "update 33 \" \" -> \"x\", caret 33"};
    // Undo restores the cursor's cell along with the code, so the caret goes back from 1 to 0.
    QTest::newRow("undo puts the icon back")
        << QStringList{"type:x", "undo"} << kIconText << 0
        << QStringList{"update 0 \"<Katana>\" -> \"x\", caret 1", "caret 1",
                       "update 0 \"x\" -> \"<Katana>\", caret 0", "caret 0"};
    // A change of item is told as one replacement of the whole text from 0, not cell by cell, and
    // the cursor returns to the first cell.
    QTest::newRow("another item") << QStringList{"key:Right", "item:1"} << QStringLiteral("Bow        ") << 0
                                  << QStringList{"caret 8",
                                                 "update 0 \"" + kIconText + "\" -> \"Bow        \", caret 0",
                                                 "caret 0"};
}

void MainWindowAccessibleTest::caretAndEvents() {
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QStringList, events);
    for (const QString &step : steps)
        perform(step);
    QCOMPARE(textOf()->text(0, -1), text);
    // The text must also match what the table holds, so a canvas that changed only its display
    // would fail here.
    QCOMPARE(textOf()->text(0, -1), dumpedName(f->window->CurItem()));
    QCOMPARE(textOf()->cursorPosition(), caret);
    // The fetched column hides the member of the same name, hence this->.
    QCOMPARE(this->events, events);
}

void MainWindowAccessibleTest::aReaderMovesTheCursor_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("caret");
    QTest::newRow("start of an icon") << 9 << 2 << 9;
    // Offsets 9 to 17 all belong to cell 2, so a request for 12 is answered with a caret at 9.
    QTest::newRow("inside an icon: its cell") << 12 << 2 << 9;
    QTest::newRow("a letter") << 18 << 3 << 18;
    QTest::newRow("the last cell") << 33 << 10 << 33;
    // The caret stops at the start of the last cell, 33, and not at the text's end, 34.
    QTest::newRow("past the end") << 40 << 10 << 33;
}

void MainWindowAccessibleTest::aReaderMovesTheCursor() {
    QFETCH(int, offset);
    QFETCH(int, cell);
    QFETCH(int, caret);
    textOf()->setCursorPosition(offset);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f->window->PosX(), cell);
    QCOMPARE(canvas()->cursorBox()->x(), 1 + 16 * cell);
    QCOMPARE(textOf()->cursorPosition(), caret);
    // Exactly one event is expected, and it gives the caret the cursor settled on, not the offset
    // asked for.
    QCOMPARE(events, QStringList{QStringLiteral("caret %1").arg(caret)});
}

void MainWindowAccessibleTest::aCellIsOneCharacter_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("cell");
    QTest::newRow("in the first icon") << 3 << "<Katana>" << 0 << 0;
    QTest::newRow("a letter between icons") << 8 << "A" << 8 << 1;
    // Offset 17 is the closing bracket: the icon starts at 9 and is 9 characters long.
    QTest::newRow("the last of an icon") << 17 << "<Guadaña>" << 9 << 2;
    QTest::newRow("a mark the list shows as a blank") << 20 << "<H>" << 19 << 4;
    QTest::newRow("the magic mark") << 22 << "<Magia>" << 22 << 5;
    QTest::newRow("a blank") << 29 << " " << 29 << 6;
}

void MainWindowAccessibleTest::aCellIsOneCharacter() {
    QFETCH(int, offset);
    QFETCH(QString, character);
    QFETCH(int, start);
    QFETCH(int, cell);
    int from = -1;
    int to = -1;
    QCOMPARE(textOf()->textAtOffset(offset, QAccessible::CharBoundary, &from, &to), character);
    QCOMPARE(from, start);
    // The end is exclusive, so the scythe's range from 9 ends at 18, where the next cell starts.
    QCOMPARE(to, start + character.size());
    // An icon's many characters share the one 16 by 16 square of their cell, so each offset within
    // it gives the same rectangle.
    const QRect rect(canvas()->mapToGlobal(QPoint(1 + 16 * cell, 1)), QSize(16, 16));
    QCOMPARE(textOf()->characterRect(offset), rect);
    // The way back from a point leads to the start of the cell, so offset 17 comes back as 9.
    QCOMPARE(textOf()->offsetAtPoint(rect.center()), start);
}

// The test class is declared in this source file, so its moc output has to be included here as
// well.
QTEST_MAIN(MainWindowAccessibleTest)
#include "main_window_accessible_test.moc"
