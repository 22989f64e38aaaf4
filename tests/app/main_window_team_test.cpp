// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The editor with a team's letters: its table's texts in the list, on the
// keyboard and in the symbol menu, its redrawn glyphs on the canvas.
#include "window_fixture.h"

#include "proof/glyph_file.h"
#include "render/name_canvas.h"
#include "text/game_font.h"
#include "translation/table_file.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

using rq::testing::SyntheticImage;

namespace {

// F5 is the team's ñ, F0 its "ll"; E2 (a quote in the game's font) its é.
constexpr const char *kTable = "F5=\u00f1\nF0=ll\nE2=\u00e9\n";
// A glyph for F5 like no stock one: a checkerboard of the four inks; F0's "ll".
const char *const kGlyphs = "F5 \u00f1\n"
                            "WKG.WKG.\nKG.WKG.W\nG.WKG.WK\n.WKG.WKG\n"
                            "WKG.WKG.\nKG.WKG.W\nG.WKG.WK\n.WKG.WKG\n"
                            "F0 ll\n"
                            "WW..WW..\nWW..WW..\nWW..WW..\nWW..WW..\n"
                            "WW..WW..\nWW..WW..\nWWWKWWWK\nKKKGKKKG\n";

// Gives items 0 to 357 the predictable names It0, It1 and so on, then replaces item 286. Its eight
// trailing 255 codes show as blanks and fill the name up to eleven cells.
SyntheticImage namedImage() {
    SyntheticImage image({.seed = 4});
    for (std::size_t i = 0; i < 358; ++i)
        image.setName(i, rq::testing::typedName("It" + std::to_string(i)));
    // Item 286: A, the team's ñ, o.
    image.setName(286, {0xA0, 0xF5, 0xC8, 255, 255, 255, 255, 255, 255, 255, 255});
    return image;
}

} // namespace

// Each test calls start to build a window, with or without the team's table and glyphs, and opens
// the image from namedImage on it. It then selects items through choose, sends keys or triggers
// menu actions, and compares the name codes, the list's texts or the pixels. Rows with team false
// show what the same window does without the table.
class MainWindowTeamTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that start can replace the window within one test. Actions and widgets
    // taken from the old window must not be used after that.
    std::unique_ptr<WindowFixture> f;

    rq::render::NameCanvas *canvas() const { return f->window->canvas(); }
    // setCurrentIndex does not emit activated, which a combo box sends for a user's choice, so it
    // is emitted by hand to reach the window's handler.
    void choose(int item) {
        f->list()->setCurrentIndex(item);
        emit f->list()->activated(item);
    }
    // The team is set before the image is opened, so the names are first listed with the table
    // already in place.
    void start(bool team) {
        f = std::make_unique<WindowFixture>();
        if (team) {
            const auto table = rq::translation::readTableFile(kTable);
            QVERIFY(table.ok());
            const std::string art = kGlyphs;
            f->window->setTeam(
                table.table,
                rq::proof::readGlyphFile({reinterpret_cast<const std::uint8_t *>(art.data()), art.size()},
                                         "es.glyphs")
                    .cells);
        }
        QVERIFY(f->startOn(namedImage(), "es.smc"));
    }

private slots:
    void cleanup() { f.reset(); }

    void listShowsTheTablesLetters_data();
    void listShowsTheTablesLetters();
    void typingWritesTheTablesCode_data();
    void typingWritesTheTablesCode();
    void symbolMenuOffersGlyphsOfSeveralLetters();
    void canvasDrawsTheTeamsGlyph();
};

void MainWindowTeamTest::listShowsTheTablesLetters_data() {
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("text");
    QTest::newRow("with the table") << true << QStringLiteral("A\u00f1o        ");
    // Without the table F5 shows as a space, so the text keeps its eleven characters.
    QTest::newRow("without it, as ever") << false << QStringLiteral("A o        ");
}

// The text is checked as first listed and again after the item is selected, since selecting must
// not bring back a reading without the table.
void MainWindowTeamTest::listShowsTheTablesLetters() {
    QFETCH(bool, team);
    QFETCH(QString, text);
    start(team);
    QCOMPARE(f->list()->itemText(286), text);
    choose(286);
    QCOMPARE(f->list()->itemText(286), text);
}

void MainWindowTeamTest::typingWritesTheTablesCode_data() {
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code"); // -1: nothing written
    QTest::newRow("ñ") << true << QStringLiteral("\u00f1") << 0xF5;
    QTest::newRow("é, over a stock glyph") << true << QStringLiteral("\u00e9") << 0xE2;
    // The table adds letters but does not displace the keyboard map: a plain n still writes C7.
    QTest::newRow("the keyboard map first") << true << QStringLiteral("n") << 0xC7;
    QTest::newRow("a letter of no table") << true << QStringLiteral("\u00e7") << -1;
    QTest::newRow("ñ without the table") << false << QStringLiteral("\u00f1") << -1;
    // The text shown for a code is not automatically a text that can be typed for it.
    QTest::newRow("the built-in quote's text is not typed") << false << QStringLiteral("\u201d") << -1;
}

void MainWindowTeamTest::typingWritesTheTablesCode() {
    QFETCH(bool, team);
    QFETCH(QString, typed);
    QFETCH(int, code);
    start(team);
    choose(286);
    // Cell 3 is the first blank after the three letters of item 286.
    f->window->setPosX(3);
    f->window->Refresh_PosX();
    const auto before = f->window->table().ItemNames[286];
    // Key_unknown leaves the event's text as the only thing that can decide which code is written.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QApplication::sendEvent(canvas(), &press);
    auto expected = before;
    // With code -1 the expected name stays equal to the one before, so a refused letter must
    // change no cell and leave the cursor at 3.
    if (code >= 0) expected[3] = static_cast<std::uint8_t>(code);
    QCOMPARE(f->window->table().ItemNames[286], expected);
    QCOMPARE(f->window->PosX(), code >= 0 ? 4 : 3);
    if (code == 0xF5) QCOMPARE(f->list()->itemText(286), QStringLiteral("A\u00f1o\u00f1       "));
}

// Of the table's three entries only F0 stands for more than one letter, so the menu grows by a
// separator and a single item.
void MainWindowTeamTest::symbolMenuOffersGlyphsOfSeveralLetters() {
    start(true);
    const QList<QAction *> actions = f->window->symbolMenu()->actions();
    QCOMPARE(actions.size(), 16 + 2);
    QVERIFY(actions[16]->isSeparator());
    QCOMPARE(actions[17]->text(), QStringLiteral("ll"));
    // Its icon is the team's glyph of F0.
    const QImage icon =
        actions[17]->icon().pixmap(QSize(8, 8)).toImage().convertToFormat(QImage::Format_RGB32);
    const auto glyphs = rq::proof::readGlyphFile(
        {reinterpret_cast<const std::uint8_t *>(kGlyphs), std::strlen(kGlyphs)}, "es.glyphs");
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            // The glyph is indexed row first, as [v][u], while QImage::pixel takes the column
            // first.
            const auto rgb = rq::text::kSheetPalette[glyphs.pixels(0xF0)[v][u]];
            QCOMPARE(icon.pixel(u, v), qRgb(rgb.red, rgb.green, rgb.blue));
        }
    choose(10);
    f->window->setPosX(2);
    f->window->Refresh_PosX();
    // The item acts like a typed letter: F0 goes into cell 2 and the cursor moves on to 3.
    actions[17]->trigger();
    QCOMPARE(f->window->table().ItemNames[10][2], 0xF0);
    QCOMPARE(f->window->PosX(), 3);

    // Builds a new window without a team, whose menu must have neither the separator nor the extra
    // item.
    start(false);
    QCOMPARE(f->window->symbolMenu()->actions().size(), 16);
}

void MainWindowTeamTest::canvasDrawsTheTeamsGlyph() {
    start(true);
    choose(286);
    // Cell 1 holds F5: the team's glyph, each pixel a 2x2 block of its ink.
    const QImage &shown = canvas()->image();
    const auto glyphs = rq::proof::readGlyphFile(
        {reinterpret_cast<const std::uint8_t *>(kGlyphs), std::strlen(kGlyphs)}, "es.glyphs");
    const auto &art = glyphs.pixels(0xF5);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Halving both coordinates maps the 16x16 cell onto the 8x8 glyph: x = 5, y = 3 reads
            // art[1][2]. Cell 1 begins at column 16 of the canvas.
            const auto rgb = rq::text::kSheetPalette[art[y / 2][x / 2]];
            if (shown.pixel(16 + x, y) != qRgb(rgb.red, rgb.green, rgb.blue))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of cell 1").arg(x).arg(y)));
        }
    // Cell 0 (A) is the game's own glyph, from the text sheet.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(shown.pixel(x, y), canvas()->imgText().pixel(x / 2, y / 2));
}

QTEST_MAIN(MainWindowTeamTest)
#include "main_window_team_test.moc"
