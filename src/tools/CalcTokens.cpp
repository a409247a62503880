#include "tools/CalcTokens.h"

#include <string>

#include "tools/CALC.h"
#include "tools/CalcChars.h"
#include "tools/CalcNumbers.h"

namespace {

struct TFunctionName {
    const char16_t* name; // with its opening parenthesis
    QChar symbol;
};

constexpr TFunctionName FunctionNames[] = {
    {u"COS(", u'C'},
    {u"EXP(", u'E'},
    {u"LN(", u'L'},
    {u"SIN(", u'S'},
};

constexpr char16_t HexPrefix = u'$';
constexpr char16_t ExponentLetter = u'E';
constexpr int BinaryBase = 2;
constexpr int OctalBase = 8;
constexpr int HexBase = 16;

// Characters that would have continued a number: one may not follow it.
bool ContinuesNumber(QChar c)
{
    return c == HexPrefix || c == u'.' || IsCalcDigit(c) || IsCalcHexLetter(c) || c == u'H' || c == u'O';
}

// The base a last character names outside "$" mode, or 0.
int SuffixBase(QChar last)
{
    switch (last.unicode()) {
    case u'B':
        return BinaryBase;
    case u'O':
        return OctalBase;
    case u'H':
        return HexBase;
    default:
        return 0;
    }
}

// Reads the number that starts at i and leaves i after it.
bool ReadNumber(const QString& text, qsizetype& i, TCalcToken& token)
{
    const qsizetype n = text.size();
    const bool hexMode = text[i] == HexPrefix;
    // "$" and a leading sign are not digits the scan below continues over.
    qsizetype start = i;
    if (hexMode)
        start = ++i;
    else if (IsCalcSign(text[i]))
        ++i;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'.' || IsCalcDigit(c) || IsCalcHexLetter(c)) {
            ++i;
            // The character after an exponent letter is its sign, whatever
            // it is.
            if (!hexMode && c == ExponentLetter && i < n)
                ++i;
            continue;
        }
        if (!hexMode && (c == u'H' || c == u'O'))
            ++i;
        break;
    }
    if (i < n && ContinuesNumber(text[i]))
        return false;

    token.kind = TCalcTokenKind::Number;
    QString digits = text.mid(start, i - start);
    if (hexMode) {
        token.value = ParseInBase(digits, HexBase);
        return true;
    }
    const int base = digits.isEmpty() ? 0 : SuffixBase(digits.back());
    if (base == 0) {
        token.decimal = digits;
        return true;
    }
    digits.chop(1);
    if (base != HexBase && !IsDecimalReal(digits, false))
        return false;
    token.value = ParseInBase(digits, base);
    return true;
}

// A function name with its parenthesis at i, or nullptr.
const TFunctionName* FunctionAt(const QString& text, qsizetype i)
{
    const QStringView rest = QStringView(text).mid(i);
    for (const TFunctionName& function : FunctionNames) {
        if (rest.startsWith(QStringView(function.name)))
            return &function;
    }
    return nullptr;
}

} // namespace

QString RewriteUnarySigns(const QString& upper)
{
    QString rewritten;
    rewritten.reserve(upper.size());
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const QChar c = upper[i];
        if (IsCalcSign(c) && (i == 0 || upper[i - 1] == u'(')) {
            rewritten += u'(';
            rewritten += c;
            rewritten += QLatin1String("1)*");
        } else {
            rewritten += c;
        }
    }
    return rewritten;
}

bool ReadCalcTokens(const QString& text, std::vector<TCalcToken>& tokens)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // A number may swallow the end marker as an exponent sign; the end of
    // the text ends the expression as well.
    while (i < n && text[i] != CalcEndMarker) {
        const QChar c = text[i];
        TCalcToken token;
        // Signs left after the rewriting follow "(" and belong to a number.
        if (IsCalcDigit(c) || c == HexPrefix || (IsCalcSign(c) && i > 0 && text[i - 1] == u'(')) {
            if (!ReadNumber(text, i, token))
                return false;
        } else if (QStringView(text).mid(i).startsWith(u"PI")) {
            token.kind = TCalcTokenKind::Pi;
            i += 2;
        } else if (const TFunctionName* function = FunctionAt(text, i)) {
            token.kind = TCalcTokenKind::Function;
            token.symbol = function->symbol;
            i += std::char_traits<char16_t>::length(function->name);
        } else if (c == u'(' || c == u')') {
            token.kind = c == u'(' ? TCalcTokenKind::Open : TCalcTokenKind::Close;
            ++i;
        } else if (IsCalcOperator(c)) {
            token.kind = TCalcTokenKind::Operator;
            token.symbol = c;
            ++i;
        } else {
            return false;
        }
        tokens.push_back(std::move(token));
    }
    return true;
}
