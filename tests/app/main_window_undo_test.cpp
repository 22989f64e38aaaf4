// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Undo and redo, the File keys and the symbol menu from the keyboard, all
// with real key events on the real window.
#include "window_fixture.h"

#include "render/name_canvas.h"
#include "rom/item_types.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

#include <map>

using rq::testing::SyntheticImage;
using Answer = UserDialogs::Answer;

namespace {

// Seeded noise for the names; item i has type i % 5, so each row knows
// which slider moves change a type.
SyntheticImage typedImage() {
    SyntheticImage image({.seed = 11});
    for (std::size_t i = 0; i < 241; ++i)
        image.setType(i, static_cast<std::uint8_t>(i % 5));
    return image;
}

const QKeySequence kRedoShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
const QKeySequence kRedoY(Qt::CTRL | Qt::Key_Y);

} // namespace

class MainWindowUndoTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;
    SyntheticImage image = typedImage();
    QString path;
    // The canvas as the list's selection first painted each item.
    std::map<int, QImage> shownAtChoice;

    rq::render::NameCanvas *canvas() const { return f->window->canvas(); }
    QSlider *slider() const { return f->window->findChild<QSlider *>(QStringLiteral("sldItemType")); }
    QUndoStack *undo() const { return f->window->undoStack(); }
    // A key on the canvas, with the text X11 gives it: Ctrl and a letter
    // type a control character, which has no game code.
    void keys(const QKeySequence &sequence) {
        const QKeyCombination combination = sequence[0];
        const Qt::Key key = combination.key();
        QString text;
        if (combination.keyboardModifiers() & Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
            text = QChar(key - Qt::Key_A + 1);
        QTest::sendKeyEvent(QTest::Click, canvas(), key, text, combination.keyboardModifiers());
    }
    void choose(int item) {
        f->list()->setCurrentIndex(item);
        emit f->list()->activated(item);
        shownAtChoice.try_emplace(item, canvas()->image());
    }
    void run(const QString &script);
    void verifyShows(int item);

private slots:
    void init();
    void cleanup() {
        f.reset();
        shownAtChoice.clear();
    }

    void undoPutsBackAndRedoDoesAgain_data();
    void undoPutsBackAndRedoDoesAgain();
    void undoAfterSaveThenSaveAgain();
    void openEmptiesTheStack_data();
    void openEmptiesTheStack();
    void fileKeys();
    void symbolMenuFromTheKeyboard_data();
    void symbolMenuFromTheKeyboard();
};

void MainWindowUndoTest::init() {
    f = std::make_unique<WindowFixture>();
    path = f->image("named.smc", image);
    f->dialogs.fileAnswers = {path};
    QVERIFY(f->start());
    shownAtChoice.try_emplace(0, canvas()->image());
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    canvas()->setFocus();
}

// Steps parted by ";": "choose N", "cell N" (a left press on cell N), "right N"
// (a right press, opening the symbol menu), "symbol N" (its item N), "type
// TEXT", "same" (writes the code the cursor's cell holds), "slider N".
void MainWindowUndoTest::run(const QString &script) {
    for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
        const QString verb = step.trimmed().section(u' ', 0, 0);
        const QString argument = step.trimmed().section(u' ', 1);
        const int n = argument.toInt();
        const QPoint cellMiddle(rq::text::kCellPixels * n + 2, 8);
        if (verb == u"choose") {
            choose(n);
        } else if (verb == u"cell") {
            QTest::mouseClick(canvas(), Qt::LeftButton, {}, cellMiddle);
        } else if (verb == u"right") {
            QTest::mousePress(canvas(), Qt::RightButton, {}, cellMiddle);
            QTRY_VERIFY(f->window->symbolMenu()->isVisible());
        } else if (verb == u"symbol") {
            f->window->symbolMenu()->actions()[n]->trigger();
            f->window->symbolMenu()->hide();
        } else if (verb == u"type") {
            QTest::keyClicks(canvas(), argument);
        } else if (verb == u"same") {
            const auto &name = f->window->table().ItemNames[static_cast<std::size_t>(f->window->CurItem())];
            f->window->GraphWrite_Character(name[static_cast<std::size_t>(f->window->PosX())]);
        } else if (verb == u"slider") {
            slider()->setValue(n);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Everything the window shows of the current item follows the table.
void MainWindowUndoTest::verifyShows(int item) {
    QCOMPARE(f->window->CurItem(), item);
    QCOMPARE(f->list()->currentIndex(), item);
    const auto &name = f->window->table().ItemNames[static_cast<std::size_t>(item)];
    QCOMPARE(f->list()->itemText(item), QString::fromStdString(rq::text::en_texto(name)));
    // The hexadecimal view, read back: " XX" per code, capital digits.
    const QString hex = f->hexa()->text();
    QCOMPARE(hex.size(), 33);
    for (std::size_t k = 0; k < name.size(); ++k) {
        const QString pair = hex.mid(3 * static_cast<qsizetype>(k), 3);
        bool ok = false;
        QCOMPARE(pair.front(), u' ');
        QCOMPARE(pair.toUpper(), pair);
        QCOMPARE(pair.mid(1).toInt(&ok, 16), int(name[k]));
        QVERIFY(ok);
    }
    if (static_cast<std::size_t>(item) < rq::rom::kTypedItemCount)
        QCOMPARE(slider()->value(), int(f->window->table().ItemTypes[static_cast<std::size_t>(item)]));
}

void MainWindowUndoTest::undoPutsBackAndRedoDoesAgain_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("item"); // selected after the last undo
    QTest::addColumn<int>("cell"); // the cursor then
    QTest::addColumn<QKeySequence>("redoKey");

    QTest::newRow("a typed run") << "choose 3; cell 2; type Hero" << 4 << 3 << 2 << kRedoShiftZ;
    QTest::newRow("a typed run, redone with Ctrl+Y")
        << "choose 3; cell 2; type Hero" << 4 << 3 << 2 << kRedoY;
    QTest::newRow("a run past cell 10") << "choose 5; cell 9; type abcd" << 4 << 5 << 9 << kRedoShiftZ;
    QTest::newRow("a symbol from the menu") << "choose 40; right 5; symbol 15" << 1 << 40 << 5 << kRedoShiftZ;
    QTest::newRow("a type change") << "choose 9; cell 6; slider 0" << 1 << 9 << 6 << kRedoShiftZ;
    QTest::newRow("across an item change")
        << "choose 3; cell 4; type ab; choose 200" << 2 << 3 << 4 << kRedoY;
    QTest::newRow("a type, across an item change")
        << "choose 9; slider 2; choose 300" << 1 << 9 << 0 << kRedoY;
    QTest::newRow("a name without type") << "choose 300; cell 1; type Q" << 1 << 300 << 1 << kRedoShiftZ;
    QTest::newRow("the codes already there")
        << "choose 3; same; same; same; choose 4" << 0 << 4 << 0 << kRedoY;
    QTest::newRow("types and cells mixed")
        << "choose 7; type x; slider 1; choose 8; cell 3; type y; slider 0" << 4 << 7 << 0 << kRedoShiftZ;
}

void MainWindowUndoTest::undoPutsBackAndRedoDoesAgain() {
    QFETCH(QString, script);
    QFETCH(int, steps);
    QFETCH(int, item);
    QFETCH(int, cell);
    QFETCH(QKeySequence, redoKey);

    const rq::rom::ItemTable before = f->window->table();
    run(script);
    const rq::rom::ItemTable after = f->window->table();
    const int lastItem = f->window->CurItem();
    QCOMPARE(undo()->count(), steps);

    for (int i = 0; i < steps; ++i)
        keys(QKeySequence::Undo);
    QCOMPARE(f->window->table().ItemNames, before.ItemNames);
    QCOMPARE(f->window->table().ItemTypes, before.ItemTypes);
    verifyShows(item);
    QCOMPARE(f->window->PosX(), cell);
    QCOMPARE(canvas()->image(), shownAtChoice.at(item));
    QVERIFY(!undo()->canUndo());

    for (int i = 0; i < steps; ++i)
        keys(redoKey);
    QCOMPARE(f->window->table().ItemNames, after.ItemNames);
    QCOMPARE(f->window->table().ItemTypes, after.ItemTypes);
    if (steps > 0) {
        // Each step's own item: the last one leaves the last edited item shown.
        QVERIFY(!undo()->canRedo());
        verifyShows(f->window->CurItem());
    }
    // Back on the item the script ended on, it paints as edited.
    choose(lastItem);
    verifyShows(lastItem);
}

void MainWindowUndoTest::undoAfterSaveThenSaveAgain() {
    run(QStringLiteral("choose 12; cell 1; type Zz; slider 4"));
    f->dialogs.messageAnswers = {Answer::Yes};
    keys(QKeySequence::Save);
    auto edited = image.bytes();
    edited[rq::rom::kNamesOffset + 12 * 11 + 1] = 185;
    edited[rq::rom::kNamesOffset + 12 * 11 + 2] = 211;
    edited[rq::rom::kPointersOffset + 24] = 0x13; // type 4: word B513
    edited[rq::rom::kPointersOffset + 25] = 0xB5;
    QCOMPARE(SyntheticImage::readFile(path.toStdString()), edited);
    QCOMPARE(undo()->count(), 3); // Save keeps the steps

    for (int i = 0; i < 3; ++i)
        keys(QKeySequence::Undo);
    f->dialogs.messageAnswers = {Answer::Yes};
    keys(QKeySequence::Save);
    QCOMPARE(SyntheticImage::readFile(path.toStdString()), image.bytes());
    QCOMPARE(f->dialogs.messages.size(), 2u); // the two confirmations, nothing else
}

void MainWindowUndoTest::openEmptiesTheStack_data() {
    QTest::addColumn<QString>("answer"); // "other", "cancel" or "missing"
    QTest::addColumn<int>("stepsLeft");
    QTest::newRow("another image") << "other" << 0;
    QTest::newRow("the dialog cancelled") << "cancel" << 2;
    QTest::newRow("an unreadable choice") << "missing" << 2;
}

void MainWindowUndoTest::openEmptiesTheStack() {
    QFETCH(QString, answer);
    QFETCH(int, stepsLeft);
    run(QStringLiteral("choose 2; type ab"));
    if (answer == u"other")
        f->dialogs.fileAnswers = {f->image("other.smc")};
    else if (answer == u"cancel")
        f->dialogs.fileAnswers = {std::nullopt};
    else
        f->dialogs.fileAnswers = {QString::fromStdString(f->dir.file("missing.smc").string())};
    keys(QKeySequence::Open);
    QCOMPARE(f->dialogs.fileRequests.size(), 2u);
    QCOMPARE(undo()->count(), stepsLeft);
    // Ctrl+Z with nothing left to undo changes nothing.
    const rq::rom::ItemTable table = f->window->table();
    for (int i = 0; i < stepsLeft + 1; ++i)
        keys(QKeySequence::Undo);
    if (stepsLeft == 0) QCOMPARE(f->window->table().ItemNames, table.ItemNames);
}

void MainWindowUndoTest::fileKeys() {
    QCOMPARE(f->action("mnuOpen")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(f->action("mnuSave")->shortcut(), QKeySequence(QKeySequence::Save));
    QVERIFY(f->action("mnuExit")->shortcuts().isEmpty());
    // Save still asks; No writes nothing.
    run(QStringLiteral("type Q"));
    f->dialogs.messageAnswers = {Answer::No};
    keys(QKeySequence::Save);
    QCOMPARE(f->dialogs.messages.size(), 1u);
    QCOMPARE(f->dialogs.messages[0].title, QStringLiteral("Confirmación"));
    QCOMPARE(SyntheticImage::readFile(path.toStdString()), image.bytes());
}

void MainWindowUndoTest::symbolMenuFromTheKeyboard_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("moves");    // Down presses in the menu before Return
    QTest::addColumn<bool>("lowDown"); // the window at the screen's bottom
    QTest::newRow("cell 0, Menu key") << 0 << QKeySequence(Qt::Key_Menu) << 1 << false;
    QTest::newRow("cell 0, Shift+F10") << 0 << QKeySequence(Qt::SHIFT | Qt::Key_F10) << 3 << false;
    QTest::newRow("cell 10, Menu key") << 10 << QKeySequence(Qt::Key_Menu) << 16 << false;
    QTest::newRow("cell 10, Shift+F10") << 10 << QKeySequence(Qt::SHIFT | Qt::Key_F10) << 11 << false;
    QTest::newRow("cell 10, no room below") << 10 << QKeySequence(Qt::Key_Menu) << 2 << true;
}

void MainWindowUndoTest::symbolMenuFromTheKeyboard() {
    QFETCH(int, cell);
    QFETCH(QKeySequence, key);
    QFETCH(int, moves);
    QFETCH(bool, lowDown);
    const QRect screen = f->window->screen()->availableGeometry();
    f->window->move(40, lowDown ? screen.bottom() - f->window->frameGeometry().height() : 40);
    choose(20);
    for (int i = 0; i < cell; ++i)
        QTest::keyClick(canvas(), Qt::Key_Right);
    QCOMPARE(f->window->PosX(), cell);

    keys(key);
    QMenu *menu = f->window->symbolMenu();
    QTRY_VERIFY(menu->isVisible());
    // Just below the cursor's cell, its left edge on the cell's; or just
    // above it.
    const QPoint cellTopLeft =
        canvas()->mapToGlobal(canvas()->contentsRect().topLeft() + QPoint(16 * cell, 0));
    QCOMPARE(menu->pos(), lowDown ? cellTopLeft - QPoint(0, menu->height()) : cellTopLeft + QPoint(0, 16));
    for (int i = 0; i < moves; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());

    // Item moves - 1 writes code 32 + moves - 1 at the cursor, which moves on.
    QCOMPARE(int(f->window->table().ItemNames[20][static_cast<std::size_t>(cell)]), 32 + moves - 1);
    QCOMPARE(f->window->PosX(), std::min(cell + 1, 10));
    QCOMPARE(undo()->count(), 1);
}

QTEST_MAIN(MainWindowUndoTest)
#include "main_window_undo_test.moc"
