// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The canvas as a widget: its design settings, what it shows and the events it reports.

#include "render/name_canvas.h"
#include "synthetic_sheets.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using rq::render::NameCanvas;
using namespace rq::render::testing;

// Drives a NameCanvas filled with synthetic glyph sheets and checks its fixed geometry, the pixels
// it shows and the signals it emits. Qt Test calls init() before and cleanup() after each test
// function and each data row, so each starts with a fresh canvas and no cursor or picture carries
// over. Rendering tests compare what the widget paints with its own image(), allowing for the
// one-pixel frame around the contents. Event tests attach a QSignalSpy first, then send input and
// read the recorded arguments. Slots ending in _data supply the rows that the slot of the same
// name fetches.
class TestNameCanvasWidget : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designSettings();
    void repaintsOnlyTheWrittenCell();
    void shownPixelSharp_data();
    void shownPixelSharp();
    void cursorBoxIsARedRing();
    void keyEvents_data();
    void keyEvents();
    void mousePress_data();
    void mousePress();
    void focusSignals();

private:
    std::unique_ptr<NameCanvas> m_canvas;
    // Read from the canvas's own palette in init(), so the blank-picture check holds under
    // whatever colours the desktop uses.
    QRgb m_background = 0;
};

void TestNameCanvasWidget::init() {
    m_canvas = std::make_unique<NameCanvas>();
    // Cells on the sheets are 8 pixels wide, so these are 768x8 and 128x8 images. Each pixel's
    // colour encodes its sheet, cell and position, which makes a glyph drawn from the wrong place
    // show up as a wrong colour.
    m_canvas->setSheets(syntheticSheet(SheetId::Text, 96), syntheticSheet(SheetId::Symbol, 16));
    m_background = m_canvas->palette().color(QPalette::Base).rgb();
}

void TestNameCanvasWidget::cleanup() { m_canvas.reset(); }

void TestNameCanvasWidget::designSettings() {
    QCOMPARE(m_canvas->objectName(), QStringLiteral("picName"));
    QCOMPARE(m_canvas->size(), QSize(178, 18));
    // The 178x18 widget loses one frame pixel on each side, which leaves 176x16: eleven cells of
    // 16 pixels.
    QCOMPARE(m_canvas->contentsRect(), QRect(1, 1, 176, 16));
    QCOMPARE(m_canvas->frameShape(), QFrame::Box);
    QCOMPARE(m_canvas->frameShadow(), QFrame::Plain);
    QCOMPARE(m_canvas->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(m_canvas->image().size(), QSize(176, 16));
    // An empty QRect contains no point, so this counts over the whole picture: a new canvas must
    // be entirely background.
    QCOMPARE(pixelsOutside(m_canvas->image(), QRect(), m_background), 0);

    const QWidget *box = m_canvas->cursorBox();
    QCOMPARE(box->objectName(), QStringLiteral("Selected"));
    QCOMPARE(box->parentWidget(), m_canvas.get());
    // At position 0 the box starts at the contents' corner and is 17 pixels wide, one more than a
    // cell, so it reaches into the neighbouring column.
    QCOMPARE(box->geometry(), QRect(1, 1, 17, 17));
    QVERIFY(box->isHidden());
    QVERIFY(box->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(m_canvas->PosX(), 0);
}

void TestNameCanvasWidget::repaintsOnlyTheWrittenCell() {
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    // The first paint has to be over before the record is reset; otherwise the full repaint on
    // showing would be added to the region checked below.
    QTRY_VERIFY(m_canvas->repaintCount() > 0);
    m_canvas->resetRepaintRecord();
    m_canvas->GraphWrite(m_canvas->imgText(), 64, 3);
    QTRY_VERIFY(m_canvas->repaintCount() > 0);
    // Column 64 is the start of cell 4 (64 / 16). The region is in picture coordinates, without
    // the frame's offset of one.
    QCOMPARE(m_canvas->repaintedRegion(), QRegion(64, 0, 16, 16));
}

void TestNameCanvasWidget::shownPixelSharp_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

// Renders the widget at several device pixel ratios and requires each device pixel inside the
// frame to equal the picture pixel it enlarges, so any smoothing or shift fails. The cursor box
// stays hidden here, as it would cover part of the picture.
void TestNameCanvasWidget::shownPixelSharp() {
    QFETCH(qreal, ratio);
    // codes() returns a view into the byte array without owning it. The temporary lives until this
    // call ends, so keeping the span in a variable for later use would leave it dangling.
    m_canvas->Paint_Text(codes(bytes({0xA0, 0x2F, 0xD9})), 4);
    const int scale = static_cast<int>(ratio);
    QImage shown(m_canvas->size() * scale, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    m_canvas->render(&shown);
    const QImage &picture = m_canvas->image();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = scale; x < shown.width() - scale; ++x) {
            // Undoes the scale and then the frame. At 2x, x runs from 2 to 353, giving px = 2 / 2
            // - 1 = 0 up to 353 / 2 - 1 = 175.
            const int px = x / scale - 1;
            const int py = y / scale - 1;
            // Skips the frame's top and bottom rows, which have no counterpart in the picture.
            if (py < 0 || py >= 16) continue;
            if (shown.pixel(x, y) != picture.pixel(px, py))
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestNameCanvasWidget::cursorBoxIsARedRing() {
    m_canvas->Paint_Text(codes(bytes({0xA0, 0xA1, 0xA2})), 0);
    // The position is set first and Refresh_PosX() called after it, before the box's place is read
    // below.
    m_canvas->setPosX(1);
    m_canvas->Refresh_PosX();
    m_canvas->setCursorVisible(true);
    const QImage shown = m_canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint box = m_canvas->cursorBox()->pos();
    const QRgb red = qRgb(255, 0, 0);
    // Rows 0 and 1 and columns 0 and 1 must be red along all 17 pixels: the ring is two pixels
    // thick.
    for (int i = 0; i < 17; ++i) {
        QCOMPARE(shown.pixel(box + QPoint(i, 0)), red);
        QCOMPARE(shown.pixel(box + QPoint(i, 1)), red);
        QCOMPARE(shown.pixel(box + QPoint(0, i)), red);
        QCOMPARE(shown.pixel(box + QPoint(1, i)), red);
    }
    QCOMPARE(shown.pixel(box + QPoint(16, 8)), red);
    QCOMPARE(shown.pixel(box + QPoint(15, 8)), red);
    // Inside the ring the glyph of cell 1 shows through.
    const QPoint origin = m_canvas->contentsRect().topLeft();
    // The points are box coordinates, while the picture starts at the contents' corner. With the
    // box at (17, 1), the point (2, 2) is widget pixel (19, 3) and picture pixel (18, 2).
    for (const QPoint inside : {QPoint(2, 2), QPoint(14, 14), QPoint(8, 3)})
        QCOMPARE(shown.pixel(box + inside), m_canvas->image().pixel(box + inside - origin));
}

void TestNameCanvasWidget::keyEvents_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers meta = Qt::MetaModifier;
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier; // as Windows reports it
    // The typed column is true only where the text is a single printable character and the
    // modifiers are none, Shift, the keypad flag, or Ctrl and Alt together with or without Shift.
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << true;
    QTest::newRow("capital") << int(Qt::Key_A) << shift << "A" << true;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << true;
    QTest::newRow("accented") << int(Qt::Key_Eacute) << none << QStringLiteral("\u00e9") << true;
    QTest::newRow("keypad digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "7"
                                  << true;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << none << "" << false;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << shift << "" << false;
    // Exactly one character counts as typing; a longer text is not split up.
    QTest::newRow("two characters") << int(Qt::Key_unknown) << none << "ab" << false;
    // Combinations are commands: the menus' mnemonics and shortcuts.
    QTest::newRow("Alt+B") << int(Qt::Key_B) << alt << "b" << false;
    QTest::newRow("Alt+Shift+B") << int(Qt::Key_B) << (alt | shift) << "B" << false;
    QTest::newRow("Alt+n with tilde") << int(Qt::Key_Ntilde) << alt << QStringLiteral("\u00f1") << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "a" << false;
    // A Ctrl combination can carry either the letter or its control code as text; neither may be
    // taken as typing.
    QTest::newRow("Ctrl+A as a control code") << int(Qt::Key_A) << ctrl << "\x01" << false;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << "Z" << false;
    QTest::newRow("Meta+A") << int(Qt::Key_A) << meta << "a" << false;
    QTest::newRow("Meta+Alt+A") << int(Qt::Key_A) << (meta | alt) << "a" << false;
    // Meta turns even the AltGr pair back into a command.
    QTest::newRow("Ctrl+Alt+Meta+A") << int(Qt::Key_A) << (altGr | meta) << "a" << false;
    QTest::newRow("Ctrl+Alt+B, no text") << int(Qt::Key_B) << altGr << "" << false;
    // Ctrl+Alt alone does not prove AltGr: the text must also be printable, and U+0002 is not.
    QTest::newRow("Ctrl+Alt+B, a control code") << int(Qt::Key_B) << altGr << "\x02" << false;
    // AltGr: the layout's character is typed.
    QTest::newRow("AltGr+3 gives #") << int(Qt::Key_NumberSign) << altGr << "#" << true;
    QTest::newRow("AltGr+Shift gives a character") << int(Qt::Key_At) << (altGr | shift) << "@" << true;
}

void TestNameCanvasWidget::keyEvents() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QSignalSpy down(m_canvas.get(), &NameCanvas::keyDown);
    QSignalSpy character(m_canvas.get(), &NameCanvas::characterTyped);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent() delivers before it returns, so the spies can be read at once and the canvas need
    // not be shown.
    QApplication::sendEvent(m_canvas.get(), &press);
    // keyDown reports each press, typed or not; characterTyped comes on top of it.
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), key);
    QCOMPARE(character.count(), typed ? 1 : 0);
    // Guarded because rows that are not typed may have an empty text, which has no front(), and no
    // recorded signal to read.
    if (typed) QCOMPARE(character.at(0).at(0).value<char32_t>(), text.toUcs4().front());
    // A QKeyEvent starts out accepted, so the canvas must leave it ignored, which lets the press
    // travel on to a parent widget.
    QVERIFY(!press.isAccepted());
}

void TestNameCanvasWidget::mousePress_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("left in cell 0") << Qt::LeftButton << QPoint(1, 1);
    // 88 is 5 * 16 + 8, the middle of cell 5; the added 1 is the frame.
    QTest::newRow("right in cell 5") << Qt::RightButton << QPoint(1 + 88, 1 + 7);
    QTest::newRow("left on the cursor box") << Qt::LeftButton << QPoint(1 + 9, 1 + 9);
}

void TestNameCanvasWidget::mousePress() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, at);
    // Puts the box over cell 0, so the row at (10, 10) presses inside its geometry and the canvas
    // must still report it.
    m_canvas->setCursorVisible(true);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QSignalSpy spy(m_canvas.get(), &NameCanvas::pressed);
    QTest::mousePress(m_canvas.get(), button, Qt::NoModifier, at);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Qt::MouseButton>(), button);
    // The signal gives the position within the contents: a press at (89, 8) arrives as (88, 7).
    QCOMPARE(spy.at(0).at(1).toPointF(), QPointF(at - QPoint(1, 1)));
}

void TestNameCanvasWidget::focusSignals() {
    QWidget window;
    // Focus has to move between two widgets of one active window, so this test uses its own
    // canvas; the window owns both children and deletes them.
    auto *canvas = new NameCanvas(&window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->move(0, 40);
    // Listening starts before the window is shown, so focus gained on activation would be counted
    // too; the total after setFocus() must still be one.
    QSignalSpy spy(canvas, &NameCanvas::focusChanged);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    canvas->setFocus();
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    other->setFocus();
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// Creates the QApplication that widgets need and runs the private slots. The .moc include has to
// follow the class, because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestNameCanvasWidget)
#include "name_canvas_widget_test.moc"
