// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Build step: turns the icon artwork (XPM, hand-drawn pixel art) into the
// files the program and its packages carry. Qt reads GIF but cannot write
// it, and writes ICO only in full colour, so those two are written here.
//
//   rq-icon-tool OUTDIR ICON16.xpm ICON32.xpm [SIZE=MASTER.xpm...]
//
// writes app_icon_16.png, app_icon_32.png (256 colours), app_icon.ico (both
// sizes, 256 colours) and about.gif (the 32-pixel icon at double size, 64 x
// 64, with a 128-colour palette). Each SIZE=MASTER pair writes
// hicolor_SIZE.png, the desktop icon of that size, from a pixel-art master:
// scaled up by a whole factor with nearest neighbour so it stays crisp, or,
// for a master a little larger than SIZE, with its transparent border cut
// off evenly. Any other size would blur the art and is refused.

#include "gif_writer.h"
#include "ico_writer.h"
#include "indexed_image.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <variant>

namespace {

using rq::icons::IndexedImage;

[[nodiscard]] bool fail(const QString &message) {
    QTextStream(stderr) << "rq-icon-tool: " << message << '\n';
    return false;
}

[[nodiscard]] bool writeFile(const QString &path, const rq::icons::Encoded &encoded) {
    if (const auto *error = std::get_if<rq::icons::EncodeError>(&encoded))
        return fail(QStringLiteral("cannot write %1: %2").arg(path, error->reason));
    const QByteArray &data = std::get<QByteArray>(encoded);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

[[nodiscard]] std::optional<IndexedImage> load(const QString &path, int size, int maxColours) {
    const QImage image(path);
    if (image.isNull() || image.size() != QSize(size, size)) {
        (void)fail(QStringLiteral("%1 is not a %2 x %2 picture").arg(path).arg(size));
        return std::nullopt;
    }
    auto indexed = rq::icons::toIndexed(image, maxColours);
    if (!indexed)
        (void)fail(
            QStringLiteral("%1 has more than %2 colours or partial transparency").arg(path).arg(maxColours));
    return indexed;
}

[[nodiscard]] bool writePng(const QString &path, const IndexedImage &image) {
    if (!rq::icons::toQImage(image).save(path, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

[[nodiscard]] bool hasTransparentBorder(const QImage &image, int border) {
    const QRect keep(border, border, image.width() - 2 * border, image.height() - 2 * border);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!keep.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// One desktop icon of `size` pixels from a square master.
[[nodiscard]] bool writeDesktopIcon(const QString &outDir, int size, const QString &masterPath) {
    const QImage master = QImage(masterPath).convertToFormat(QImage::Format_ARGB32);
    if (master.isNull() || master.width() != master.height())
        return fail(QStringLiteral("%1 is not a square picture").arg(masterPath));
    const int side = master.width();
    QImage icon;
    if (size % side == 0) {
        icon = master.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else if (size < side && (side - size) % 2 == 0 && hasTransparentBorder(master, (side - size) / 2)) {
        const int border = (side - size) / 2;
        icon = master.copy(border, border, size, size);
    } else {
        return fail(
            QStringLiteral("cannot draw a %1-pixel icon from %2 (%3 pixels) without blurring it: the size "
                           "must be a whole multiple of the master's, or smaller by an even number of "
                           "pixels with that border of the master transparent")
                .arg(size)
                .arg(masterPath)
                .arg(side));
    }
    const auto indexed = rq::icons::toIndexed(icon, 256);
    if (!indexed)
        return fail(QStringLiteral("%1 has more than 256 colours or partial transparency").arg(masterPath));
    return writePng(QDir(outDir).filePath(QStringLiteral("hicolor_%1.png").arg(size)), *indexed);
}

// "SIZE=MASTER.xpm"
[[nodiscard]] bool writeDesktopIcon(const QString &outDir, const QString &request) {
    const auto equals = request.indexOf(u'=');
    bool sizeOk = false;
    const int size = equals > 0 ? request.left(equals).toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) return fail(QStringLiteral("\"%1\" is not SIZE=MASTER.xpm").arg(request));
    return writeDesktopIcon(outDir, size, request.mid(equals + 1));
}

[[nodiscard]] bool run(const QString &outDir, const QString &icon16, const QString &icon32) {
    constexpr int kAboutColours = 128;
    const auto small = load(icon16, 16, 256);
    const auto large = load(icon32, 32, kAboutColours);
    if (!small || !large) return false;
    const QDir out(outDir);
    if (!QDir().mkpath(outDir)) return fail(QStringLiteral("cannot create %1").arg(outDir));

    const QImage doubled =
        rq::icons::toQImage(*large).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const auto about = rq::icons::toIndexed(doubled, kAboutColours);
    if (!about)
        return fail(
            QStringLiteral("%1 at double size has more than %2 colours").arg(icon32).arg(kAboutColours));
    return writePng(out.filePath(QStringLiteral("app_icon_16.png")), *small) &&
           writePng(out.filePath(QStringLiteral("app_icon_32.png")), *large) &&
           writeFile(out.filePath(QStringLiteral("app_icon.ico")), rq::icons::writeIco({*small, *large})) &&
           writeFile(out.filePath(QStringLiteral("about.gif")), rq::icons::writeGif(*about, kAboutColours));
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        QTextStream(stderr) << "usage: rq-icon-tool OUTDIR ICON16.xpm ICON32.xpm [SIZE=MASTER.xpm...]\n";
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    bool ok = run(outDir, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    for (int i = 4; i < argc; ++i)
        ok = writeDesktopIcon(outDir, QString::fromLocal8Bit(argv[i])) && ok;
    return ok ? 0 : 1;
}
