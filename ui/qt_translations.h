// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Qt's own translations, loaded to match the editor's string table.

#include <QLocale>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QTranslator;
QT_END_NAMESPACE

namespace rq::ui {

// Qt's own texts (the file dialog, the buttons of a message box) follow the
// string table: when the locale chooses the Spanish table, Qt's "qtbase_es"
// from its translations folder is loaded into translator; for the English
// table nothing is loaded. Gives the reason when the Spanish texts are
// wanted and cannot be loaded, then Qt's texts stay English.
[[nodiscard]] std::optional<QString> loadQtTranslations(QTranslator &translator, const QLocale &locale);

} // namespace rq::ui
