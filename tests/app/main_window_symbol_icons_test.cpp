// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The symbol menu's icons: each item shows the glyph it inserts, pixel for
// pixel as the glyph art draws it, in whole device pixels at every size.
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStyle>
#include <QtTest>

#include <map>

namespace {

// The symbol sheet's art, straight from its source text: code to 8 rows of
// 8 letters.
std::map<int, QStringList> symbolArt() {
    QFile file(QStringLiteral(RQ_SYMBOL_ART));
    // An unreadable file gives an empty map, which the count of 16 in eachItemShowsItsGlyph() then
    // reports.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    std::map<int, QStringList> art;
    int code = -1;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Eight characters without a space are a row of art. Anything else is a heading whose
        // first word is the code in hexadecimal, so "2F" gives 47, and the rows after it are added
        // to that code until the next heading.
        if (line.size() != 8 || line.contains(u' ')) {
            code = line.section(u' ', 0, 0).toInt(nullptr, 16);
            continue;
        }
        art[code] << line;
    }
    return art;
}

// Each colour is opaque, so even black differs from the transparent margin around a glyph.
QRgb colourOf(QChar letter) {
    switch (letter.toLatin1()) {
    case 'W': return qRgb(255, 255, 255);
    case 'K': return qRgb(0, 0, 0);
    case 'G': return qRgb(128, 128, 128);
    default: return qRgb(0, 128, 128); // '.', the teal ground
    }
}

} // namespace

class MainWindowSymbolIconsTest : public QObject {
    Q_OBJECT

private slots:
    void eachItemShowsItsGlyph_data();
    void eachItemShowsItsGlyph();
    void theOpenMenuShowsThem();
};

void MainWindowSymbolIconsTest::eachItemShowsItsGlyph_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    // The largest whole factor that fits: 16 at 1.25x is 20 device pixels, and 20 / 8 leaves 2,
    // not 2.5.
    QTest::addColumn<int>("factor"); // device pixels per glyph pixel
    QTest::newRow("16 at 1x") << 16 << 1.0 << 2;
    QTest::newRow("16 at 2x") << 16 << 2.0 << 4;
    QTest::newRow("16 at 1.5x") << 16 << 1.5 << 3;
    QTest::newRow("16 at 1.25x: 20 device pixels") << 16 << 1.25 << 2;
    QTest::newRow("24 at 1x") << 24 << 1.0 << 3;
    QTest::newRow("8 at 1x") << 8 << 1.0 << 1;
}

void MainWindowSymbolIconsTest::eachItemShowsItsGlyph() {
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    QFETCH(int, factor);
    const auto art = symbolArt();
    // One entry for each menu item, codes 0x20 to 0x2F, so the at() calls below find theirs.
    QCOMPARE(art.size(), 16u);
    WindowFixture f;
    QVERIFY(f.startOn());
    const QList<QAction *> items = f.window->symbolMenu()->actions();
    QCOMPARE(items.size(), 16);
    const int device = qRound(side * ratio);
    // Centres the glyph in what the whole factor leaves over: with 20 device pixels and factor 2
    // it is 16 wide, so the margin is (20 - 16) / 2 = 2 and the glyph covers pixels 2 to 17.
    const int offset = (device - 8 * factor) / 2;
    for (int index = 0; index < 16; ++index) {
        const QStringList &rows = art.at(0x20 + index);
        QCOMPARE(rows.size(), 8);
        const QPixmap pixmap = items[index]->icon().pixmap(QSize(side, side), ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(device, device));
        for (int y = 0; y < device; ++y) {
            for (int x = 0; x < device; ++x) {
                const int u = (x - offset) / factor;
                const int v = (y - offset) / factor;
                // The tests on x and y are needed besides those on u and v, because integer
                // division rounds towards zero: with offset 2 and factor 2, x = 1 gives u = 0 and
                // would pass for the glyph's first column.
                const bool inGlyph = x >= offset && y >= offset && u < 8 && v < 8;
                const QRgb expected = inGlyph ? colourOf(rows[v][u]) : qRgba(0, 0, 0, 0);
                if (image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("item %1, device pixel (%2, %3): %4, not %5")
                                         .arg(index)
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixel(x, y), 8, 16)
                                         .arg(expected, 8, 16)));
            }
        }
    }
}

void MainWindowSymbolIconsTest::theOpenMenuShowsThem() {
    const auto art = symbolArt();
    WindowFixture f;
    QVERIFY(f.startOn());
    QMenu *menu = f.window->symbolMenu();
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage shown = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Somewhere in each item's row, the glyph at the menu's 16 pixels: each
    // glyph pixel a 2x2 square.
    const auto glyphAt = [&](const QStringList &rows, int left, int top) {
        // Halving x and y maps the 16 by 16 square back to the 8 by 8 art, so each letter is
        // compared with four pixels.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (shown.pixel(left + x, top + y) != (0xFF000000 | colourOf(rows[y / 2][x / 2])))
                    return false;
        return true;
    };
    for (int index = 0; index < 16; ++index) {
        const QRect row = menu->actionGeometry(menu->actions()[index]);
        bool found = false;
        // The icon's exact place depends on the style, so each position in the row is tried.
        // QRect's bottom() and right() are the last pixels inside, hence the + 1: a row 20 pixels
        // high allows tops 0 to 4 below its own, and the square never leaves the row.
        for (int top = row.top(); !found && top + 16 <= row.bottom() + 1; ++top)
            for (int left = row.left(); !found && left + 16 <= row.right() + 1; ++left)
                found = glyphAt(art.at(0x20 + index), left, top);
        QVERIFY2(found, qPrintable(QStringLiteral("item %1: its glyph is not in its row").arg(index)));
    }
    menu->hide();
}

QTEST_MAIN(MainWindowSymbolIconsTest)
#include "main_window_symbol_icons_test.moc"
