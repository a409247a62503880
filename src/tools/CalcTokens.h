#pragma once
// Reading an expression into tokens: the unary-sign rewriting and the
// scanner of numbers, Pi, function names, operators and parentheses.

#include <vector>

#include <QString>

enum class TCalcTokenKind { Number, Pi, Function, Operator, Open, Close };

struct TCalcToken {
    TCalcTokenKind kind = TCalcTokenKind::Number;
    // The operator, or the function's initial: C(os), E(xp), L(n), S(in).
    QChar symbol;
    // A decimal number's text, converted when the postfix list is
    // evaluated; empty for a based number, whose value is known at once.
    QString decimal;
    long double value = 0;
};

// The end marker appended to the expression before it is read.
inline constexpr char16_t CalcEndMarker = u'=';

// Turns every "+" or "-" that starts the text or follows "(" into
// "(", the sign, "1)*": -2^2 becomes (-1)*2^2, so a sign binds looser than
// the power after it.
QString RewriteUnarySigns(const QString& upper);

// The tokens of an upper-case text up to its end marker; false when a
// character starts no token or a number is followed by a character that
// would have continued it (12H5).
bool ReadCalcTokens(const QString& text, std::vector<TCalcToken>& tokens);
