#pragma once
// The expression calculator: a function of text to number, computed in
// extended precision (long double), and the four texts the calculator window
// shows for an expression. Nothing here keeps state between calls.

#include <QString>

// The value of an arithmetic expression: numbers (decimal, "$" hexadecimal,
// B/O/H suffixed), Pi, Cos/Exp/Ln/Sin, + - * / ^ and parentheses; letters in
// either case, blanks and commas ignored. On any error `error` is set and the
// value is 0; an empty text is 0 without error.
long double EvaluateExpression(const QString& text, bool& error);

// The digits (0-9, then A-Z for 10 to 35, last digit least significant) as a
// 32-bit signed integer that wraps modulo 2^32. Digits are not checked
// against the base; any other character, "." among them, makes it 0.
int ParseInBase(const QString& digits, int base);

// Removes blanks and commas from `text` and answers whether what is left
// passes the syntax pre-check: known characters only, operators followed by
// an operand, parentheses balanced and never empty, and not empty overall.
bool CheckExpression(QString& text);

// The texts of the result boxes.
struct CalcDisplay {
    QString dec, hex, exp, bin;
};

// "Error" in all four on any error. Otherwise the value truncated toward zero
// in decimal, hexadecimal (64-bit two's complement when negative) and binary
// (low 32 bits) while its magnitude is at most 4294967295, "Overflow" in
// those three beyond; and the value with 15 significant digits and a
// four-digit exponent, such as 1.00000000000000E+0001.
CalcDisplay FormatCalcResult(const QString& text);

// A number in the scientific box's form rewritten as the shortest general
// form with up to 15 significant digits ("0.333333333333333", "1E20"), with
// "." whatever the locale; empty when the text is not a number.
QString FormatEvaluated(const QString& expText);
