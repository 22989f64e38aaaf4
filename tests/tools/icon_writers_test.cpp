// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "gif_writer.h"
#include "ico_writer.h"
#include "indexed_image.h"
#include "ui/app_icon.h"
#include "ui/frm_about.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

#include <variant>

using rq::icons::IndexedImage;

// Encodes generated pictures with the GIF and ICO writers, reads the bytes back through Qt's image
// readers and compares them pixel by pixel with the source. The writers return a variant holding
// either the bytes or an error, so the tests look at which one came back before they use it. Other
// tests feed in pictures that must be refused and compare the reason given. The last one opens the
// pictures that ship with the program and checks that they agree with each other.
class TestIconWriters : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data runs first and fills a table, then its
    // partner runs once for each row. Renaming one of a pair without the other breaks the link.
    void gifRoundTrip_data();
    void gifRoundTrip();
    void icoRoundTrip();
    void tooManyColours();
    void unwritablePictures_data();
    void unwritablePictures();
    void shippedPictures();
};

namespace {

// A picture of seeded noise over `colours` colours, index 0 transparent
// when asked: noise keeps the GIF dictionary growing until it must restart.
IndexedImage noise(int width, int height, int colours, bool transparent, quint32 seed) {
    // The generator is seeded by the caller, so a failing picture comes out the same on the next
    // run.
    QRandomGenerator random(seed);
    IndexedImage image{width, height, {}, {}, transparent};
    // Red equals the index, so up to 256 entries all differ and a wrong index shows up as a wrong
    // colour. Entry 10, for example, is (10, 245, 114), since 370 % 256 is 114.
    for (int i = 0; i < colours; ++i)
        image.palette.append(transparent && i == 0 ? qRgba(0, 0, 0, 0) : qRgb(i, 255 - i, (i * 37) % 256));
    for (int i = 0; i < width * height; ++i)
        image.pixels.append(uchar(random.bounded(colours)));
    return image;
}

// Reads one picture of the data, counting from 0. A failed read yields a null image, whose 0 x 0
// size then fails the size check in compareToSource(). The result is ARGB32 whatever the file's
// depth, so pixels can be compared directly.
QImage decode(const QByteArray &data, const char *format, int index = 0) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    if (index > 0) reader.jumpToImage(index);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Has to return void, because QCOMPARE and QVERIFY2 leave the function with a plain return when
// they fail. The size is checked first, so the loops never ask for a pixel outside the decoded
// picture.
void compareToSource(const QImage &decoded, const IndexedImage &source) {
    QCOMPARE(decoded.size(), QSize(source.width, source.height));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const QRgb want = source.palette[source.at(x, y)];
            const QRgb got = decoded.pixel(x, y);
            // A fully transparent pixel has no visible colour, so only its alpha has to survive;
            // other pixels must match exactly.
            if (qAlpha(want) == 0)
                QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else
                QVERIFY2(got == want, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

// Why a writer wrote nothing; empty when it wrote.
QString reasonOf(const rq::icons::Encoded &encoded) {
    const auto *error = std::get_if<rq::icons::EncodeError>(&encoded);
    return error ? error->reason : QString();
}

} // namespace

void TestIconWriters::gifRoundTrip_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("paletteSize");
    QTest::addColumn<bool>("transparent");

    // Each row names the colours used and the palette size asked for, which may be larger: 100
    // colours go into 128 entries, 3 into 4. The restart row has 30000 pixels of 256 colours, far
    // more than the 4096 codes a GIF dictionary can hold. The single-colour row does the opposite:
    // its runs grow by one pixel per code, to about 360 pixels by the end of 65536.
    QTest::newRow("one pixel") << 1 << 1 << 2 << 2 << false;
    QTest::newRow("About picture size") << 64 << 64 << 128 << 128 << false;
    QTest::newRow("with transparency") << 64 << 64 << 100 << 128 << true;
    QTest::newRow("dictionary restarts") << 200 << 150 << 256 << 256 << false;
    QTest::newRow("few colours, long rows") << 300 << 7 << 3 << 4 << true;
    QTest::newRow("one colour") << 256 << 256 << 1 << 2 << false;
}

void TestIconWriters::gifRoundTrip() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);
    QFETCH(int, paletteSize);
    QFETCH(bool, transparent);
    // Deriving the seed from the row keeps each row's noise fixed, whichever rows are run.
    const IndexedImage source = noise(width, height, colours, transparent, quint32(width * 1000 + colours));
    const rq::icons::Encoded encoded = rq::icons::writeGif(source, paletteSize);
    QVERIFY2(std::holds_alternative<QByteArray>(encoded), qPrintable(reasonOf(encoded)));
    const QByteArray &gif = std::get<QByteArray>(encoded);
    QVERIFY(gif.startsWith("GIF89a"));
    // The packed field of the screen descriptor gives the palette's size.
    QCOMPARE(2 << (uchar(gif[10]) & 0x07), paletteSize);
    compareToSource(decode(gif, "gif"), source);
}

void TestIconWriters::icoRoundTrip() {
    // Index 0 is the transparent one, so the 256-colour picture fills the palette with 255 opaque
    // colours and a transparent entry. At one byte a pixel, a row of the 13-pixel picture would
    // take 13 bytes and be padded to 16, as bitmap rows end on a multiple of 4.
    const IndexedImage small = noise(16, 16, 200, true, 1);
    const IndexedImage large = noise(32, 32, 256, true, 2);
    const IndexedImage odd = noise(13, 5, 5, true, 3); // rows that need padding
    const rq::icons::Encoded encoded = rq::icons::writeIco({small, large, odd});
    QVERIFY2(std::holds_alternative<QByteArray>(encoded), qPrintable(reasonOf(encoded)));
    const QByteArray &ico = std::get<QByteArray>(encoded);
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), 3);
    compareToSource(decode(ico, "ico", 0), small);
    compareToSource(decode(ico, "ico", 1), large);
    compareToSource(decode(ico, "ico", 2), odd);
}

void TestIconWriters::tooManyColours() {
    // All 400 pixels differ: red counts to 255 and green carries on, so pixel 300 is (44, 1, 0).
    // The whole picture is over the limit of 256, while its top ten rows hold only 200 colours and
    // must be accepted.
    QImage image(20, 20, QImage::Format_RGB32);
    for (int i = 0; i < 400; ++i)
        image.setPixel(i % 20, i / 20, qRgb(i % 256, i / 256, 0));
    QVERIFY(!rq::icons::toIndexed(image, 256));
    QVERIFY(rq::icons::toIndexed(image.copy(0, 0, 20, 10), 256));
}

// Pictures a format cannot hold: no bytes, and the reason.
void TestIconWriters::unwritablePictures_data() {
    // The sizes sit just past a limit or at zero, such as 65536 for a GIF and 257 for an icon. The
    // icon rows give a palette size of 0 because writeIco() takes none.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<QSize>>("sizes"); // one picture for a GIF, any number for an icon
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("paletteSize");
    QTest::addColumn<QString>("reason");

    QTest::newRow("GIF, more colours than the palette")
        << "gif" << QList{QSize(4, 4)} << 129 << 128
        << "the picture has 129 colours, more than the palette's 128";
    QTest::newRow("GIF, palette not a power of two")
        << "gif" << QList{QSize(4, 4)} << 2 << 100
        << "a GIF palette holds 2, 4, 8, ... or 256 colours, not 100";
    QTest::newRow("GIF, palette too large") << "gif" << QList{QSize(4, 4)} << 2 << 512
                                            << "a GIF palette holds 2, 4, 8, ... or 256 colours, not 512";
    QTest::newRow("GIF, no pixels") << "gif" << QList{QSize(0, 5)} << 2 << 2
                                    << "a 0 x 5 picture does not fit a GIF (1 to 65535 pixels a side)";
    QTest::newRow("GIF, too wide") << "gif" << QList{QSize(65536, 1)} << 2 << 2
                                   << "a 65536 x 1 picture does not fit a GIF (1 to 65535 pixels a side)";
    QTest::newRow("icon, second picture too tall")
        << "ico" << QList{QSize(16, 16), QSize(16, 257)} << 2 << 0
        << "a 16 x 257 picture does not fit an icon (1 to 256 pixels a side)";
    QTest::newRow("icon, no pixels") << "ico" << QList{QSize(0, 0)} << 2 << 0
                                     << "a 0 x 0 picture does not fit an icon (1 to 256 pixels a side)";
    QTest::newRow("icon, no picture")
        << "ico" << QList<QSize>{} << 2 << 0 << "an icon needs at least one picture";
}

void TestIconWriters::unwritablePictures() {
    QFETCH(QString, format);
    QFETCH(QList<QSize>, sizes);
    QFETCH(int, colours);
    QFETCH(int, paletteSize);
    QFETCH(QString, reason);
    QList<IndexedImage> pictures;
    for (const QSize size : sizes)
        pictures.append(noise(size.width(), size.height(), colours, false, 5));
    // A GIF takes the first picture alone, an icon the whole list, which may be empty.
    const rq::icons::Encoded encoded = format == u"gif" ? rq::icons::writeGif(pictures.value(0), paletteSize)
                                                        : rq::icons::writeIco(pictures);
    // If the writer produced bytes after all, reasonOf() is empty and the comparison with the
    // expected text fails.
    QCOMPARE(reasonOf(encoded), reason);
}

// The pictures the program and its packages carry: sizes and colour depths.
void TestIconWriters::shippedPictures() {
    const QIcon icon = rq::ui::applicationIcon();
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    for (const char *path : {rq::ui::kIcon16Path, rq::ui::kIcon32Path}) {
        const QImage image(QString::fromLatin1(path));
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QVERIFY(image.colorCount() <= 256);
    }

    QFile gif(QString::fromLatin1(kAboutPicturePath));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    const QByteArray data = gif.readAll();
    QVERIFY(data.startsWith("GIF89a"));
    // The low three bits hold n for a palette of 2 << n colours, so 128 colours are stored as 6.
    QCOMPARE(2 << (uchar(data[10]) & 0x07), 128);
    const QImage about = decode(data, "gif");
    // Image equality covers the pixel format too, so both sides are brought to ARGB32. Scaling
    // without smoothing turns each pixel of the 32 x 32 icon into a 2 x 2 block, with no new
    // colours.
    const QImage large =
        QImage(QString::fromLatin1(rq::ui::kIcon32Path)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(about, large.scaled(64, 64));

    QFile ico(QStringLiteral(RQ_ICON_ICO));
    QVERIFY(ico.open(QIODevice::ReadOnly));
    // This buffer serves the picture count; decode() builds its own from the same bytes, so the
    // reader's position does not matter.
    QBuffer buffer;
    buffer.setData(ico.readAll());
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), 2);
    QCOMPARE(decode(buffer.data(), "ico", 0),
             QImage(QString::fromLatin1(rq::ui::kIcon16Path)).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(decode(buffer.data(), "ico", 1), large);
}

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it
// for the slots to be found.
QTEST_MAIN(TestIconWriters)
#include "icon_writers_test.moc"
