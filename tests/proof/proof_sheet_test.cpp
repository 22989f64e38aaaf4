// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The proof sheet that rq-items writes, read back by Qt's PNG reader, against
// the editor's canvas drawing the same codes from the embedded glyph sheets.

#include "cli/cli.h"
#include "proof/glyph_file.h"
#include "proof/name_sheet.h"
#include "render/glyph_sheets.h"
#include "render/name_canvas.h"
#include "tests/support/stream_cli.h"
#include "tests/support/synthetic_image.h"
#include "text/name_text.h"
#include "translation/table_file.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <sstream>

using rq::testing::SyntheticImage;
using rq::testing::TempDir;

namespace {

// Item numbers run from 0 to 357; the row for the last column uses 357.
constexpr int kItems = 358;
// Opaque ARGB, as `QImage::pixel` returns it; the comparisons below include the alpha byte.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// The team's ñ for code E2: a tilde over an n, nothing like the stock quote.
const QString kTeamGlyphs = QStringLiteral("E2 \u00f1\n"
                                           ".WWK.WK.\n"
                                           "W.KWWK..\n"
                                           "........\n"
                                           "WWWWWK..\n"
                                           "WWKGWWK.\n"
                                           "WWK.WWK.\n"
                                           "WWK.WWK.\n"
                                           "KKG.KKG.\n");

// Passes the length along, because a name may hold code 0x00, at which a zero-terminated copy
// would stop.
QByteArray bytesOf(const rq::text::Name &name) {
    return {reinterpret_cast<const char *>(name.data()), static_cast<qsizetype>(name.size())};
}

// Cells after the given codes stay blank. The number of codes is not checked against the name's
// length, so a row must not give more than 11.
rq::text::Name nameOf(std::initializer_list<int> codes) {
    rq::text::Name name;
    name.fill(rq::text::kBlank);
    std::size_t at = 0;
    for (const int code : codes)
        name[at++] = static_cast<rq::text::NameCode>(code);
    return name;
}

} // namespace

// Qt Test runs `nameAsTheCanvasDrawsIt` once for each row that the slot with the `_data` suffix
// adds. The class is declared in a .cpp file, which is why its moc output is included at the end.
class TestProofSheet : public QObject {
    Q_OBJECT

private slots:
    void nameAsTheCanvasDrawsIt_data();
    void nameAsTheCanvasDrawsIt();

private:
    [[nodiscard]] QImage canvasOf(const rq::text::Name &name) const;
};

// Gives the reference picture, drawn from the embedded sheets alone. It knows nothing of a team's
// glyphs or of crossed cells; the test puts those in while it compares.
QImage TestProofSheet::canvasOf(const rq::text::Name &name) const {
    const auto sheets = rq::render::loadGlyphSheets();
    rq::render::NameCanvas canvas;
    canvas.setSheets(sheets.imgText, sheets.imgSymb);
    canvas.Paint_Text(name, 0);
    return canvas.image();
}

// The names and types of the columns must match the QFETCH lines of the test. `redFrame` also
// stands for the expected exit status, so a row cannot ask for a red frame and a status of 0.
void TestProofSheet::nameAsTheCanvasDrawsIt_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("translation"); // empty: no PO file
    QTest::addColumn<QString>("table");       // empty: no --table
    QTest::addColumn<QList<int>>("bars");     // the cells marked as without a glyph or redrawn
    QTest::addColumn<bool>("redFrame");
    QTest::addColumn<bool>("mark");          // a "+N" or "?" right of the translation
    QTest::addColumn<QList<int>>("crossed"); // cells crossed out: text without a code stands there
    QTest::addColumn<QString>("glyphs");     // the team's glyph file; empty: no --glyphs

    QTest::newRow("letters, digits, icons, blanks")
        << 0 << bytesOf(nameOf({0xA0, 0xBB, 0xD5, 0x20, 0x24, 0x2F, 0xFF, 0xDE, 0xE9, 0xEF, 0xF2}))
        << QString() << QString() << QList<int>{} << false << false << QList<int>{} << QString();
    // The bars belong to 0x00, 0x1F, 0x30 and 0x9F in cells 0, 2, 3 and 4; the other codes of this
    // name must stay unmarked.
    QTest::newRow("codes without a glyph, in the last column")
        << 357 << bytesOf(nameOf({0x00, 0xA1, 0x1F, 0x30, 0x9F, 0xFE, 0xFD, 0xF4})) << QString() << QString()
        << QList<int>{0, 2, 3, 4} << true << false << QList<int>{} << QString();
    QTest::newRow("a translation beside its original")
        << 42 << bytesOf(nameOf({0xA7, 0xBE, 0xC8})) << QStringLiteral("<Casco>Hi “(3)”") << QString()
        << QList<int>{} << false << false << QList<int>{} << QString();
    // 15 characters for 11 cells: the sheet shows what fits, with the mark beside it.
    QTest::newRow("a translation that does not fit")
        << 120 << bytesOf(nameOf({0xA7})) << QStringLiteral("Espada de fuego") << QString() << QList<int>{}
        << true << true << QList<int>{} << QString();
    // "Arco" fills cells 0 to 3, so the code written as <$05> lands in cell 4, where the bar is
    // expected.
    QTest::newRow("a translation with a code without a glyph")
        << 200 << bytesOf(nameOf({0xA7})) << QStringLiteral("Arco<$05>4") << QString() << QList<int>{4}
        << true << false << QList<int>{} << QString();
    QTest::newRow("a translation with glyphs the team's table redraws")
        << 250 << bytesOf(nameOf({0xA7})) << QStringLiteral("Cañón") << QStringLiteral("E2=ñ\nE4=ó\n")
        << QList<int>{2, 3} << true << false << QList<int>{} << QString();
    // The ó is the fifth letter and the default table has no code for it. It still takes a cell,
    // number 4, so that the n after it keeps its place.
    QTest::newRow("a translation the game cannot show, in a cell of its own")
        << 300 << bytesOf(nameOf({0xA7})) << QStringLiteral("Poción") << QString() << QList<int>{} << true
        << true << QList<int>{4} << QString();
    // The whole token counts as one cell: the cross is in cell 0 and "Oro" follows from cell 1.
    QTest::newRow("an unknown token where it stands")
        << 301 << bytesOf(nameOf({0xA7})) << QStringLiteral("<Acesorio>Oro") << QString() << QList<int>{}
        << true << true << QList<int>{0} << QString();
    // The table gives both ñ and ó a code, but the glyph file draws only E2. Cell 2 therefore
    // loses its bar, and cell 3 with E4 keeps it and the red frame.
    QTest::newRow("the team's glyph for a code its table redraws")
        << 250 << bytesOf(nameOf({0xA7})) << QStringLiteral("Cañón") << QStringLiteral("E2=ñ\nE4=ó\n")
        << QList<int>{3} << true << false << QList<int>{} << kTeamGlyphs;
    QTest::newRow("every redrawn code in the team's glyphs: no mark")
        << 251 << bytesOf(nameOf({0xA7})) << QStringLiteral("Caña") << QStringLiteral("E2=ñ\n")
        << QList<int>{} << false << false << QList<int>{} << kTeamGlyphs;
}

void TestProofSheet::nameAsTheCanvasDrawsIt() {
    QFETCH(int, item);
    QFETCH(QByteArray, original);
    QFETCH(QString, translation);
    QFETCH(QString, table);
    QFETCH(QList<int>, bars);
    QFETCH(bool, redFrame);
    QFETCH(bool, mark);
    QFETCH(QList<int>, crossed);
    QFETCH(QString, glyphs);

    const TempDir dir;
    SyntheticImage image;
    rq::text::Name blank;
    blank.fill(rq::text::kBlank);
    for (std::size_t other = 0; other < kItems; ++other)
        image.setName(other, blank); // nothing else marked: the exit status is this name's
    // `original` must not be longer than a name, since the copy does not check; `nameOf` gives
    // exactly one name's length.
    rq::text::Name originalName{};
    std::copy(original.begin(), original.end(), originalName.begin());
    image.setName(static_cast<std::size_t>(item), originalName);
    image.save(dir.file("game.smc"));
    std::vector<std::string> arguments = {"proof", dir.file("game.smc").string()};
    const bool translated = !translation.isEmpty();
    rq::text::Name shown = originalName;
    if (translated) {
        // The entry is tied to its item by the msgctxt, with the number padded to three digits:
        // item 42 becomes "item 042".
        const std::string po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                               "msgctxt \"item " +
                               QStringLiteral("%1").arg(item, 3, 10, QLatin1Char('0')).toStdString() +
                               "\"\nmsgid \"x\"\nmsgstr \"" + translation.toStdString() + "\"\n";
        SyntheticImage::writeFile(dir.file("es.po"), {po.begin(), po.end()});
        arguments.push_back(dir.file("es.po").string());
        // Parses the same text that is written to es.tbl below, so the expected codes and the
        // program's rest on one table. An empty text stands for a run without --table.
        const auto texts = rq::translation::readTableFile(table.toStdString());
        QVERIFY(texts.problems.empty());
        // These are the codes expected in the cells, with a blank where text has no code. The
        // bars, crosses and mark are not derived from them but written out in the rows.
        shown = rq::proof::sheetNameOf(rq::text::parseName(translation.toStdString(), texts.table)).codes;
        if (!table.isEmpty()) {
            const QByteArray bytes = table.toUtf8();
            SyntheticImage::writeFile(dir.file("es.tbl"), {bytes.begin(), bytes.end()});
            arguments.insert(arguments.end(), {"--table", dir.file("es.tbl").string()});
        }
    }
    // Stays empty without a glyph file, and the comparison then uses the canvas alone.
    std::optional<rq::proof::TeamGlyphs> team;
    if (!glyphs.isEmpty()) {
        const QByteArray bytes = glyphs.toUtf8();
        SyntheticImage::writeFile(dir.file("es.glyphs"), {bytes.begin(), bytes.end()});
        arguments.insert(arguments.end(), {"--glyphs", dir.file("es.glyphs").string()});
        team = rq::proof::readGlyphFile(
            {reinterpret_cast<const std::uint8_t *>(bytes.data()), static_cast<std::size_t>(bytes.size())},
            "es.glyphs");
    }
    arguments.insert(arguments.end(), {"-o", dir.file("names.png").string()});
    std::ostringstream out;
    std::ostringstream err;
    // With blank names everywhere else, 1 can only come from the item under test. A wrong status
    // ends the test here, before the PNG is read.
    QCOMPARE(rq::cli::run(arguments, out, err), redFrame ? 1 : 0);

    const QImage sheet(QString::fromStdString(dir.file("names.png").string()), "png");
    QVERIFY(!sheet.isNull());
    // Takes the geometry from the layout class with the same item count, and with `translated`, as
    // a PO file changes the layout. `area` is then the translation's place, or the original's when
    // there is none.
    const rq::proof::NameSheet layout(kItems, translated);
    QCOMPARE(sheet.size(), QSize(layout.width(), layout.height()));
    const auto area = layout.nameArea(static_cast<std::size_t>(item), translated);

    // The 176x16 drawing area, pixel for pixel: the canvas's glyphs, the
    // team's where it gives one, a red cross over a blank where text has no code.
    const QImage canvas = canvasOf(shown);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const auto code = shown[static_cast<std::size_t>(x / 16)];
            QRgb expected = canvas.pixel(x, y);
            if (team && team->redraws(code)) {
                // A glyph pixel covers 2x2 pixels of the sheet: x = 37, y = 5 falls in cell 2, at
                // glyph row 2, pixel 2.
                const auto ink =
                    team->pixels(code)[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x % 16 / 2)];
                const auto rgb = rq::text::kSheetPalette[ink];
                expected = qRgb(rgb.red, rgb.green, rgb.blue);
            }
            const QRgb pixel = sheet.pixel(area.x + x, area.y + y);
            if (crossed.contains(x / 16)) {
                // Both diagonals red; beside them the blank cell or the stroke's width.
                const bool diagonal = x % 16 == y || 15 - x % 16 == y;
                // On a diagonal only red passes; elsewhere red or the expected pixel does, so the
                // stroke may be wider than one pixel.
                if (diagonal ? pixel != kRed : pixel != kRed && pixel != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of the crossed cell").arg(x).arg(y)));
                continue;
            }
            if (pixel != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of the name differs").arg(x).arg(y)));
        }

    // The frame around it, and the marks below and beside it.
    const QRgb frame = redFrame ? kRed : kBlack;
    // From -1 to the canvas width inclusive, so the corners of the upper and lower frame lines are
    // compared too.
    for (int x = -1; x <= canvas.width(); ++x) {
        QCOMPARE(sheet.pixel(area.x + x, area.y - 1), frame);
        QCOMPARE(sheet.pixel(area.x + x, area.y + canvas.height()), frame);
    }
    // One sample for each of the 11 cells, at its middle and three rows under the frame line: for
    // cell 4 that is 72 pixels in. A missing bar fails, and so does one too many.
    for (int cell = 0; cell < 11; ++cell) {
        const QRgb below = sheet.pixel(area.x + 16 * cell + 8, area.y + 19);
        QCOMPARE(below == kRed, bars.contains(cell));
    }
    int redBeside = 0;
    // The search starts at 2 past the drawing area, since a red frame line at 0 would otherwise
    // count as a mark. It ends at the sheet's edge at the latest, which matters for items in the
    // last column.
    const int end = std::min(sheet.width(), area.x + canvas.width() + 70);
    for (int y = area.y; y < area.y + 16; ++y)
        for (int x = area.x + canvas.width() + 2; x < end; ++x)
            redBeside += sheet.pixel(x, y) == kRed;
    QCOMPARE(redBeside > 0, mark);
}

int main(int argc, char **argv) {
    // QApplication chooses its platform plugin when it is constructed, so the variable has to be
    // set before. A value given from outside is kept; otherwise the test runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProofSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "proof_sheet_test.moc"
