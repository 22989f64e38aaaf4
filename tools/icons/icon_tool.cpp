// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Build step: turns the icon artwork (XPM, hand-drawn pixel art) into the
// files the program and its packages carry. Qt reads GIF but cannot write
// it, and writes ICO only in full colour, so those two are written here.
//
//   rq-icon-tool OUTDIR ICON16.xpm ICON32.xpm
//
// writes app_icon_16.png, app_icon_32.png (256 colours), app_icon.ico (both
// sizes, 256 colours) and about.gif (the 32-pixel icon at double size, 64 x
// 64, with a 128-colour palette).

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
    if (argc != 4) {
        QTextStream(stderr) << "usage: rq-icon-tool OUTDIR ICON16.xpm ICON32.xpm\n";
        return 2;
    }
    return run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
               QString::fromLocal8Bit(argv[3]))
               ? 0
               : 1;
}
