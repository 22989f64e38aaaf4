// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The embedded bitmaps, read back byte by byte, and the facts the artwork must
// keep whatever is redrawn.

#include "render/glyph_sheets.h"
#include "render/name_canvas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <vector>

namespace {

// Indices into the palette below. Teal is the background that fills an empty cell, and white is
// the body of a glyph.
constexpr int kTeal = 6;
constexpr int kWhite = 15;

// The order matters: a pixel's 4-bit value is used directly as the index here, so 6 gives (0, 128,
// 128) and 15 gives (255, 255, 255).
constexpr std::array<QRgb, 16> kStandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// Reads a little-endian field of up to four bytes by starting at its last, most significant byte
// and shifting. The bytes 00 03 00 00 give 768. The caller must make sure that offset + size lies
// within the array.
[[nodiscard]] quint32 le(const QByteArray &bytes, int offset, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// A file that does not open gives an empty array rather than a failure, so callers that need a
// header must have a readable resource.
[[nodiscard]] QByteArray resourceBytes(const char *path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Palette index of every pixel, [row][column] from the top, straight from the
// 4-bit bottom-up pixel array.
using IndexGrid = std::vector<std::vector<int>>;

// Decodes the pixels without Qt's image reader, so that loadedSheetsMatchTheirFiles has an
// independent result to compare with. It takes width, height and pixel offset from the header and
// checks none of them; bitmapFormat is the test that pins these fields.
[[nodiscard]] IndexGrid indicesOf(const QByteArray &bmp) {
    const int width = static_cast<int>(le(bmp, 18, 4));
    const int height = static_cast<int>(le(bmp, 22, 4));
    const int offset = static_cast<int>(le(bmp, 10, 4));
    // Stored rows are padded to a multiple of four bytes. A width of 768 gives (3072 + 31) / 32 *
    // 4 = 384 bytes, and 128 gives 64.
    const int stride = (width * 4 + 31) / 32 * 4;
    IndexGrid grid(height, std::vector<int>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The file stores the bottom row first, so y = 0 reads the last stored row. Two pixels
            // share a byte.
            const auto byte = static_cast<quint8>(bmp[offset + (height - 1 - y) * stride + x / 2]);
            // The left pixel of a pair is in the high four bits: 0x6F is index 6, then index 15.
            grid[y][x] = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
        }
    }
    return grid;
}

[[nodiscard]] const IndexGrid &textSheet() {
    // Parsed once, on the first call. The static also keeps the returned reference valid for every
    // later test.
    static const IndexGrid grid = indicesOf(resourceBytes(rq::render::kTextSheetResource));
    return grid;
}

[[nodiscard]] const IndexGrid &symbolSheet() {
    static const IndexGrid grid = indicesOf(resourceBytes(rq::render::kSymbolSheetResource));
    return grid;
}

// Cells are 8 pixels wide and lie side by side in a single strip, so cell 26 covers columns 208 to
// 215. Each comparison adds 0 or 1, which gives a result from 0 to 8.
[[nodiscard]] int countInRow(const IndexGrid &sheet, int cell, int row, int ink) {
    int count = 0;
    for (int u = 0; u < 8; ++u)
        count += sheet[row][cell * 8 + u] == ink;
    return count;
}

[[nodiscard]] bool rowHasWhite(const IndexGrid &sheet, int cell, int row) {
    return countInRow(sheet, cell, row, kWhite) > 0;
}

// Stricter than having no white: one black or grey shadow pixel is enough to make this false.
[[nodiscard]] bool rowIsTeal(const IndexGrid &sheet, int cell, int row) {
    return countInRow(sheet, cell, row, kTeal) == 8;
}

// Turns a cell into eight lines of eight letters, so that a failed comparison shows the artwork
// itself. An index outside the four used inks becomes '?', so two different stray indices would
// look equal here; onlyFourPaletteEntries rules them out.
[[nodiscard]] QString cellText(const IndexGrid &sheet, int cell) {
    QString text;
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            switch (sheet[v][cell * 8 + u]) {
            case 0: text += u'K'; break;
            case 6: text += u'T'; break;
            case 8: text += u'G'; break;
            case 15: text += u'W'; break;
            default: text += u'?'; break;
            }
        }
        text += u'\n';
    }
    return text;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row that its matching _data slot
// supplies. The tests cover the stored file format, the rules for the artwork, and what the loader
// returns for good and unreadable sheets. The artwork tests read the index grids, not the loaded
// images.
class TestGlyphSheets : public QObject {
    Q_OBJECT

private slots:
    void bitmapFormat_data();
    void bitmapFormat();
    void loadedSheetsMatchTheirFiles_data();
    void loadedSheetsMatchTheirFiles();
    void onlyFourPaletteEntries();
    void cellEmptiness_data();
    void cellEmptiness();
    void gridMarksAreIdentical();
    void capitalAIsTheGivenOne();
    void smallLetterRows_data();
    void smallLetterRows();
    void fullHeightGlyphs_data();
    void fullHeightGlyphs();
    void statusMarksInMiddleRows_data();
    void statusMarksInMiddleRows();
    void unreadableSheet_data();
    void unreadableSheet();
    void unreadableSheetIsWarnedAndDrawsBlack();
};

void TestGlyphSheets::bitmapFormat_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::newRow("text sheet 101") << QString::fromLatin1(rq::render::kTextSheetResource) << 768;
    QTest::newRow("symbol sheet 102") << QString::fromLatin1(rq::render::kSymbolSheetResource) << 128;
}

void TestGlyphSheets::bitmapFormat() {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bmp = file.readAll();
    // 118 = 14 bytes of file header + 40 of info header + 16 palette entries of 4 bytes. This must
    // come before the reads below, which do not check their range.
    QVERIFY(bmp.size() >= 118);

    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(le(bmp, 2, 4), static_cast<quint32>(bmp.size()));
    QCOMPARE(le(bmp, 14, 4), 40u); // BITMAPINFOHEADER
    QCOMPARE(static_cast<int>(le(bmp, 18, 4)), width);
    QCOMPARE(static_cast<int>(le(bmp, 22, 4)), 8);
    QCOMPARE(le(bmp, 26, 2), 1u); // planes
    QCOMPARE(le(bmp, 28, 2), 4u); // bits per pixel
    QCOMPARE(le(bmp, 30, 4), 0u); // BI_RGB
    const quint32 used = le(bmp, 46, 4);
    // In this header field 0 stands for the full palette of the bit depth, which is 16 entries at
    // 4 bits, so both values mean the same.
    QVERIFY(used == 0 || used == 16);

    const int paletteAt = 14 + 40;
    for (int i = 0; i < 16; ++i) {
        const int entry = paletteAt + 4 * i;
        // A palette entry is stored as blue, green, red and a spare byte, hence the reversed
        // offsets. Entry 6 starts at byte 54 + 24 = 78.
        const QRgb colour = qRgb(static_cast<quint8>(bmp[entry + 2]), static_cast<quint8>(bmp[entry + 1]),
                                 static_cast<quint8>(bmp[entry]));
        QCOMPARE(colour, kStandardPalette[i]);
    }
    const quint32 offset = le(bmp, 10, 4);
    QCOMPARE(offset, static_cast<quint32>(paletteAt + 16 * 4));
    // Both widths fill whole 4-byte groups, so rows have no padding and the pixel data is exactly
    // width / 2 * 8 bytes: 3072 for the text sheet and 512 for the symbol sheet.
    QCOMPARE(static_cast<quint32>(bmp.size()) - offset, static_cast<quint32>(width / 2 * 8));
}

void TestGlyphSheets::loadedSheetsMatchTheirFiles_data() {
    QTest::addColumn<bool>("text");
    QTest::newRow("imgText") << true;
    QTest::newRow("imgSymb") << false;
}

void TestGlyphSheets::loadedSheetsMatchTheirFiles() {
    QFETCH(bool, text);
    const auto sheets = rq::render::loadGlyphSheets();
    const QImage &image = text ? sheets.imgText : sheets.imgSymb;
    const IndexGrid &grid = text ? textSheet() : symbolSheet();
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(static_cast<int>(grid[0].size()), 8));
    for (int y = 0; y < image.height(); ++y) {
        // Compares Qt's decoded colour with the colour of the index parsed from the file. qRgb
        // sets alpha to 255, which matches the opaque pixels of an RGB32 image.
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), kStandardPalette[grid[y][x]]);
    }
}

void TestGlyphSheets::onlyFourPaletteEntries() {
    // The list holds pointers so that the grids are not copied.
    for (const IndexGrid *sheet : {&textSheet(), &symbolSheet()}) {
        for (const auto &row : *sheet) {
            for (const int ink : row)
                QVERIFY2(ink == 0 || ink == 6 || ink == 8 || ink == 15, qPrintable(QString::number(ink)));
        }
    }
}

void TestGlyphSheets::cellEmptiness_data() {
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("empty");
    for (int k = 0; k < 96; ++k)
        QTest::addRow("text %d (code %d)", k, 160 + k) << true << k << (k == 79 || k == 95);
    for (int k = 0; k < 16; ++k)
        QTest::addRow("symbol %d (code %d)", k, 32 + k) << false << k << false;
}

void TestGlyphSheets::cellEmptiness() {
    QFETCH(bool, text);
    QFETCH(int, cell);
    QFETCH(bool, empty);
    const IndexGrid &sheet = text ? textSheet() : symbolSheet();
    int teal = 0;
    int white = 0;
    for (int v = 0; v < 8; ++v) {
        teal += countInRow(sheet, cell, v, kTeal);
        white += countInRow(sheet, cell, v, kWhite);
    }
    if (empty)
        QCOMPARE(teal, 64);
    else
        QVERIFY2(white > 0, "a glyph cell without a white body");
}

void TestGlyphSheets::gridMarksAreIdentical() {
    // Cells 82 and 83 are codes 242 and 243. Redrawing one requires the same change to the other.
    QCOMPARE(cellText(textSheet(), 83), cellText(textSheet(), 82));
}

// Pins cell 0 pixel by pixel, shadow included, so any change to this glyph fails here.
void TestGlyphSheets::capitalAIsTheGivenOne() {
    QCOMPARE(cellText(textSheet(), 0), QStringLiteral("TTWWWKTT\n"
                                                      "TWWKWWKT\n"
                                                      "TWKGTWKT\n"
                                                      "WWKTTWWK\n"
                                                      "WWWWWWWK\n"
                                                      "WWKKKWWK\n"
                                                      "WWKGTWWK\n"
                                                      "KKGTTKKG\n"));
}

void TestGlyphSheets::smallLetterRows_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("ascends");
    QTest::addColumn<bool>("descends");
    const QByteArray ascenders = "bdfhijklt"; // i and j by their dots
    const QByteArray descenders = "gjpqy";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // Small letters follow the 26 capitals: 'a' is cell 26, 'g' is 32 and 'z' is 51.
        QTest::addRow("%c", letter) << 26 + (letter - 'a') << ascenders.contains(letter)
                                    << descenders.contains(letter);
    }
}

void TestGlyphSheets::smallLetterRows() {
    QFETCH(int, cell);
    QFETCH(bool, ascends);
    QFETCH(bool, descends);
    const IndexGrid &sheet = textSheet();
    QVERIFY2(rowHasWhite(sheet, cell, 2), "body must reach the third row");
    if (ascends) {
        // An ascender only has to reach the top row; row 1 is left free, since the dot of an i or
        // j may be followed by a gap.
        QVERIFY(rowHasWhite(sheet, cell, 0));
    } else {
        QVERIFY(rowIsTeal(sheet, cell, 0));
        QVERIFY(rowIsTeal(sheet, cell, 1));
    }
    // Works both ways: descenders must have white in the last row and the other letters must not.
    // Shadow pixels there are allowed for either.
    QCOMPARE(rowHasWhite(sheet, cell, 7), descends);
}

void TestGlyphSheets::fullHeightGlyphs_data() {
    QTest::addColumn<int>("cell");
    for (int k = 0; k < 26; ++k)
        QTest::addRow("capital %c", 'A' + k) << k;
    for (int k = 0; k < 10; ++k)
        QTest::addRow("digit %d", k) << 52 + k;
    const char *bold[] = {"L", "R", "H", "M", "P"};
    for (int k = 0; k < 5; ++k)
        QTest::addRow("bold %s", bold[k]) << 84 + k;
}

void TestGlyphSheets::fullHeightGlyphs() {
    QFETCH(int, cell);
    const IndexGrid &sheet = textSheet();
    QVERIFY(rowHasWhite(sheet, cell, 0));
    QVERIFY(rowHasWhite(sheet, cell, 6));
    // The white body has to reach row 6, which leaves row 7 for its shadow. Any pixel that is not
    // teal satisfies this check.
    QVERIFY2(!rowIsTeal(sheet, cell, 7), "the shadow of the bottom row belongs in row 7");
}

void TestGlyphSheets::statusMarksInMiddleRows_data() {
    QTest::addColumn<int>("cell");
    QTest::newRow("H") << 10;
    QTest::newRow("M") << 11;
    QTest::newRow("P") << 12;
}

void TestGlyphSheets::statusMarksInMiddleRows() {
    QFETCH(int, cell);
    const IndexGrid &sheet = symbolSheet();
    for (int row : {0, 1, 6, 7})
        QVERIFY2(!rowHasWhite(sheet, cell, row), qPrintable(QStringLiteral("white in row %1").arg(row)));
    for (int row = 2; row <= 5; ++row)
        QVERIFY(rowHasWhite(sheet, cell, row));
}

void TestGlyphSheets::unreadableSheet_data() {
    QTest::addColumn<QString>("name"); // under a fresh folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // Reasons are compared word for word, so a change in the wording from Qt or the system fails
    // these rows. Empty content means that no file is written: the first row then names nothing,
    // and "." names the temporary folder itself.
    QTest::newRow("missing") << "missing.bmp" << QByteArray() << "No such file or directory";
    QTest::newRow("folder") << "." << QByteArray() << "file to open is a directory";
    QTest::newRow("not a bitmap") << "text.bmp" << QByteArray("A0 letter A\n") << "Unable to read image data";
    // 100 bytes keep the "BM" signature and both headers but end inside the palette, which needs
    // 118.
    QTest::newRow("cut short") << "short.bmp" << resourceBytes(rq::render::kTextSheetResource).left(100)
                               << "Unable to read image data";
}

// The path and the reader's reason come back, not an empty image.
void TestGlyphSheets::unreadableSheet() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (!content.isEmpty()) {
        // The file object's scope ends before the sheet is read, which closes the file and flushes
        // the content to disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto read = rq::render::readGlyphSheet(path);
    const auto *error = std::get_if<rq::render::GlyphSheetError>(&read);
    // get_if gives null when an image was returned; stopping here protects the dereferences below.
    QVERIFY(error);
    QCOMPARE(error->path, path);
    QCOMPARE(error->reason, reason);
    QCOMPARE(error->message(), QStringLiteral("cannot read the glyph sheet %1: %2").arg(path, reason));
}

// As an unreadable embedded string table: a warning, and the other sheet
// still loads; every glyph of the lost sheet then draws as a black cell.
void TestGlyphSheets::unreadableSheetIsWarnedAndDrawsBlack() {
    const QString lost = QStringLiteral(":/bitmaps/missing.bmp");
    // Must be registered before the load. The test also fails if this exact warning never arrives.
    QTest::ignoreMessage(QtWarningMsg,
                         "cannot read the glyph sheet :/bitmaps/missing.bmp: No such file or directory");
    const auto sheets = rq::render::loadGlyphSheets(lost);
    QVERIFY(sheets.imgText.isNull());
    QCOMPARE(sheets.imgSymb.size(), QSize(128, 8));

    rq::render::NameCanvas canvas;
    canvas.setSheets(sheets.imgText, sheets.imgSymb);
    // One glyph from each sheet: 0xA0 is cell 0 of the lost text sheet, and 0x2F is 47 - 32 = cell
    // 15 of the symbol sheet.
    const rq::text::NameCode run[] = {0xA0, 0x2F};
    canvas.Paint_Text(run, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QCOMPARE(canvas.image().pixel(x, y), qRgb(0, 0, 0));
            // Glyphs are drawn at double size, so each sheet pixel covers 2 by 2 canvas pixels.
            // Canvas pixel (21, 9) has x = 5 here and must match sheet pixel (122, 4).
            QCOMPARE(canvas.image().pixel(16 + x, y), sheets.imgSymb.pixel(15 * 8 + x / 2, y / 2));
        }
    }
}

QTEST_MAIN(TestGlyphSheets)
#include "glyph_sheets_test.moc"
