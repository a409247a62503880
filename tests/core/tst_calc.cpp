// The expression calculator: what the four result boxes show for an
// expression, the based-literal reader, the syntax pre-check and the text
// Evaluate puts back into the expression box.
#include "tools/CALC.h"

#include <limits>
#include <QTest>

namespace {

// Every box shows Err on an error. On overflow, Over fills every box but the exponent one, which
// still shows the value.
const QString Err = QStringLiteral("Error");
const QString Over = QStringLiteral("Overflow");
// This is 32 ones, the width of the binary box: negative results show their low 32 bits there,
// while the hex box shows 64.
const QString AllOnes = QString(32, u'1');

} // namespace

class TestCalc : public QObject {
    Q_OBJECT

private slots:
    void resultBoxes_data();
    void resultBoxes();
    void errorMeansZero();
    void parseInBase_data();
    void parseInBase();
    void checkExpression_data();
    void checkExpression();
    void formatEvaluated_data();
    void formatEvaluated();
};

void TestCalc::resultBoxes_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("exp");
    QTest::addColumn<QString>("bin");

    auto row = [](const char* name, const QString& expression, const QString& dec, const QString& hex,
                  const QString& exp, const QString& bin) {
        QTest::newRow(name) << expression << dec << hex << exp << bin;
    };
    auto error = [&](const char* name, const QString& expression) { row(name, expression, Err, Err, Err, Err); };
    auto overflow = [&](const char* name, const QString& expression, const QString& exp) {
        row(name, expression, Over, Over, exp, Over);
    };

    // An empty expression counts as 0, not as an error.
    row("empty", "", "0", "0", "0.00000000000000E+0000", "0");

    // Number forms.
    row("H suffix", "0FFH", "255", "FF", "2.55000000000000E+0002", "11111111");
    row("H suffix, lower case", "0ffh", "255", "FF", "2.55000000000000E+0002", "11111111");
    row("$ prefix", "$FF", "255", "FF", "2.55000000000000E+0002", "11111111");
    row("B suffix", "11111111B", "255", "FF", "2.55000000000000E+0002", "11111111");
    // The $ prefix decides the base, so the final B is a hex digit, not the binary suffix: $AB is
    // 171.
    row("$ with a final B digit", "$AB", "171", "AB", "1.71000000000000E+0002", "10101011");
    // The O suffix reads octal: 17 octal is 1*8 + 7 = 15.
    row("O suffix", "17O", "15", "F", "1.50000000000000E+0001", "1111");
    // The integer boxes truncate: 1.5E2 is 150, which is 96 in hex.
    row("exponent", "1.5E2", "150", "96", "1.50000000000000E+0002", "10010110");
    row("blanks and commas ignored", "1 000, 000", "1000000", "F4240", "1.00000000000000E+0006",
        "11110100001001000000");
    row("pi", "pi", "3", "3", "3.14159265358979E+0000", "11");
    // A literal too small for the number type reads as 0, not as an error.
    row("underflowing literal is 0", "1E-5000", "0", "0", "0.00000000000000E+0000", "0");

    // Operators: priorities, left associativity, unary signs.
    row("power", "2^10", "1024", "400", "1.02400000000000E+0003", "10000000000");
    // 2^3^2 is evaluated as (2^3)^2 = 64, not 2^9 = 512.
    row("power is left-associative", "2^3^2", "64", "40", "6.40000000000000E+0001", "1000000");
    // -2^2 is -(2^2) = -4. The hex box shows the 64-bit pattern, and the binary box its low 32
    // bits.
    row("sign binds looser than power", "-2^2", "-4", "FFFFFFFFFFFFFFFC", "-4.00000000000000E+0000",
        AllOnes.left(30) + "00");
    // 2^(-1) is 0.5, which truncates to 0 in the integer boxes.
    row("negative exponent in parentheses", "2^(-1)", "0", "0", "5.00000000000000E-0001", "0");
    row("sign after parenthesis", "2*(-3)", "-6", "FFFFFFFFFFFFFFFA", "-6.00000000000000E+0000",
        AllOnes.left(29) + "010");
    row("sign before parenthesis", "-(2+3)", "-5", "FFFFFFFFFFFFFFFB", "-5.00000000000000E+0000",
        AllOnes.left(29) + "011");
    row("precedence", "2+3*4^2", "50", "32", "5.00000000000000E+0001", "110010");
    row("division is left-associative", "8/4/2", "1", "1", "1.00000000000000E+0000", "1");
    row("negative base, whole exponent", "(-2)^3", "-8", "FFFFFFFFFFFFFFF8", "-8.00000000000000E+0000",
        AllOnes.left(29) + "000");
    row("fractional exponent", "2^0.5", "1", "1", "1.41421356237310E+0000", "1");
    row("0^0", "0^0", "1", "1", "1.00000000000000E+0000", "1");
    // The row name asks for a fast result. The result underflows to 0 in every box.
    row("huge whole exponent, quickly", "0.5^2147483647", "0", "0", "0.00000000000000E+0000", "0");
    // 2147483649 is odd and beyond 32 bits, and -1 raised to it stays -1.
    row("negative base, whole exponent beyond 32 bits", "(-1)^2147483649", "-1", "FFFFFFFFFFFFFFFF",
        "-1.00000000000000E+0000", AllOnes);

    // Truncation toward zero and the integer limits.
    row("7/2", "7/2", "3", "3", "3.50000000000000E+0000", "11");
    row("-7/2", "-7/2", "-3", "FFFFFFFFFFFFFFFD", "-3.50000000000000E+0000", AllOnes.left(30) + "01");
    row("largest integer", "4294967295", "4294967295", "FFFFFFFF", "4.29496729500000E+0009", AllOnes);
    // -4294967295 is still in range. Its 64-bit two's complement is FFFFFFFF00000001, whose low 32
    // bits are just 1.
    row("most negative integer", "-4294967295", "-4294967295", "FFFFFFFF00000001",
        "-4.29496729500000E+0009", "1");
    overflow("one past the largest", "4294967296", "4.29496729600000E+0009");
    // The range check uses the value before truncation, so 4294967295.9 overflows even though its
    // integer part fits.
    overflow("fraction past the largest", "4294967295.9", "4.29496729590000E+0009");
    row("-1", "-1", "-1", "FFFFFFFFFFFFFFFF", "-1.00000000000000E+0000", AllOnes);
    // A based literal keeps 32 bits with bit 31 as the sign, so 0FFFFFFFFH is -1. 100000000H loses
    // bit 32 and becomes 0.
    row("32-bit literal wraps to negative", "0FFFFFFFFH", "-1", "FFFFFFFFFFFFFFFF", "-1.00000000000000E+0000",
        AllOnes);
    row("33-bit literal wraps", "100000000H", "0", "0", "0.00000000000000E+0000", "0");
    // Minus zero shows as plain 0 in every box, with no sign in the exponent form.
    row("negative zero", "-0", "0", "0", "0.00000000000000E+0000", "0");

    // Limits.
    overflow("10^30 accepted", "10^30", "1.00000000000000E+0030");
    error("10^31 refused", "10^31");
    error("2^2147483647 refused", "2^2147483647");
    overflow("exp(82) accepted", "exp(82)", "4.09399696212745E+0035");
    error("exp(83) refused", "exp(83)");
    overflow("1E301 accepted", "1E301", "1.00000000000000E+0301");
    error("1E302 refused", "1E302");
    // A product may still pass those limits and even the double range, 1E600, and counts only as
    // overflow.
    overflow("beyond the double range", "1E300*1E300", "1.00000000000000E+0600");
    error("1/0", "1/0");
    error("ln(0)", "ln(0)");

    // Pi is rounded, so sin(pi) is not 0; huge angles give exactly 0.
    row("sin(pi)", "sin(pi)", "0", "0", "-5.01655761266833E-0020", "0");
    row("cos(1E20)", "cos(1E20)", "0", "0", "0.00000000000000E+0000", "0");

    // Malformed text.
    error("number followed by a digit", "12H5");
    error("$ number followed by H", "$FFH");
    // A sign directly after an operator is refused. It needs parentheses, as in 2*(-3) above.
    error("sign after operator", "2*-3");
    error("negative exponent without parentheses", "2^-1");
    error("unclosed parenthesis", "(1+2");
    error("unopened parenthesis", "1+2)");
    // Without $, a literal ending in B may hold only decimal digits, so 1AB is refused. Compare
    // 102B below, where an out-of-base digit 2 passes.
    error("B literal not decimal", "1AB");
    error("B literal with exponent", "1E5B");
    error("exponent without digits", "1E");

    // Faults with no value: errors, never inf or nan.
    error("negative base, fractional exponent", "(-8)^(1/3)");
    error("0 to a negative power", "0^(-1)");
    error("0 to a negative fractional power", "0^(-0.5)");
    // Seventeen factors of 1E300 make 1E5100. Unlike the 1E600 row, this ends in an error, not an
    // overflow.
    error("beyond the extended range", QStringList(17, QStringLiteral("1E300")).join(u'*'));

    // Kept as they are: unchecked digits, a based literal with a point, and
    // operands side by side (the first counts).
    row("digit beyond the base", "102B", "6", "6", "6.00000000000000E+0000", "110");
    // A point in a based literal gives 0, as ParseInBase does below.
    row("point in a based literal", "1.5H", "0", "0", "0.00000000000000E+0000", "0");
    // 2Pi shows 2, because the operand after the first one is dropped.
    row("operands side by side", "2Pi", "2", "2", "2.00000000000000E+0000", "10");
}

void TestCalc::resultBoxes()
{
    QFETCH(QString, expression);
    const CalcDisplay display = FormatCalcResult(expression);
    QTEST(display.dec, "dec");
    QTEST(display.hex, "hex");
    QTEST(display.exp, "exp");
    QTEST(display.bin, "bin");
}

void TestCalc::errorMeansZero()
{
    bool error = false;
    // An error returns 0 and sets the flag.
    QCOMPARE(EvaluateExpression(QStringLiteral("1/0"), error), 0.0L);
    QVERIFY(error);
    // Each call sets the flag afresh.
    QCOMPARE(EvaluateExpression(QStringLiteral("6*7"), error), 42.0L);
    QVERIFY(!error);
}

void TestCalc::parseInBase_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("value");

    QTest::newRow("hexadecimal") << "7FFFFFFF" << 16 << std::numeric_limits<int>::max();
    // Bit 31 set gives the most negative int.
    QTest::newRow("bit 31 set is negative") << "80000000" << 16 << std::numeric_limits<int>::min();
    QTest::newRow("all 32 bits") << "FFFFFFFF" << 16 << -1;
    // The top hex digit 1 falls off the 32 bits, leaving 0x23456789.
    QTest::newRow("wraps modulo 2^32") << "123456789" << 16 << 0x23456789;
    // Only the last 32 bits of a long input survive, so a hundred F digits still give -1.
    QTest::newRow("very long") << QString(100, u'F') << 16 << -1;
    QTest::newRow("long binary") << QString(40, u'1') << 2 << -1;
    // 19 in base 8 is read as 1*8 + 9 = 17: the digit 9 is not checked against the base.
    QTest::newRow("digits not checked") << "19" << 8 << 17;
    // Letters count from A as 10 up to Z as 35 whatever the base, so Z in base 16 is 35.
    QTest::newRow("letters up to Z") << "Z" << 16 << 35;
    // Any character that is not a digit or letter makes the whole result 0, and a point counts as
    // such a character.
    QTest::newRow("point makes 0") << "1.5" << 2 << 0;
    QTest::newRow("other character makes 0") << "1F-" << 16 << 0;
    QTest::newRow("empty") << "" << 16 << 0;
}

void TestCalc::parseInBase()
{
    QFETCH(QString, digits);
    QFETCH(int, base);
    QTEST(ParseInBase(digits, base), "value");
}

void TestCalc::checkExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<bool>("passes");

    QTest::newRow("blanks and commas removed") << " 1 000, 000 " << "1000000" << true;
    // The text is cleaned even when the check fails. Here the blanks and commas go, the text left
    // is empty, and an empty text fails.
    QTest::newRow("only blanks") << " , " << "" << false;
    QTest::newRow("leading sign") << "-3" << "-3" << true;
    QTest::newRow("leading *") << "*3" << "*3" << false;
    QTest::newRow("function in lower case") << "sin(1)" << "sin(1)" << true;
    // An opening parenthesis right after a digit or $ fails, as does an empty pair.
    QTest::newRow("( after a digit") << "2(3)" << "2(3)" << false;
    QTest::newRow("( after $") << "$(1)" << "$(1)" << false;
    QTest::newRow("empty parentheses") << "()" << "()" << false;
    QTest::newRow("closes before opening") << ")(" << ")(" << false;
    QTest::newRow("closes too many") << "(1))" << "(1))" << false;
    QTest::newRow("operator last") << "1+" << "1+" << false;
    // Q is not a known function or constant letter, so 2Q fails.
    QTest::newRow("unknown letter") << "2Q" << "2Q" << false;
    // Only ASCII letters count: the dotless i is no I, even in upper case.
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("P\u0131") << QString::fromUtf8("P\u0131") << false;
}

void TestCalc::checkExpression()
{
    QFETCH(QString, text);
    const bool passes = CheckExpression(text);
    // CheckExpression cleans the text it is given in place, so text is compared only after the
    // call.
    QTEST(text, "cleaned");
    QTEST(passes, "passes");
}

void TestCalc::formatEvaluated_data()
{
    QTest::addColumn<QString>("expText");
    QTest::addColumn<QString>("general");

    // The exponent-box text is turned into the general form Evaluate puts back. For 1/3 all 15
    // significant digits are kept in fixed form.
    QTest::newRow("1/3") << "3.33333333333333E-0001" << "0.333333333333333";
    // An error text gives an empty expression.
    QTest::newRow("not a number") << "Error" << "";
    // 0E+0001 is 0 times 10, shown as 0.
    QTest::newRow("initial text") << "0E+0001" << "0";
    QTest::newRow("trailing zeros dropped") << "3.50000000000000E+0000" << "3.5";
    // Up to 15 integer digits stay in fixed form. At 16 the result switches to exponent form,
    // 1E15, with no plus sign and no leading zeros.
    QTest::newRow("15 integer digits") << "1.23456789012345E+0014" << "123456789012345";
    QTest::newRow("16 integer digits") << "1.00000000000000E+0015" << "1E15";
    // Fixed form reaches down to 1E-5. Anything below switches to exponent form, keeping its
    // significant digits.
    QTest::newRow("smallest fixed") << "1.00000000000000E-0005" << "0.00001";
    QTest::newRow("below fixed") << "9.99999999999999E-0006" << "9.99999999999999E-6";
    QTest::newRow("negative") << "-5.01655761266833E-0020" << "-5.01655761266833E-20";
    // An exponent past the double range still formats, as 1E4000.
    QTest::newRow("beyond the double range") << "1.00000000000000E+4000" << "1E4000";
}

void TestCalc::formatEvaluated()
{
    QFETCH(QString, expText);
    QTEST(FormatEvaluated(expText), "general");
}

QTEST_APPLESS_MAIN(TestCalc)
#include "tst_calc.moc"
