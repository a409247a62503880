// The syntax pre-check: it catches most malformed expressions by looking at
// neighbouring characters only, before any token is read.
#include "tools/CALC.h"

#include "tools/CalcChars.h"

namespace {

// Letters of numbers (A-F, H, O), of Pi and of the function names.
bool IsAllowed(QChar c)
{
    return IsCalcDigit(c) || IsCalcHexLetter(c) || IsCalcOperator(c)
        || QStringView(u"$().HILNOPSX").contains(c);
}

// An opening parenthesis may not directly follow what ends an operand.
bool EndsOperand(QChar c)
{
    return c == u'$' || c == u')' || c == u'.' || IsCalcDigit(c) || IsCalcHexLetter(c) || c == u'H';
}

// What may follow an operator: the start of a number, a parenthesis, Pi or a
// function name.
bool StartsOperand(QChar c)
{
    return c == u'$' || c == u'(' || IsCalcDigit(c) || QStringView(u"CELPS").contains(c);
}

bool IsBinaryOnly(QChar c) { return c == u'*' || c == u'/' || c == u'^'; }

} // namespace

bool CheckExpression(QString& text)
{
    text.remove(u' ');
    text.remove(u',');
    const QString upper = CalcUpper(text);
    const qsizetype n = upper.size();
    int open = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = upper[i];
        if (!IsAllowed(c))
            return false;
        if (c == u'(') {
            if (i > 0 && EndsOperand(upper[i - 1]))
                return false;
            ++open;
        } else if (c == u')') {
            if (i == 0 || upper[i - 1] == u'(' || open == 0)
                return false;
            --open;
        } else if (IsCalcOperator(c)) {
            if (i == n - 1 || !StartsOperand(upper[i + 1]))
                return false;
            if (i == 0 && IsBinaryOnly(c))
                return false;
        }
    }
    return open == 0 && n > 0;
}
