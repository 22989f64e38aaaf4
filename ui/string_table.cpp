// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/string_table.h"

#include <QFile>

#include <limits>
#include <utility>

// The resources live in a static library; naming the initialiser here makes
// the linker keep them in every program that looks a string up.
static void initStringResources() { Q_INIT_RESOURCE(rq_strings); }

namespace rq::ui {

StringTable::StringTable(QHash<qint16, QString> texts) : m_texts(std::move(texts)) {}

StringTable StringTable::fromText(QStringView text) {
    QHash<qint16, QString> texts;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        bool ok = false;
        const int id = line.first(eq).toInt(&ok, 10);
        if (!ok || id < std::numeric_limits<qint16>::min() || id > std::numeric_limits<qint16>::max())
            continue;
        texts.insert(static_cast<qint16>(id), line.sliced(eq + 1).toString());
    }
    return StringTable(std::move(texts));
}

QString StringTableError::message() const {
    return QStringLiteral("cannot read the string table %1: %2").arg(path, reason);
}

StringTableRead StringTable::fromFile(const QString &path) {
    initStringResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return StringTableError{path, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return StringTableError{path, file.errorString()};
    return fromText(QString::fromUtf8(bytes));
}

bool StringTable::isSpanish(const QLocale &locale) { return locale.language() == QLocale::Spanish; }

StringTable StringTable::forLocale(const QLocale &locale) {
    const QString path =
        isSpanish(locale) ? QString::fromLatin1(kSpanishTablePath) : QString::fromLatin1(kEnglishTablePath);
    // An unreadable embedded table is a broken build; the windows then show
    // their bare IDs, which makes the fault plain to see.
    StringTableRead read = fromFile(path);
    if (const auto *error = std::get_if<StringTableError>(&read)) {
        qWarning("%s", qUtf8Printable(error->message()));
        return StringTable();
    }
    return std::get<StringTable>(std::move(read));
}

const StringTable &StringTable::application() {
    static const StringTable table = forLocale(QLocale::system());
    return table;
}

std::optional<QString> StringTable::lookup(qint16 id) const {
    const auto it = m_texts.constFind(id);
    if (it == m_texts.cend()) return std::nullopt;
    return *it;
}

} // namespace rq::ui
