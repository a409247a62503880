// The evaluator: pre-check, unary signs, tokens, postfix order, value.
#include "tools/CALC.h"

#include <cstdint>

#include "tools/CalcChars.h"
#include "tools/CalcPostfix.h"
#include "tools/CalcTokens.h"

namespace {

constexpr int DigitLetterBase = 10; // "A" counts 10, up to "Z" for 35

bool Evaluate(const QString& text, long double& value)
{
    QString checked = text;
    if (!CheckExpression(checked))
        return false;
    const QString rewritten = RewriteUnarySigns(CalcUpper(checked)) + QChar(CalcEndMarker);
    std::vector<TCalcToken> tokens;
    std::vector<TCalcToken> postfix;
    return ReadCalcTokens(rewritten, tokens) && ToPostfix(tokens, postfix) && EvaluatePostfix(postfix, value);
}

} // namespace

long double EvaluateExpression(const QString& text, bool& error)
{
    error = false;
    if (text.isEmpty())
        return 0;
    long double value = 0;
    if (!Evaluate(text, value)) {
        error = true;
        return 0;
    }
    return value;
}

int ParseInBase(const QString& digits, int base)
{
    // Unsigned arithmetic wraps modulo 2^32 as the 32-bit accumulator does,
    // without the undefined behaviour of signed overflow.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = CalcUpper(digits[i]);
        std::uint32_t digit = 0;
        if (IsCalcDigit(c))
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'Z')
            digit = c.unicode() - u'A' + DigitLetterBase;
        else
            return 0;
        sum += digit * weight;
        weight *= static_cast<std::uint32_t>(base);
    }
    return static_cast<std::int32_t>(sum);
}
