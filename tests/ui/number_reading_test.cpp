// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/number_reading.h"

#include <QTest>

using Reading = std::optional<qint16>;
// Makes the optional known to Qt's meta-type system, so that it can be a test data column and be
// fetched again. It must stand at global scope and ahead of the first use.
Q_DECLARE_METATYPE(Reading)

class TestNumberReading : public QObject {
    Q_OBJECT

private slots:
    void strict_data();
    void strict();
    void leading_data();
    void leading();
};

namespace {
// No value means that the reading failed, which is not the same as reading 0. The rows of
// leading_data depend on that difference.
const Reading kFails = std::nullopt;
// Test data must have exactly the column's type. A bare 120 would go in as an int and stop the
// test, so the rows wrap their numbers with this.
Reading is(qint16 value) { return value; }
} // namespace

void TestNumberReading::strict_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Reading>("expected");

    QTest::newRow("whole") << "120" << is(120);
    QTest::newRow("blanks around") << "  12\t " << is(12);
    QTest::newRow("signed") << "-7" << is(-7);
    QTest::newRow("plus sign") << "+7" << is(7);
    QTest::newRow("leading zeros") << "00042" << is(42);
    QTest::newRow("fraction down") << "9.4" << is(9);
    QTest::newRow("fraction up") << "9.6" << is(10);
    // A tie goes to the even neighbour: 9.5 gives 10, and so does 10.5 in the next row. A digit
    // beyond the half, as in 10.5000001, breaks the tie and gives 11.
    QTest::newRow("half to even, up") << "9.5" << is(10);
    QTest::newRow("half to even, down") << "10.5" << is(10);
    QTest::newRow("just over half") << "10.5000001" << is(11);
    QTest::newRow("half with trailing zeros") << "10.5000" << is(10);
    QTest::newRow("negative half") << "-2.5" << is(-2);
    QTest::newRow("negative odd half") << "-3.5" << is(-4);
    // Half of one lies between 0 and 1 and goes to the even 0. That is a successful reading, not a
    // failure.
    QTest::newRow("point only fraction") << ".5" << is(0);
    QTest::newRow("trailing point") << "5." << is(5);
    QTest::newRow("largest") << "32767" << is(32767);
    QTest::newRow("smallest") << "-32768" << is(-32768);
    // The range is checked after rounding. -32768.5 goes to the even -32768 and just fits, while
    // 32767.5 goes to 32768 and fails.
    QTest::newRow("smallest by rounding") << "-32768.5" << is(-32768);
    QTest::newRow("rounds out of range") << "32767.5" << kFails;
    QTest::newRow("too large") << "32768" << kFails;
    QTest::newRow("too small") << "-32769" << kFails;
    QTest::newRow("huge") << "99999999999999999999999" << kFails;
    QTest::newRow("empty") << "" << kFails;
    QTest::newRow("blanks only") << "   " << kFails;
    QTest::newRow("separator") << "-" << kFails;
    QTest::newRow("point") << "." << kFails;
    QTest::newRow("unit after") << "12pt" << kFails;
    QTest::newRow("letters") << "Label1" << kFails;
    QTest::newRow("inner blank") << "1 2" << kFails;
    QTest::newRow("two points") << "1.2.3" << kFails;
    // Plain decimal notation is all that counts. Exponents and hexadecimal fail here although
    // common number parsers accept them.
    QTest::newRow("exponent") << "1e2" << kFails;
    QTest::newRow("hexadecimal") << "0x10" << kFails;
    QTest::newRow("menu text") << "H (HP)" << kFails;
}

void TestNumberReading::strict() {
    QFETCH(QString, text);
    QFETCH(Reading, expected);
    QCOMPARE(mdlStringLoad::readStrict(text), expected);
}

void TestNumberReading::leading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Reading>("expected");

    QTest::newRow("whole text") << "12" << is(12);
    QTest::newRow("letters after") << "12abc" << is(12);
    QTest::newRow("leading blanks") << "  7 dwarves" << is(7);
    QTest::newRow("fraction rounds") << "2.5x" << is(2);
    QTest::newRow("fraction rounds up") << "3.5x" << is(4);
    QTest::newRow("negative") << "-4abc" << is(-4);
    QTest::newRow("zero") << "0" << is(0);
    // Where a text begins with no number, the lenient reading gives 0 instead of failing.
    QTest::newRow("empty") << "" << is(0);
    QTest::newRow("letters first") << "abc12" << is(0);
    QTest::newRow("sign only") << "-" << is(0);
    QTest::newRow("point only") << ".x" << is(0);
    // A number that is there but does not fit still fails, so a caller can tell it from the 0 for
    // no number.
    QTest::newRow("out of range") << "40000abc" << kFails;
    QTest::newRow("rounds out of range") << "32767.5" << kFails;
    QTest::newRow("negative out of range") << "-40000" << kFails;
}

void TestNumberReading::leading() {
    QFETCH(QString, text);
    QFETCH(Reading, expected);
    QCOMPARE(mdlStringLoad::readLeading(text), expected);
}

// Reading numbers needs no application object, so the tests run without one.
QTEST_APPLESS_MAIN(TestNumberReading)
#include "number_reading_test.moc"
