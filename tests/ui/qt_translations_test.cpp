// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Qt's own texts follow the string table's language: Qt's real widgets,
// read back with the translator installed, tell what the user would see.
#include "ui/qt_translations.h"

#include "ui/string_table.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void followTheStringTable_data();
    void followTheStringTable();
};

void TestQtTranslations::followTheStringTable_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn"); // the file dialog's folder label

    QTest::newRow("Spanish, Spain") << QLocale(QLocale::Spanish, QLocale::Spain) << u"&Sí"_qs
                                    << u"Cancelar"_qs << u"Ver en:"_qs;
    QTest::newRow("Spanish, Mexico") << QLocale(QLocale::Spanish, QLocale::Mexico) << u"&Sí"_qs
                                     << u"Cancelar"_qs << u"Ver en:"_qs;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << u"&Yes"_qs << u"Cancel"_qs
                             << u"Look in:"_qs;
    // German gets the English table, so Qt stays English as well, although
    // Qt has German texts of its own.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << u"&Yes"_qs << u"Cancel"_qs
                            << u"Look in:"_qs;
}

void TestQtTranslations::followTheStringTable() {
    QFETCH(QLocale, locale);
    QFETCH(QString, yes);
    QFETCH(QString, cancel);
    QFETCH(QString, lookIn);

    QTranslator translator;
    const auto problem = rq::ui::loadQtTranslations(translator, locale);
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
    QCOMPARE(translator.isEmpty(), !rq::ui::StringTable::isSpanish(locale));
    QCoreApplication::installTranslator(&translator);

    QMessageBox box(QMessageBox::Warning, u"t"_qs, u"x"_qs, QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(dialog.findChild<QLabel *>(u"lookInLabel"_qs)->text(), lookIn);

    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestQtTranslations)
#include "qt_translations_test.moc"
