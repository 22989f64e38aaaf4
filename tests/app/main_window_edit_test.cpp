// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Choosing items, the type slider, and editing a name with keys and mouse.
#include "window_fixture.h"

#include "render/name_canvas.h"
#include "rom/item_types.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

using rq::testing::SyntheticImage;

namespace {

// Every name distinct and readable, every type known: item i is "It" and
// its number, type i % 5.
SyntheticImage namedImage() {
    SyntheticImage image({.seed = 9});
    // The longest of these names, such as "It357", take five of the 11 cells, so each item keeps
    // blank cells to type into.
    for (std::size_t i = 0; i < 358; ++i) {
        image.setName(i, rq::testing::typedName("It" + std::to_string(i)));
        // Only items 0 to 240 have a type. The tests use item 241 and those after it as items
        // without one.
        if (i < 241) image.setType(i, static_cast<std::uint8_t>(i % 5));
    }
    return image;
}

} // namespace

// Each test gets a fresh window opened on the same image, so edits made by one do not reach the
// next. Most tests choose an item, act through widgets, and then check the table, the cursor and
// what the window shows.
class MainWindowEditTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;
    // Kept as a member because the save test builds its expected file from these bytes.
    SyntheticImage image = namedImage();
    // The file the window has open, which one test opens a second time and another reads back
    // after saving.
    QString path;

    rq::render::NameCanvas *canvas() const { return f->window->canvas(); }
    QSlider *slider() const { return f->window->findChild<QSlider *>(QStringLiteral("sldItemType")); }
    QWidget *cursorBox() const { return f->window->findChild<QWidget *>(QStringLiteral("Selected")); }
    // The box's left edge in the canvas's drawing area, inside its border.
    int cursorLeft() const { return cursorBox()->x() - canvas()->contentsRect().x(); }
    // This is a reference into the live table, so a test that needs the name from before an edit
    // has to copy it, as "const auto before" does.
    const rq::text::Name &name(int item) const { return f->window->table().ItemNames[item]; }
    // Does what a user's choice does: setCurrentIndex from code does not emit activated, so the
    // signal is sent by hand.
    void choose(int item) {
        f->list()->setCurrentIndex(item);
        emit f->list()->activated(item);
    }
    // Canvas cell n shows the sheet cell cells[n] ("T8": text sheet cell 8,
    // "S15": symbol sheet cell 15), each sheet pixel as a 2x2 block.
    void verifyCanvasShows(const QStringList &cells) {
        // A failed check in this helper returns from the helper only. The calling test goes on,
        // though it is marked as failed.
        QCOMPARE(cells.size(), 11);
        const QImage &shown = canvas()->image();
        for (int n = 0; n < 11; ++n) {
            const QImage &sheet = cells[n].startsWith(u'S') ? canvas()->imgSymb() : canvas()->imgText();
            const int k = cells[n].mid(1).toInt();
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Halving x and y maps the doubled pixels back to the sheet: with "T8" in cell
                    // 0, the pixel at x = 5 must equal the sheet's pixel at 8 * 8 + 2 = 66.
                    if (shown.pixel(16 * n + x, y) != sheet.pixel(8 * k + x / 2, y / 2))
                        QFAIL(qPrintable(
                            QStringLiteral("cell %1 is not %2 at %3,%4").arg(n).arg(cells[n]).arg(x).arg(y)));
                }
            }
        }
    }

private slots:
    void init();
    void cleanup() { f.reset(); }

    void choosingAnItem_data();
    void choosingAnItem();
    void selectionHandlingRunsOncePerChoice();
    void sliderStoresTheTypeOfTheCurrentItem();
    void sliderPressJumpsToTheStepUnderThePointer_data();
    void sliderPressJumpsToTheStepUnderThePointer();
    void cursorKeys_data();
    void cursorKeys();
    void typingTwelveCharacters();
    void typedCharacters_data();
    void typedCharacters();
    void keyCombinationsNeverType_data();
    void keyCombinationsNeverType();
    void mousePressPicksTheNearestBoundary_data();
    void mousePressPicksTheNearestBoundary();
    void rightPressThenSymbolMenu();
    void symbolMenuByKeyboard_data();
    void symbolMenuByKeyboard();
    void writingTheSameCodeStillRefreshes();
    void aKeystrokeTouchesOnlyItsCell();
    void focusShowsAndHidesTheCursorBox();
    void editingAnItemWithoutType();
    void saveAfterEditsChangesExactlyTheEditedBytes();
};

void MainWindowEditTest::init() {
    f = std::make_unique<WindowFixture>();
    QVERIFY(f->startOn(image, "named.smc"));
    path = f->openedPath;
}

// The text sheet cell is the code less 160, so A8, which is 168, is drawn from cell 8 and FF from
// cell 95.
void MainWindowEditTest::choosingAnItem_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QStringList>("cells");
    // Item i is named "It" and its number: I A8, t CD, digits D4 to DD, the
    // rest blanks FF (text sheet cells 8, 45, 52 to 61 and 95).
    const QStringList blanks(8, QStringLiteral("T95"));
    QTest::newRow("0") << 0 << true << " A8 CD D4 FF FF FF FF FF FF FF FF"
                       << "It0        " << QStringList{"T8", "T45", "T52"} + blanks;
    // Five characters are used here, so mid(2) drops two of the eight blanks and leaves the six
    // that fill 11 cells. Item 240 is the last one with a type.
    QTest::newRow("240") << 240 << true << " A8 CD D6 D8 D4 FF FF FF FF FF FF"
                         << "It240      " << QStringList{"T8", "T45", "T54", "T56", "T52"} + blanks.mid(2);
    QTest::newRow("241") << 241 << false << " A8 CD D6 D8 D5 FF FF FF FF FF FF"
                         << "It241      " << QStringList{"T8", "T45", "T54", "T56", "T53"} + blanks.mid(2);
    QTest::newRow("357") << 357 << false << " A8 CD D7 D9 DB FF FF FF FF FF FF"
                         << "It357      " << QStringList{"T8", "T45", "T55", "T57", "T59"} + blanks.mid(2);
}

void MainWindowEditTest::choosingAnItem() {
    QFETCH(int, item);
    QFETCH(bool, typed);
    QFETCH(QString, hex);
    QFETCH(QString, listText);
    QFETCH(QStringList, cells);
    choose(3); // type 3 on the slider before
    choose(item);
    QCOMPARE(f->window->CurItem(), item);
    QCOMPARE(f->window->PosX(), 0);
    QCOMPARE(cursorLeft(), 0);
    // The slider and its five labels are enabled and disabled together, according to whether the
    // item has a type.
    QCOMPARE(slider()->isEnabled(), typed);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f->window->findChild<QLabel *>(QStringLiteral("lblItemType_%1").arg(i))->isEnabled(), typed);
    // For an item without a type the slider is only disabled and keeps the 3 from the earlier
    // choice. With a type it moves: item 240 gives 240 % 5 = 0.
    QCOMPARE(slider()->value(), typed ? item % 5 : 3);
    QCOMPARE(f->hexa()->text(), hex);
    QCOMPARE(f->list()->itemText(item), listText);
    verifyCanvasShows(cells);
    if (!typed) QCOMPARE(f->window->table().ItemTypes[3], 3); // nothing stored for the item without type
}

void MainWindowEditTest::selectionHandlingRunsOncePerChoice() {
    // The handling repaints all 11 cells each time it runs.
    QSignalSpy painted(canvas(), &rq::render::NameCanvas::cellDrawn);
    // choose both sets the index and emits activated, so a window that reacted to each of them
    // would paint 22 cells here.
    choose(12);
    QCOMPARE(painted.count(), 11);
    painted.clear();
    choose(12); // the same entry again still counts as a choice
    QCOMPARE(painted.count(), 11);
    painted.clear();
    // A choice made with the keyboard on the closed list.
    QTest::keyClick(f->list(), Qt::Key_Down);
    QCOMPARE(f->window->CurItem(), 13);
    QCOMPARE(painted.count(), 11);
    painted.clear();
    // The answer must be in place before the action is triggered, since the file dialog is asked
    // for during the trigger.
    f->dialogs.fileAnswers = {path};
    f->action("mnuOpen")->trigger();
    // Opening a file goes through the same handling once and ends on item 0, even though item 13
    // was chosen before.
    QCOMPARE(painted.count(), 11);
    QCOMPARE(f->window->CurItem(), 0);
}

void MainWindowEditTest::sliderStoresTheTypeOfTheCurrentItem() {
    choose(10);
    QCOMPARE(slider()->value(), 0);
    slider()->setValue(4);
    QCOMPARE(f->window->table().ItemTypes[10], 4);
    // Choosing item 11 moves the slider from 4 to 1. That move must not be stored as a new type
    // for item 10, which the last choice below confirms.
    choose(11);
    QCOMPARE(slider()->value(), 1);
    QCOMPARE(f->window->table().ItemTypes[11], 1);
    choose(10);
    QCOMPARE(slider()->value(), 4);
}

// The start value differs from the expected one in each row, so a press that did nothing would
// fail. The pairs of rows lie on either side of a rounding point: 195 / 393 is 0.496 and gives 0,
// while 210 / 393 is 0.534 and gives 1.
void MainWindowEditTest::sliderPressJumpsToTheStepUnderThePointer_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    // y pixels * 15 twips / 393 twips a step, halves to even.
    QTest::newRow("top edge") << 4 << 0 << 0;
    // 112 px are 1680 twips, or 4.27 steps, which rounds to the last step, 4.
    QTest::newRow("bottom edge") << 0 << 112 << 4;
    QTest::newRow("13 px = 195 twips") << 2 << 13 << 0;
    QTest::newRow("14 px = 210 twips") << 2 << 14 << 1;
    QTest::newRow("39 px = 585 twips") << 0 << 39 << 1;
    QTest::newRow("40 px = 600 twips") << 0 << 40 << 2;
    QTest::newRow("65 px = 975 twips") << 4 << 65 << 2;
    QTest::newRow("66 px = 990 twips") << 0 << 66 << 3;
    QTest::newRow("91 px = 1365 twips") << 0 << 91 << 3;
    QTest::newRow("92 px = 1380 twips") << 0 << 92 << 4;
}

void MainWindowEditTest::sliderPressJumpsToTheStepUnderThePointer() {
    QFETCH(int, before);
    QFETCH(int, y);
    QFETCH(int, expected);
    choose(20);
    slider()->setValue(before);
    QTest::mousePress(slider(), Qt::LeftButton, {}, QPoint(12, y));
    QCOMPARE(slider()->value(), expected);
    QTest::qWait(700); // held past the slider's own auto-repeat delay
    QCOMPARE(slider()->value(), expected);
    // The value is checked again after the release, so that letting go of the button cannot move
    // the slider a second time.
    QTest::mouseRelease(slider(), Qt::LeftButton, {}, QPoint(12, y));
    QCOMPARE(slider()->value(), expected);
    QCOMPARE(f->window->table().ItemTypes[20], expected);
}

void MainWindowEditTest::cursorKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("expected");
    QTestEventList left, right, shiftRight, twoLeft;
    left.addKeyClick(Qt::Key_Left);
    right.addKeyClick(Qt::Key_Right);
    shiftRight.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
    // Ctrl+Left moves a single cell like plain Left, so the two presses lead from 4 to 2.
    twoLeft.addKeyClick(Qt::Key_Left, Qt::ControlModifier);
    twoLeft.addKeyClick(Qt::Key_Left);
    // At either end the cursor stays where it is and does not wrap round to the other side.
    QTest::newRow("left on cell 0") << 0 << left << 0;
    QTest::newRow("right on cell 10") << 10 << right << 10;
    QTest::newRow("right on cell 4") << 4 << right << 5;
    QTest::newRow("shift right") << 4 << shiftRight << 5;
    QTest::newRow("ctrl left, left") << 4 << twoLeft << 2;
}

void MainWindowEditTest::cursorKeys() {
    QFETCH(int, start);
    QFETCH(QTestEventList, keys);
    QFETCH(int, expected);
    const auto before = f->window->table();
    // These tests set the position and then call Refresh_PosX, so that the cursor box starts out
    // at the same cell as PosX.
    f->window->setPosX(start);
    f->window->Refresh_PosX();
    keys.simulate(canvas());
    QCOMPARE(f->window->PosX(), expected);
    QCOMPARE(cursorLeft(), 16 * expected);
    QCOMPARE(f->window->table(), before); // the arrows never write
}

void MainWindowEditTest::typingTwelveCharacters() {
    choose(2);
    // Typing overwrites cell by cell from 0, so nothing of the old name "It2" is left.
    QTest::keyClicks(canvas(), QStringLiteral("Excalibur 2X"));
    // The eleventh character, "2", went into cell 10, and the twelfth
    // overwrote it there.
    const rq::text::Name last = {164, 209, 188, 186, 197, 194, 187, 206, 203, 255, 183};
    QCOMPARE(name(2), last);
    // The cursor stops at the last cell, 10, and does not move past the name.
    QCOMPARE(f->window->PosX(), 10);
    QCOMPARE(f->list()->itemText(2), QStringLiteral("Excalibur X"));
    QCOMPARE(f->hexa()->text(), QStringLiteral(" A4 D1 BC BA C5 C2 BB CE CB FF B7"));
    verifyCanvasShows({"T4", "T49", "T28", "T26", "T37", "T34", "T27", "T46", "T43", "T95", "T23"});
}

void MainWindowEditTest::typedCharacters_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("code"); // -1: nothing written
    QTestEventList percent, apostrophe, parenthesis, backspace, colon, star;
    percent.addKeyClick('%', Qt::ShiftModifier);
    apostrophe.addKeyClick('\'');
    // The opening parenthesis is one of the keys with text that has no code here, so it must
    // neither write nor move the cursor.
    parenthesis.addKeyClick('(', Qt::ShiftModifier);
    // Backspace neither erases a cell nor steps back.
    backspace.addKeyClick(Qt::Key_Backspace);
    colon.addKeyClick(':', Qt::ShiftModifier);
    star.addKeyClick('*', Qt::ShiftModifier);
    QTest::newRow("percent") << percent << 237;
    QTest::newRow("apostrophe") << apostrophe << 231;
    QTest::newRow("opening parenthesis") << parenthesis << -1;
    QTest::newRow("backspace") << backspace << -1;
    QTest::newRow("colon") << colon << 227;
    QTest::newRow("asterisk") << star << 239;
}

void MainWindowEditTest::typedCharacters() {
    QFETCH(QTestEventList, keys);
    QFETCH(int, code);
    choose(30);
    // Item 30 is "It30", so cell 4 is its first blank. The codes expected in the rows all differ
    // from the blank's 255, which makes each write show.
    f->window->setPosX(4);
    f->window->Refresh_PosX();
    const auto before = name(30);
    keys.simulate(canvas());
    auto expected = before;
    if (code >= 0) expected[4] = static_cast<std::uint8_t>(code);
    QCOMPARE(name(30), expected);
    // The cursor moves on only when something was written.
    QCOMPARE(f->window->PosX(), code >= 0 ? 5 : 4);
}

void MainWindowEditTest::keyCombinationsNeverType_data() {
    QTest::addColumn<char>("key"); // its text, and the key QTest gives it
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("code");     // -1: nothing written
    QTest::addColumn<QString>("menu"); // the menu the keys open, if any
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // The one row that writes: Shift is part of typing a capital letter, while the combinations
    // with Alt, Ctrl or Meta below must leave the name alone.
    QTest::newRow("Shift+B types B") << 'B' << Qt::KeyboardModifiers(Qt::ShiftModifier) << 161 << "";
    QTest::newRow("Alt+F opens File") << 'f' << alt << -1 << "mnuFile";
    QTest::newRow("Alt+H opens Help") << 'h' << alt << -1 << "mnuHelp";
    QTest::newRow("Alt+B, no mnemonic") << 'b' << alt << -1 << "";
    QTest::newRow("Alt+Shift+B") << 'b' << (alt | Qt::ShiftModifier) << -1 << "";
    QTest::newRow("Ctrl+B") << 'b' << Qt::KeyboardModifiers(Qt::ControlModifier) << -1 << "";
    QTest::newRow("Meta+B") << 'b' << Qt::KeyboardModifiers(Qt::MetaModifier) << -1 << "";
    QTest::newRow("Alt+1") << '1' << alt << -1 << "";
}

void MainWindowEditTest::keyCombinationsNeverType() {
    QFETCH(char, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, code);
    QFETCH(QString, menu);
    f->window->activateWindow();
    // Menu mnemonics work only in the active window, so the test waits for activation before it
    // sends any keys.
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    canvas()->setFocus();
    QTRY_VERIFY(canvas()->hasFocus());
    choose(30);
    f->window->setPosX(4);
    f->window->Refresh_PosX();
    const auto before = name(30);
    QTest::keyClick(canvas(), key, modifiers);
    // The whole name is compared, so a letter that opened a menu and was typed as well would show
    // up.
    auto expected = before;
    if (code >= 0) expected[4] = static_cast<std::uint8_t>(code);
    QCOMPARE(name(30), expected);
    QCOMPARE(f->window->PosX(), code >= 0 ? 5 : 4);
    if (!menu.isEmpty()) {
        auto *opened = f->window->findChild<QMenu *>(menu);
        QTRY_VERIFY(opened->isVisible());
        // The expected menu is closed here so that the sweep below can demand that no menu is
        // open, which also catches a wrong one in the rows that expect none.
        opened->hide();
    }
    for (const QMenu *each : f->window->findChildren<QMenu *>())
        QVERIFY2(!each->isVisible(), qPrintable(each->objectName()));
}

// The cell is x / 16 rounded with halves to even: 24 / 16 = 1.5 gives 2, and 40 / 16 = 2.5 gives 2
// as well. At 175 the result would be 11, which is held at the last cell, 10.
void MainWindowEditTest::mousePressPicksTheNearestBoundary_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("cell");
    QTest::newRow("8") << 8 << 0;
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("24") << 24 << 2;
    QTest::newRow("40") << 40 << 2;
    QTest::newRow("41") << 41 << 3;
    QTest::newRow("152") << 152 << 10;
    QTest::newRow("175") << 175 << 10;
}

void MainWindowEditTest::mousePressPicksTheNearestBoundary() {
    QFETCH(int, x);
    QFETCH(int, cell);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        // Cell 5 is not expected in any row, so a press that was ignored cannot pass.
        f->window->setPosX(5);
        f->window->Refresh_PosX();
        // Positions in the drawing area, inside the one-pixel border.
        QTest::mousePress(canvas(), button, {}, QPoint(x + 1, 8));
        QTest::mouseRelease(canvas(), button, {}, QPoint(x + 1, 8));
        QCOMPARE(f->window->PosX(), cell);
        QCOMPARE(cursorLeft(), 16 * cell);
    }
    // The left and middle buttons only place the cursor. The symbol menu belongs to the right
    // button.
    QVERIFY(!f->window->symbolMenu()->isVisible());
}

void MainWindowEditTest::rightPressThenSymbolMenu() {
    choose(40);
    QTest::mousePress(canvas(), Qt::RightButton, {}, QPoint(24 + 1, 8));
    // The press has already moved the cursor when the menu appears, so the symbol goes to the cell
    // under the pointer: 24 / 16 = 1.5 rounds to 2.
    QCOMPARE(f->window->PosX(), 2);
    QTRY_VERIFY(f->window->symbolMenu()->isVisible());
    f->window->symbolMenu()->actions()[15]->trigger();
    // Triggering an action from code does not close the menu it belongs to, so the test hides it.
    f->window->symbolMenu()->hide();
    QCOMPARE(name(40)[2], 47);
    QCOMPARE(f->window->PosX(), 3);
    // The symbol replaced the "4" of "It40" in cell 2 and the "0" in cell 3 is untouched. Symbols
    // come from the second sheet, here its cell 15.
    verifyCanvasShows(QStringList{"T8", "T45", "S15", "T52"} + QStringList(7, QStringLiteral("T95")));
    QVERIFY(f->list()->itemText(40).contains(QStringLiteral("[Magia]")));
}

void MainWindowEditTest::symbolMenuByKeyboard_data() {
    QTest::addColumn<char>("typed");
    QTest::addColumn<int>("code");
    // The fixed items by their first character, the others by their mnemonic.
    QTest::newRow("H (HP)") << 'h' << 42;
    QTest::newRow("M (MP)") << 'm' << 43;
    QTest::newRow("P (HP-MP)") << 'p' << 44;
    QTest::newRow(": (HP-MP)") << ':' << 45;
    QTest::newRow("&Katana") << 'k' << 32;
}

void MainWindowEditTest::symbolMenuByKeyboard() {
    QFETCH(char, typed);
    QFETCH(int, code);
    choose(40);
    QTest::mousePress(canvas(), Qt::RightButton, {}, QPoint(24 + 1, 8));
    QTRY_VERIFY(f->window->symbolMenu()->isVisible());
    // The key goes to the menu and not to the canvas, so the menu picks the entry, closes itself
    // and lets the canvas write the code.
    QTest::keyClick(f->window->symbolMenu(), typed);
    QTRY_VERIFY(!f->window->symbolMenu()->isVisible());
    QCOMPARE(name(40)[2], code);
    QCOMPARE(f->window->PosX(), 3);
}

void MainWindowEditTest::writingTheSameCodeStillRefreshes() {
    choose(50);
    const auto before = name(50);
    // The spy is created after the choice, so the 11 cells drawn by it are not counted.
    QSignalSpy drawn(canvas(), &rq::render::NameCanvas::cellDrawn);
    // The false texts in the list and the hex label show whether the write renews them, since the
    // name itself stays the same.
    f->list()->setItemText(50, QStringLiteral("stale"));
    f->hexa()->setText(QStringLiteral("stale"));
    f->window->GraphWrite_Character(0xA8); // "I", the code cell 0 holds
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(name(50), before);
    QCOMPARE(f->list()->itemText(50), QStringLiteral("It50       "));
    QCOMPARE(f->hexa()->text(), QStringLiteral(" A8 CD D9 D4 FF FF FF FF FF FF FF"));
    // The cursor moves on as after any other write, even though the code did not change.
    QCOMPARE(f->window->PosX(), 1);
}

void MainWindowEditTest::aKeystrokeTouchesOnlyItsCell() {
    // A window that is not yet on screen gets no paint events, and the repaint record would stay
    // empty.
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    choose(60);
    f->window->setPosX(4);
    f->window->Refresh_PosX();
    // Paints still pending from choosing the item and moving the cursor are handled first.
    // Otherwise they would count towards the keystroke.
    QApplication::processEvents();
    canvas()->resetRepaintRecord();
    QSignalSpy reset(f->list()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(f->list()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(f->list()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy drawn(canvas(), &rq::render::NameCanvas::cellDrawn);

    QTest::keyClick(canvas(), 'k');
    QApplication::processEvents();
    QCOMPARE(drawn.count(), 1);
    // The signal's first argument is the left edge of the cell in pixels: cell 4 gives 4 * 16 =
    // 64.
    QCOMPARE(drawn[0][0].toInt(), 64);
    // The list entry has to be changed in place: rebuilding the list, or removing a row and
    // inserting it again, would show up in one of these counts.
    QCOMPARE(reset.count() + removed.count() + inserted.count(), 0);
    // Cell 4, and the cursor box leaving it for cell 5 (17 pixels wide).
    const QRegion allowed = QRegion(64, 0, 16, 16) | QRegion(64, 0, 17, 16) | QRegion(80, 0, 17, 16);
    // Without this check the next one would also pass if nothing had been painted at all.
    QVERIFY(!canvas()->repaintedRegion().isEmpty());
    QCOMPARE(canvas()->repaintedRegion().subtracted(allowed), QRegion());
}

void MainWindowEditTest::focusShowsAndHidesTheCursorBox() {
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    canvas()->setFocus();
    QTRY_VERIFY(cursorBox()->isVisible());
    f->window->setPosX(6);
    f->window->Refresh_PosX();
    f->list()->setFocus();
    QTRY_VERIFY(!cursorBox()->isVisible());
    // Losing the focus hides the box but keeps the cursor's cell, so editing resumes at cell 6,
    // where the box is back at 6 * 16 = 96.
    QCOMPARE(f->window->PosX(), 6);
    canvas()->setFocus();
    QTRY_VERIFY(cursorBox()->isVisible());
    QCOMPARE(cursorLeft(), 96);
}

void MainWindowEditTest::editingAnItemWithoutType() {
    choose(300);
    // This is a copy taken before typing, so the comparison below finds a change to the type of
    // any item, not only the chosen one.
    const auto types = f->window->table().ItemTypes;
    QTest::keyClicks(canvas(), QStringLiteral("Key"));
    QCOMPARE(name(300)[0], 170);
    QCOMPARE(name(300)[1], 190);
    QCOMPARE(name(300)[2], 210);
    QCOMPARE(f->window->table().ItemTypes, types);
    QVERIFY(!slider()->isEnabled());
}

void MainWindowEditTest::saveAfterEditsChangesExactlyTheEditedBytes() {
    choose(7);
    // The "Q" goes into cell 3, the first blank after "It7".
    f->window->setPosX(3);
    f->window->Refresh_PosX();
    QTest::keyClicks(canvas(), QStringLiteral("Q"));
    // Choosing an item puts the cursor back in cell 0, so the two letters land in the first two
    // cells of item 300.
    choose(300);
    QTest::keyClicks(canvas(), QStringLiteral("zz"));
    choose(9);
    slider()->setValue(0); // was 4

    // Saving asks a question, and the answer has to be ready before the action is triggered.
    f->dialogs.messageAnswers = {UserDialogs::Answer::Yes};
    f->action("mnuSave")->trigger();

    auto expected = image.bytes();
    // Names lie one after another at 11 bytes each, so item 7, cell 3 is byte 7 * 11 + 3 = 80 from
    // the start of the names.
    expected[rq::rom::kNamesOffset + 7 * 11 + 3] = 176;
    expected[rq::rom::kNamesOffset + 300 * 11 + 0] = 211;
    expected[rq::rom::kNamesOffset + 300 * 11 + 1] = 211;
    // The type is kept in the file as a two-byte value per item, so item 9 is found at 9 * 2 = 18
    // and 19. Both bytes are given for type 0.
    expected[rq::rom::kPointersOffset + 18] = 0xF5;
    expected[rq::rom::kPointersOffset + 19] = 0xB4;
    // The whole file is compared, so a change to any byte outside the five set above fails the
    // test.
    QCOMPARE(SyntheticImage::readFile(path.toStdString()), expected);
}

// As the class is declared in this source file, the moc output included after this line is what
// supplies its meta-object code.
QTEST_MAIN(MainWindowEditTest)
#include "main_window_edit_test.moc"
