// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// GraphWrite, Paint_Text and Refresh_PosX on synthetic sheets.

#include "render/name_canvas.h"
#include "synthetic_sheets.h"

#include <QTest>

#include <climits>
#include <memory>

using rq::render::NameCanvas;
using namespace rq::render::testing;

// Draws known glyph cells through GraphWrite and Paint_Text, reads the canvas image back pixel by
// pixel, and follows the cursor place through Refresh_PosX. Qt Test runs init and cleanup around
// every data row, so each row starts from a blank canvas with fresh synthetic sheets. Each _data
// slot fills the rows that the slot of the same name fetches. Drawing is checked from both sides:
// the expected block must show its cell, and every pixel outside it must still have the background
// colour stored by init.
class TestNameCanvas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void graphWriteDoublesEachPixel_data();
    void graphWriteDoublesEachPixel();
    void graphWriteReplacesWithoutBlending();
    void codeSelectsSheetAndCell_data();
    void codeSelectsSheetAndCell();
    void paintTextRuns_data();
    void paintTextRuns();
    void refreshPosX_data();
    void refreshPosX();

private:
    std::unique_ptr<NameCanvas> m_canvas;
    QRgb m_background = 0;
};

void TestNameCanvas::init() {
    m_canvas = std::make_unique<NameCanvas>();
    // With 96 and 16 cells the marks cannot collide: text cells give red values 0 to 95, symbol
    // cells 128 to 143.
    m_canvas->setSheets(syntheticSheet(SheetId::Text, 96), syntheticSheet(SheetId::Symbol, 16));
    // rgb() returns a fully opaque value, as pixel() does for an opaque canvas, so the two can be
    // compared directly.
    m_background = m_canvas->palette().color(QPalette::Base).rgb();
}

void TestNameCanvas::cleanup() { m_canvas.reset(); }

void TestNameCanvas::graphWriteDoublesEachPixel_data() {
    QTest::addColumn<SheetId>("sheet");
    QTest::addColumn<int>("cell");
    // A pixel column, not a cell index: cell 10 starts at 160 and its block ends at 175, the last
    // column.
    QTest::addColumn<int>("pos");
    QTest::newRow("text 0 at cell 0") << SheetId::Text << 0 << 0;
    QTest::newRow("text 95 at cell 10") << SheetId::Text << 95 << 160;
    QTest::newRow("text 52 at cell 3") << SheetId::Text << 52 << 48;
    QTest::newRow("symbol 0 at cell 7") << SheetId::Symbol << 0 << 112;
    QTest::newRow("symbol 15 at cell 5") << SheetId::Symbol << 15 << 80;
    // Column 21 is no multiple of 16, so the block must cover columns 21 to 36 without being
    // snapped to a cell.
    QTest::newRow("between cells") << SheetId::Text << 40 << 21;
}

void TestNameCanvas::graphWriteDoublesEachPixel() {
    QFETCH(SheetId, sheet);
    QFETCH(int, cell);
    QFETCH(int, pos);
    m_canvas->GraphWrite(sheet == SheetId::Text ? m_canvas->imgText() : m_canvas->imgSymb(), pos, cell);
    const QImage &canvas = m_canvas->image();
    // u and v walk the source cell, a and b the four copies of each pixel. With pos 48, source
    // pixel (3, 2) must fill columns 54 and 55 of rows 4 and 5.
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            for (int b = 0; b < 2; ++b) {
                for (int a = 0; a < 2; ++a)
                    QCOMPARE(canvas.pixel(pos + 2 * u + a, 2 * v + b), markOf(sheet, cell, u, v));
            }
        }
    }
    QCOMPARE(pixelsOutside(canvas, QRect(pos, 0, 16, 16), m_background), 0);
}

void TestNameCanvas::graphWriteReplacesWithoutBlending() {
    QImage clear(16, 8, QImage::Format_ARGB32);
    // The colour is fully transparent but not black. Blending would leave the glyph drawn before
    // it in place, while a plain copy brings the colour through.
    clear.fill(qRgba(10, 200, 30, 0));
    m_canvas->GraphWrite(m_canvas->imgText(), 16, 0);
    m_canvas->GraphWrite(clear, 16, 1);
    // These are opposite corners of the block at 16, and both must come out opaque.
    QCOMPARE(m_canvas->image().pixel(16, 0), qRgb(10, 200, 30));
    QCOMPARE(m_canvas->image().pixel(31, 15), qRgb(10, 200, 30));
}

void TestNameCanvas::codeSelectsSheetAndCell_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<SheetId>("sheet");
    QTest::addColumn<int>("cell");
    // The edges of the two ranges; every other code shows the text sheet's
    // last cell.
    QTest::newRow("0") << 0 << SheetId::Text << 95;
    QTest::newRow("31") << 31 << SheetId::Text << 95;
    QTest::newRow("32, first symbol") << 32 << SheetId::Symbol << 0;
    // Inside a range the cell is the code less the range's start: 36 - 32 = 4 here, and 200 - 160
    // = 40 for the text row below.
    QTest::newRow("36, a symbol") << 36 << SheetId::Symbol << 4;
    QTest::newRow("47, last symbol") << 47 << SheetId::Symbol << 15;
    QTest::newRow("48") << 48 << SheetId::Text << 95;
    QTest::newRow("159") << 159 << SheetId::Text << 95;
    QTest::newRow("160, first text") << 160 << SheetId::Text << 0;
    QTest::newRow("200, a text") << 200 << SheetId::Text << 40;
    QTest::newRow("255, last text") << 255 << SheetId::Text << 95;
}

void TestNameCanvas::codeSelectsSheetAndCell() {
    QFETCH(int, code);
    QFETCH(SheetId, sheet);
    QFETCH(int, cell);
    const auto one = static_cast<rq::text::NameCode>(code);
    // Place 2 counts in cells, so the glyph is looked for at column 2 * 16 = 32.
    m_canvas->Paint_Text({&one, 1}, 2);
    QVERIFY(showsCell(m_canvas->image(), 32, sheet, cell));
}

void TestNameCanvas::paintTextRuns_data() {
    QTest::addColumn<QByteArray>("cadena");
    QTest::addColumn<int>("posicion");
    QTest::addColumn<int>("posXBefore");
    QTest::addColumn<int>("posXAfter");
    QTest::addColumn<QStringList>("cells"); // what each code shows: T (text) or S (symbol) and the cell

    QTest::newRow("one code at 3") << bytes({0xA0}) << 3 << 3 << 4 << QStringList{"T0"};
    QTest::newRow("whole name from 0")
        << bytes({0xA0, 0xBB, 0xBC, 0xFF, 0xD5, 0x24, 0x2F, 0x00, 0x30, 0x9F, 0xEF}) << 0 << 0 << 10
        << QStringList{"T0", "T27", "T28", "T95", "T53", "S4", "S15", "T95", "T95", "T95", "T79"};
    QTest::newRow("empty run") << QByteArray() << 5 << 7 << 7 << QStringList{};
    QTest::newRow("last cell keeps the cursor") << bytes({0xC3}) << 10 << 10 << 10 << QStringList{"T35"};
    // Drawing starts at Posicion, but the cursor advances from PosX by the run's length: 8 + 2 =
    // 10. Counting from Posicion would give 4.
    QTest::newRow("place from Posicion, not PosX")
        << bytes({0xA1, 0xA2}) << 2 << 8 << 10 << QStringList{"T1", "T2"};
}

void TestNameCanvas::paintTextRuns() {
    QFETCH(QByteArray, cadena);
    QFETCH(int, posicion);
    QFETCH(int, posXBefore);
    QFETCH(int, posXAfter);
    QFETCH(QStringList, cells);
    // The loop below runs over cells, so a list shorter than the run would leave codes unchecked.
    QCOMPARE(cells.size(), cadena.size());
    m_canvas->setPosX(posXBefore);
    // setPosX alone does not bring the box into line. Doing it here gives the empty run a box
    // already at 16 * 7 for the last check.
    m_canvas->Refresh_PosX();
    m_canvas->Paint_Text(codes(cadena), posicion);

    const int first = posicion;
    const QImage &canvas = m_canvas->image();
    for (int i = 0; i < cells.size(); ++i) {
        const SheetId sheet = cells[i].startsWith(u'S') ? SheetId::Symbol : SheetId::Text;
        QVERIFY2(showsCell(canvas, 16 * (first + i), sheet, cells[i].mid(1).toInt()),
                 qPrintable(QStringLiteral("cell %1 should show %2").arg(first + i).arg(cells[i])));
    }
    // For the empty run the rectangle has no width and contains no pixel, so the whole canvas must
    // be background.
    QCOMPARE(
        pixelsOutside(canvas, QRect(16 * first, 0, 16 * static_cast<int>(cadena.size()), 16), m_background),
        0);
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
    QTest::newRow("INT_MIN") << INT_MIN << false << 0;
    QTest::newRow("INT_MAX") << INT_MAX << true << 10;
}

void TestNameCanvas::refreshPosX() {
    QFETCH(int, posX);
    QFETCH(bool, visible);
    QFETCH(int, clamped);
    m_canvas->setCursorVisible(visible);
    m_canvas->setPosX(posX);
    QCOMPARE(m_canvas->PosX(), posX); // the setter leaves the range to Refresh_PosX
    m_canvas->Refresh_PosX();
    QCOMPARE(m_canvas->PosX(), clamped);
    const QWidget *box = m_canvas->cursorBox();
    const QRect area = m_canvas->contentsRect();
    QCOMPARE(box->x() - area.x(), 16 * clamped);
    QCOMPARE(box->y(), area.y());
    QCOMPARE(box->size(), QSize(17, 17));
    // The canvas itself is not shown in this test, so isVisible() would be false for both values.
    // isVisibleTo asks whether the box would appear along with its parent.
    QCOMPARE(box->isVisibleTo(m_canvas.get()), visible);
}

QTEST_MAIN(TestNameCanvas)
#include "name_canvas_test.moc"
