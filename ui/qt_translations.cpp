// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/qt_translations.h"

#include "ui/string_table.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace rq::ui {

// Fills the caller's translator with Qt's Spanish texts when the locale is Spanish. An empty
// result means either that nothing had to be loaded or that loading worked, so it does not tell
// whether the translator holds texts. The translator is not installed here.
std::optional<QString> loadQtTranslations(QTranslator &translator, const QLocale &locale) {
    if (!StringTable::isSpanish(locale)) return std::nullopt;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString name = QStringLiteral("qtbase_es");
    if (translator.load(name, folder)) return std::nullopt;
    return QStringLiteral("Qt's Spanish texts (%1.qm in %2) could not be loaded, so the file dialog and the "
                          "buttons stay in English; the package qt6-translations-l10n provides them.")
        .arg(name, QDir::toNativeSeparators(folder));
}

} // namespace rq::ui
