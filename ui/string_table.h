// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's string table: its texts by ID, read from "ID=text" files
// (res/strings/).

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace rq::ui {

class StringTable;

// A table file that could not be read: its path and the system's reason.
struct StringTableError {
    QString path;
    QString reason;

    [[nodiscard]] QString message() const;
};

using StringTableRead = std::variant<StringTable, StringTableError>;

// User-interface texts by string ID. A missing ID and an empty text are
// different answers: lookup() gives std::nullopt only for the former.
class StringTable {
public:
    StringTable() = default;
    explicit StringTable(QHash<qint16, QString> texts);

    // Parses "ID=text" lines. Lines starting with '#', empty lines and lines
    // whose ID is not a signed 16-bit decimal number are ignored; a later
    // line for the same ID replaces an earlier one.
    [[nodiscard]] static StringTable fromText(QStringView text);

    // Reads a table from a file or resource, or says why it cannot.
    [[nodiscard]] static StringTableRead fromFile(const QString &path);

    // Whether a locale gets the Spanish table; every other one gets English.
    [[nodiscard]] static bool isSpanish(const QLocale &locale);

    // The embedded table for a locale: Spanish for Spanish, English otherwise.
    [[nodiscard]] static StringTable forLocale(const QLocale &locale);

    // The table the program uses, chosen by the system's language once.
    [[nodiscard]] static const StringTable &application();

    [[nodiscard]] std::optional<QString> lookup(qint16 id) const;
    [[nodiscard]] qsizetype size() const { return m_texts.size(); }
    [[nodiscard]] bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QHash<qint16, QString> m_texts;
};

inline constexpr auto kEnglishTablePath = ":/strings/strings_en.txt";
inline constexpr auto kSpanishTablePath = ":/strings/strings_es.txt";

} // namespace rq::ui
