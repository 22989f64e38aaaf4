// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The canvas on synthetic sheets whose every pixel has a colour of its own, so
// that each canvas pixel tells which sheet, cell and pixel it came from.

#include "render/name_canvas.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <initializer_list>
#include <memory>

using rq::render::NameCanvas;

namespace {

// Draws on a canvas from sheets whose colours encode their origin, then decodes the result, and
// also tests the widget around that picture: its settings, repaints, cursor box and signals. The
// helpers here make the sheets and judge the pixels. init gives each data row a new canvas and
// notes its background colour, which the checks for stray drawing depend on. Paint_Text takes a
// byte view and the place as a decimal string in these tests.
enum class SheetId { Text, Symbol };

// Red holds the sheet and cell, green the pixel within the cell, and blue is constant. Symbol cell
// 4 at (3, 2) gives red 128 + 4 = 132 and green 3 * 16 + 2 = 50. Marks stay distinct while cells
// are below 128 and u and v below 8.
[[nodiscard]] QRgb markOf(SheetId sheet, int cell, int u, int v) {
    return qRgb((sheet == SheetId::Symbol ? 128 : 0) + cell, u * 16 + v, 0x5A);
}

[[nodiscard]] QImage syntheticSheet(SheetId sheet, int cells) {
    // The cells lie side by side in one row, 8 pixels each. An opaque 32-bit format keeps every
    // mark exactly, with no palette or alpha to alter it.
    QImage image(cells * 8, 8, QImage::Format_RGB32);
    for (int k = 0; k < cells; ++k) {
        for (int v = 0; v < 8; ++v) {
            for (int u = 0; u < 8; ++u)
                image.setPixel(8 * k + u, v, markOf(sheet, k, u, v));
        }
    }
    return image;
}

// The whole 16x16 block at column x shows sheet cell `cell` doubled.
[[nodiscard]] bool showsCell(const QImage &canvas, int x, SheetId sheet, int cell) {
    for (int y = 0; y < 16; ++y) {
        for (int dx = 0; dx < 16; ++dx) {
            // Halving undoes the doubling: canvas columns 4 and 5 both come from source column 2.
            // The caller keeps x at 160 or less, so that x + 15 stays on the 176-pixel canvas.
            if (canvas.pixel(x + dx, y) != markOf(sheet, cell, dx / 2, y / 2))
                return false;
        }
    }
    return true;
}

// Counts the pixels outside the drawn rectangle that are not background. An empty rectangle
// contains none, so then the whole canvas is examined.
[[nodiscard]] int pixelsOutside(const QImage &canvas, QRect drawn, QRgb background) {
    int changed = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            changed += !drawn.contains(x, y) && canvas.pixel(x, y) != background;
    }
    return changed;
}

[[nodiscard]] QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray out;
    // Codes from 0x80 up become negative where char is signed, so a reader has to convert back to
    // an unsigned byte before comparing.
    for (const int code : codes)
        out.append(static_cast<char>(code));
    return out;
}

} // namespace

// Lets SheetId travel as a test data column. The macro has to stand at global scope and before the
// first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(SheetId)

class TestNameCanvas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designSettings();
    void graphWriteDoublesEachPixel_data();
    void graphWriteDoublesEachPixel();
    void graphWriteReplacesWithoutBlending();
    void codeSelectsSheetAndCell_data();
    void codeSelectsSheetAndCell();
    void paintTextRuns_data();
    void paintTextRuns();
    void refreshPosX_data();
    void refreshPosX();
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
    // What an untouched canvas pixel should read as; init sets it for every row.
    QRgb m_background = 0;
};

// Called by Qt Test before every row, so nothing drawn by an earlier row can be mistaken for a
// stray pixel.
void TestNameCanvas::init() {
    m_canvas = std::make_unique<NameCanvas>();
    m_canvas->setSheets(syntheticSheet(SheetId::Text, 96), syntheticSheet(SheetId::Symbol, 16));
    m_background = m_canvas->palette().color(QPalette::Base).rgb();
}

void TestNameCanvas::cleanup() {
    m_canvas.reset();
}

void TestNameCanvas::designSettings() {
    QCOMPARE(m_canvas->objectName(), QStringLiteral("picName"));
    QCOMPARE(m_canvas->size(), QSize(178, 18));
    // The frame takes one pixel on each side of the 176x16 picture, which makes up the 178x18
    // above.
    QCOMPARE(m_canvas->contentsRect(), QRect(1, 1, 176, 16));
    QCOMPARE(m_canvas->frameShape(), QFrame::Box);
    QCOMPARE(m_canvas->frameShadow(), QFrame::Plain);
    QCOMPARE(m_canvas->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(m_canvas->image().size(), QSize(176, 16));
    QCOMPARE(pixelsOutside(m_canvas->image(), QRect(), m_background), 0);

    const QWidget *box = m_canvas->cursorBox();
    QCOMPARE(box->objectName(), QStringLiteral("Selected"));
    QCOMPARE(box->parentWidget(), m_canvas.get());
    // The box starts on cell 0 at the contents corner. At 17 pixels it is one wider and taller
    // than a cell.
    QCOMPARE(box->geometry(), QRect(1, 1, 17, 17));
    QVERIFY(box->isHidden());
    // Mouse events pass through the box to the canvas below it.
    QVERIFY(box->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(m_canvas->PosX(), 0);
}

void TestNameCanvas::graphWriteDoublesEachPixel_data() {
    QTest::addColumn<SheetId>("sheet");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("pos");
    QTest::newRow("text 0 at cell 0") << SheetId::Text << 0 << 0;
    // pos is in pixels. Cell 10 starts at 160 and is the last one that fits, ending at column 175.
    QTest::newRow("text 95 at cell 10") << SheetId::Text << 95 << 160;
    QTest::newRow("text 52 at cell 3") << SheetId::Text << 52 << 48;
    QTest::newRow("symbol 0 at cell 7") << SheetId::Symbol << 0 << 112;
    QTest::newRow("symbol 15 at cell 5") << SheetId::Symbol << 15 << 80;
    // Column 21 checks that the position is used as given, not rounded to a multiple of 16.
    QTest::newRow("between cells") << SheetId::Text << 40 << 21;
}

void TestNameCanvas::graphWriteDoublesEachPixel() {
    QFETCH(SheetId, sheet);
    QFETCH(int, cell);
    QFETCH(int, pos);
    m_canvas->GraphWrite(sheet == SheetId::Text ? m_canvas->imgText() : m_canvas->imgSymb(), pos, cell);
    const QImage &canvas = m_canvas->image();
    // Each source pixel (u, v) must appear four times, at the offsets a and b. For pos 112, source
    // (7, 7) is expected at columns 126 and 127 of rows 14 and 15.
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            for (int b = 0; b < 2; ++b) {
                for (int a = 0; a < 2; ++a)
                    QCOMPARE(canvas.pixel(pos + 2 * u + a, 2 * v + b), markOf(sheet, cell, u, v));
            }
        }
    }
    // The loops above prove the block is right; this proves that nothing beside it was touched.
    QCOMPARE(pixelsOutside(canvas, QRect(pos, 0, 16, 16), m_background), 0);
}

void TestNameCanvas::graphWriteReplacesWithoutBlending() {
    // Two cells wide, because the second write asks for cell 1. The fill has zero alpha but a
    // visible colour, so it tells copying from blending.
    QImage clear(16, 8, QImage::Format_ARGB32);
    clear.fill(qRgba(10, 200, 30, 0));
    // Puts a glyph under the transparent cell first. Blending would let it show through.
    m_canvas->GraphWrite(m_canvas->imgText(), 16, 0);
    m_canvas->GraphWrite(clear, 16, 1);
    QCOMPARE(m_canvas->image().pixel(16, 0), qRgb(10, 200, 30));
    QCOMPARE(m_canvas->image().pixel(31, 15), qRgb(10, 200, 30));
}

void TestNameCanvas::codeSelectsSheetAndCell_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<SheetId>("sheet");
    QTest::addColumn<int>("cell");
    // Covers every byte value. Codes 32 to 47 take the symbol cell code - 32, those from 160 up
    // the text cell code - 160, and the others text cell 95. So 47 gives symbol 15, 48 gives text
    // 95 and 160 gives text 0.
    for (int code = 0; code < 256; ++code) {
        if (code >= 32 && code <= 47)
            QTest::addRow("%d", code) << code << SheetId::Symbol << code - 32;
        else if (code >= 160)
            QTest::addRow("%d", code) << code << SheetId::Text << code - 160;
        else
            QTest::addRow("%d", code) << code << SheetId::Text << 95;
    }
}

void TestNameCanvas::codeSelectsSheetAndCell() {
    QFETCH(int, code);
    QFETCH(SheetId, sheet);
    QFETCH(int, cell);
    const char byte = static_cast<char>(code);
    // The view has an explicit length of one, so code 0 is passed as a real byte and not taken for
    // the end of a string.
    m_canvas->Paint_Text(QByteArrayView(&byte, 1), QStringLiteral("2"));
    QVERIFY(showsCell(m_canvas->image(), 32, sheet, cell));
}

void TestNameCanvas::paintTextRuns_data() {
    QTest::addColumn<QByteArray>("cadena");
    QTest::addColumn<QString>("posicion");
    QTest::addColumn<int>("posXBefore");
    QTest::addColumn<int>("posXAfter");

    QTest::newRow("one code at 3") << bytes({0xA0}) << "3" << 3 << 4;
    // Eleven codes fill the whole canvas. The cursor would land on 11 and is held at 10, the last
    // cell.
    QTest::newRow("whole name from 0") << bytes({0xA0, 0xBB, 0xBC, 0xFF, 0xD5, 0x24, 0x2F, 0x00, 0x30, 0x9F, 0xEF})
                                       << "0" << 0 << 10;
    QTest::newRow("empty run") << QByteArray() << "5" << 7 << 7;
    QTest::newRow("last cell keeps the cursor") << bytes({0xC3}) << "10" << 10 << 10;
    // Place and cursor differ on purpose: the glyphs go to cells 2 and 3, while the cursor moves
    // on from 8 by two codes to 10.
    QTest::newRow("place from Posicion, not PosX") << bytes({0xA1, 0xA2}) << "2" << 8 << 10;
}

void TestNameCanvas::paintTextRuns() {
    QFETCH(QByteArray, cadena);
    QFETCH(QString, posicion);
    QFETCH(int, posXBefore);
    QFETCH(int, posXAfter);
    m_canvas->setPosX(posXBefore);
    // Brings the box to the starting cell, so that the empty run, which should leave the cursor
    // alone, has a settled box to compare at the end.
    m_canvas->Refresh_PosX();
    m_canvas->Paint_Text(cadena, posicion);

    const int first = posicion.toInt();
    const QImage &canvas = m_canvas->image();
    for (int i = 0; i < cadena.size(); ++i) {
        // Without the unsigned conversion, codes from 160 up would be negative where char is
        // signed and would all be expected as cell 95.
        const auto code = static_cast<quint8>(cadena[i]);
        const bool symbol = code >= 32 && code <= 47;
        const int cell = symbol ? code - 32 : code >= 160 ? code - 160 : 95;
        QVERIFY2(showsCell(canvas, 16 * (first + i), symbol ? SheetId::Symbol : SheetId::Text, cell),
                 qPrintable(QStringLiteral("code %1").arg(code)));
    }
    // The covered strip is as wide as the run. For the empty run it has no width, and the whole
    // canvas must be background.
    QCOMPARE(pixelsOutside(canvas, QRect(16 * first, 0, 16 * static_cast<int>(cadena.size()), 16), m_background), 0);
    QCOMPARE(m_canvas->PosX(), posXAfter);
    QCOMPARE(m_canvas->cursorBox()->x() - m_canvas->contentsRect().x(), 16 * posXAfter);
}

void TestNameCanvas::refreshPosX_data() {
    QTest::addColumn<int>("posX");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("clamped");
    QTest::newRow("-1") << -1 << false << 0;
    QTest::newRow("11") << 11 << true << 10;
    QTest::newRow("4") << 4 << true << 4;
    QTest::newRow("0") << 0 << false << 0;
    QTest::newRow("10") << 10 << false << 10;
    // The extreme values fail if the clamp does arithmetic that overflows before it compares.
    QTest::newRow("INT_MIN") << INT_MIN << false << 0;
    QTest::newRow("INT_MAX") << INT_MAX << true << 10;
}

void TestNameCanvas::refreshPosX() {
    QFETCH(int, posX);
    QFETCH(bool, visible);
    QFETCH(int, clamped);
    m_canvas->setCursorVisible(visible);
    m_canvas->setPosX(posX);
    QCOMPARE(m_canvas->PosX(), posX);  // the setter leaves the range to Refresh_PosX
    m_canvas->Refresh_PosX();
    QCOMPARE(m_canvas->PosX(), clamped);
    const QWidget *box = m_canvas->cursorBox();
    const QRect area = m_canvas->contentsRect();
    // Box positions are in widget coordinates, so the contents corner is taken off to get a
    // multiple of 16.
    QCOMPARE(box->x() - area.x(), 16 * clamped);
    QCOMPARE(box->y(), area.y());
    QCOMPARE(box->size(), QSize(17, 17));
    // Asks whether the box would show along with its parent; the canvas is not shown in this test.
    QCOMPARE(box->isVisibleTo(m_canvas.get()), visible);
}

void TestNameCanvas::repaintsOnlyTheWrittenCell() {
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    // Waits until the first full paint has happened. If it came after the reset, the recorded
    // region would cover more than one cell.
    QTRY_VERIFY(m_canvas->repaintCount() > 0);
    m_canvas->resetRepaintRecord();
    m_canvas->GraphWrite(m_canvas->imgText(), 64, 3);
    QTRY_VERIFY(m_canvas->repaintCount() > 0);
    // Only the 16x16 block at the written column may be repainted, given here in picture
    // coordinates without the frame.
    QCOMPARE(m_canvas->repaintedRegion(), QRegion(64, 0, 16, 16));
}

void TestNameCanvas::shownPixelSharp_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

void TestNameCanvas::shownPixelSharp() {
    QFETCH(qreal, ratio);
    // A view made from a literal ends at the first zero byte, so code 0 could not be passed this
    // way. The three codes cover cells 4 to 6.
    m_canvas->Paint_Text(QByteArrayView("\xA0\x2F\xD9"), QStringLiteral("4"));
    const int scale = static_cast<int>(ratio);
    QImage shown(m_canvas->size() * scale, QImage::Format_RGB32);
    // With the ratio set, render treats the image as 178x18 logical pixels and spreads each over
    // scale * scale device pixels.
    shown.setDevicePixelRatio(ratio);
    m_canvas->render(&shown);
    const QImage &picture = m_canvas->image();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = scale; x < shown.width() - scale; ++x) {
            // Maps a device pixel back to the picture: divide by the scale, then take off the
            // frame. At 2x, columns 2 and 3 give 0 and the last ones checked, 352 and 353, give
            // 175.
            const int px = x / scale - 1;
            const int py = y / scale - 1;
            // The x range already leaves out the side frame; this skips the rows of the top and
            // bottom frame.
            if (py < 0 || py >= 16)
                continue;
            if (shown.pixel(x, y) != picture.pixel(px, py))
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestNameCanvas::cursorBoxIsARedRing() {
    m_canvas->Paint_Text(QByteArrayView("\xA0\xA1\xA2"), QStringLiteral("0"));
    // Set after Paint_Text, which would otherwise leave the cursor at 3, beyond the codes drawn.
    m_canvas->setPosX(1);
    m_canvas->Refresh_PosX();
    m_canvas->setCursorVisible(true);
    // The conversion gives opaque pixels to compare with qRgb values. Positions match widget
    // coordinates when the device pixel ratio is 1.
    const QImage shown = m_canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint box = m_canvas->cursorBox()->pos();
    const QRgb red = qRgb(255, 0, 0);
    // Follows the two-pixel top and left edges over all 17 positions.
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
    // The ring is hollow from 2 to 14, and these points lie at its inner corners and between them.
    // Taking off origin turns a widget position into a picture position.
    for (const QPoint inside : {QPoint(2, 2), QPoint(14, 14), QPoint(8, 3)})
        QCOMPARE(shown.pixel(box + inside), m_canvas->image().pixel(box + inside - origin));
}

void TestNameCanvas::keyEvents_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << true;
    QTest::newRow("capital") << int(Qt::Key_A) << "A" << true;
    QTest::newRow("space") << int(Qt::Key_Space) << " " << true;
    // A single character outside ASCII still counts as typed.
    QTest::newRow("accented") << int(Qt::Key_Eacute) << QStringLiteral("\u00e9") << true;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << "" << false;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << "" << false;
    // Text of more than one character reports the key but no typed character.
    QTest::newRow("two characters") << int(Qt::Key_unknown) << "ab" << false;
}

void TestNameCanvas::keyEvents() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QSignalSpy down(m_canvas.get(), &NameCanvas::keyDown);
    QSignalSpy character(m_canvas.get(), &NameCanvas::characterTyped);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Delivered directly and at once, so the canvas needs no focus and there is nothing to wait
    // for before counting.
    QApplication::sendEvent(m_canvas.get(), &press);
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), key);
    QCOMPARE(character.count(), typed ? 1 : 0);
    if (typed)
        QCOMPARE(character.at(0).at(0).value<char32_t>(), text.toUcs4().front());
    // The canvas leaves the event unaccepted, which lets Qt offer the key to a parent widget.
    QVERIFY(!press.isAccepted());
}

void TestNameCanvas::mousePress_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("left in cell 0") << Qt::LeftButton << QPoint(1, 1);
    QTest::newRow("right in cell 5") << Qt::RightButton << QPoint(1 + 88, 1 + 7);
    // The box covers this point, since a new canvas has its cursor at cell 0. The press must be
    // reported just as it is elsewhere.
    QTest::newRow("left on the cursor box") << Qt::LeftButton << QPoint(1 + 9, 1 + 9);
}

void TestNameCanvas::mousePress() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, at);
    m_canvas->setCursorVisible(true);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QSignalSpy spy(m_canvas.get(), &NameCanvas::pressed);
    QTest::mousePress(m_canvas.get(), button, Qt::NoModifier, at);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Qt::MouseButton>(), button);
    // The press is given in widget coordinates and reported relative to the picture: (89, 8) has
    // to arrive as (88, 7).
    QCOMPARE(spy.at(0).at(1).toPointF(), QPointF(at - QPoint(1, 1)));
}

// Uses its own window with two children, because losing focus needs another widget to take it. The
// window owns both and deletes them when the test ends.
void TestNameCanvas::focusSignals() {
    QWidget window;
    auto *canvas = new NameCanvas(&window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->move(0, 40);
    QSignalSpy spy(canvas, &NameCanvas::focusChanged);
    window.show();
    QApplication::setActiveWindow(&window);
    // Until the window is active, setFocus only notes the wish and no focus event is delivered.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    canvas->setFocus();
    // One spy records both changes in order: entry 0 is the gain, and entry 1, checked further
    // down, is the loss.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    other->setFocus();
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// Supplies the application object that widgets need before any canvas is built, then runs the
// slots.
QTEST_MAIN(TestNameCanvas)
#include "test_name_canvas.moc"
