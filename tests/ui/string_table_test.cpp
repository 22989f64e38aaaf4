// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/string_table.h"

#include <QKeySequence>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

using rq::ui::StringTable;

// Checks the string table at three levels: text parsed in memory, files read from disk, and the
// table picked for a locale. A lookup gives an optional text, so an ID with an empty text stays
// distinct from an absent ID, and a file read gives either a table or an error with path and
// reason. Qt Test runs each slot whose name ends in _data first, then its partner once per row,
// which fetches the columns by name. The slots share no state, so their order does not matter.
class TestStringTable : public QObject {
    Q_OBJECT

private slots:
    void parsing();
    void missingIsNotEmpty();
    void shippedTables_data();
    void shippedTables();
    void unreadableFile_data();
    void unreadableFile();
    void languageChoice_data();
    void languageChoice();
};

void TestStringTable::parsing() {
    // One text holds every kind of line at once: comment, blank, CRLF and LF endings, malformed
    // lines, a repeated ID, and a last line with no line break.
    const StringTable table = StringTable::fromText(u"# a comment\r\n"
                                                    u"\n"
                                                    u"101=&File\r\n"
                                                    u"102= spaced =text \n"
                                                    u"-5=negative\n"
                                                    u"40000=out of range\n"
                                                    u"abc=not a number\n"
                                                    u"=no id\n"
                                                    u"no equals sign\n"
                                                    u"103=first\n"
                                                    u"103=second\n"
                                                    u"104=\n"
                                                    u"120=último");
    QCOMPARE(table.lookup(101), u"&File"_qs);
    // Only the first equals sign splits the line, and spaces around the text are part of it.
    QCOMPARE(table.lookup(102), u" spaced =text "_qs);
    QCOMPARE(table.lookup(-5), u"negative"_qs);
    // For a repeated ID the later line wins.
    QCOMPARE(table.lookup(103), u"second"_qs);
    QCOMPARE(table.lookup(104), QString());
    QCOMPARE(table.lookup(120), u"último"_qs);
    // The six are 101, 102, -5, 103, 104 and 120; the repeated 103 counts once, and rejected lines
    // add nothing.
    QCOMPARE(table.size(), 6);
    // 40000 does not fit in a qint16 and would wrap to -25536, so this shows that the entry was
    // dropped rather than stored under the wrapped ID.
    QVERIFY(!table.lookup(static_cast<qint16>(40000 - 65536)));
}

void TestStringTable::missingIsNotEmpty() {
    const StringTable table({{104, QString()}});
    QVERIFY(table.lookup(104).has_value());
    QVERIFY(table.lookup(104)->isEmpty());
    QVERIFY(!table.lookup(105).has_value());
    QVERIFY(!StringTable().lookup(104).has_value());
}

void TestStringTable::shippedTables_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("English") << QString::fromLatin1(rq::ui::kEnglishTablePath);
    QTest::newRow("Spanish") << QString::fromLatin1(rq::ui::kSpanishTablePath);
}

// Every ID the windows use has a text, the font size reads as whole points,
// and no two items of one menu share a mnemonic. The symbol menu's fixed
// items ("H (HP)", "M (MP)", "P (HP-MP)", ": (HP-MP)") are reached by their
// first character, so no mnemonic there may take one of those.
void TestStringTable::shippedTables() {
    QFETCH(QString, path);
    const auto read = StringTable::fromFile(path);
    if (const auto *error = std::get_if<rq::ui::StringTableError>(&read)) QFAIL(qPrintable(error->message()));
    // Points into the variant, so read has to outlive every use of table.
    const auto *table = &std::get<StringTable>(read);

    QList<qint16> ids{20, 21, 126, 127, 128, 129, 130, 131, 132, 133};
    for (qint16 id = 101; id <= 124; ++id)
        ids.append(id);
    for (const qint16 id : ids) {
        const auto text = table->lookup(id);
        QVERIFY2(text && !text->trimmed().isEmpty(), qPrintable(QString::number(id)));
    }
    // 125 is the one gap between 101 and 133, and a shipped table must leave it out.
    QVERIFY(!table->lookup(125));
    bool ok = false;
    // toInt sets ok before the right side of && reads it, so text with trailing characters, such
    // as "12pt", fails.
    QVERIFY(table->lookup(21)->toInt(&ok) > 0 && ok);

    const QList<QList<qint16>> menus{
        {101, 105},
        {102, 103, 104},
        {106, 107},
        {108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119},
    };
    for (const auto &menu : menus) {
        QSet<int> keys;
        if (menu.first() == 108) keys = {Qt::Key_H, Qt::Key_M, Qt::Key_P, Qt::Key_Colon};
        for (const qint16 id : menu) {
            // For "&File" this is Alt+F, and it is empty when the text marks no letter.
            // Dereferencing the lookup is sound because the loop above has already required each
            // menu ID.
            const QKeySequence mnemonic = QKeySequence::mnemonic(*table->lookup(id));
            QVERIFY2(!mnemonic.isEmpty(), qPrintable(QString::number(id)));
            // key() drops the Alt modifier, which makes the value comparable with the plain keys
            // put in the set for the symbol menu.
            const int key = mnemonic[0].key();
            QVERIFY2(!keys.contains(key), qPrintable(QString::number(id)));
            keys.insert(key);
        }
    }
}

void TestStringTable::unreadableFile_data() {
    QTest::addColumn<QString>("name"); // under a fresh folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.txt"
                             << "No such file or directory";
    QTest::newRow("folder") << "."
                            << "file to open is a directory";
}

// The path and the system's reason come back, not an empty table.
void TestStringTable::unreadableFile() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // A new folder for each row guarantees that missing.txt does not exist.
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    const auto read = StringTable::fromFile(path);
    const auto *error = std::get_if<rq::ui::StringTableError>(&read);
    QVERIFY(error);
    QCOMPARE(error->path, path);
    QCOMPARE(error->reason, reason);
    // The two-argument arg() fills both places in one pass, so a percent sign in the path cannot
    // be taken for a placeholder.
    QCOMPARE(error->message(), QStringLiteral("cannot read the string table %1: %2").arg(path, reason));
}

void TestStringTable::languageChoice_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("fileMenu");
    QTest::newRow("Spanish, Spain") << QLocale(QLocale::Spanish, QLocale::Spain) << u"&Archivo"_qs;
    QTest::newRow("Spanish, Mexico") << QLocale(QLocale::Spanish, QLocale::Mexico) << u"&Archivo"_qs;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << u"&File"_qs;
    // Same territory as the first row but another language: the language alone selects the Spanish
    // table.
    QTest::newRow("Catalan") << QLocale(QLocale::Catalan, QLocale::Spain) << u"&File"_qs;
    QTest::newRow("German") << QLocale(QLocale::German) << u"&File"_qs;
}

void TestStringTable::languageChoice() {
    QFETCH(QLocale, locale);
    QFETCH(QString, fileMenu);
    // One text is enough to tell the tables apart, since 101 differs between them.
    QCOMPARE(StringTable::forLocale(locale).lookup(101), fileMenu);
}

QTEST_APPLESS_MAIN(TestStringTable)
#include "string_table_test.moc"
