#include "tools/CalcNumbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "tools/CalcLimits.h"

namespace {

// Qt sets the process's locale from the environment, and the C conversions
// follow it; this switches the calling thread to the "C" conventions for the
// lifetime of the guard.
class TClassicNumbers {
public:
    TClassicNumbers() : previous_(uselocale(ClassicLocale())) {}
    ~TClassicNumbers() { uselocale(previous_); }
    TClassicNumbers(const TClassicNumbers&) = delete;
    TClassicNumbers& operator=(const TClassicNumbers&) = delete;

private:
    static locale_t ClassicLocale()
    {
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return classic ? classic : LC_GLOBAL_LOCALE;
    }
    locale_t previous_;
};

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsSign(QChar c) { return c == u'+' || c == u'-'; }

// Skips digits from position i; answers how many there were.
int SkipDigits(QStringView text, qsizetype& i)
{
    const qsizetype start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return int(i - start);
}

// A finite value rounded to the significant digits of the scientific box.
struct TRoundedDigits {
    bool negative = false;
    QString digits; // CalcSignificantDigits of them, the first non-zero unless the value is 0
    int exponent = 0;
};

TRoundedDigits RoundDigits(long double value)
{
    // Negative zero reads as plain zero.
    if (value == 0)
        value = 0;
    char text[64];
    {
        TClassicNumbers classic;
        std::snprintf(text, sizeof text, "%.*Le", CalcSignificantDigits - 1, value);
    }
    // "-d.ddddde+xx"
    TRoundedDigits rounded;
    const char* p = text;
    if (*p == '-') {
        rounded.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            rounded.digits += QLatin1Char(*p);
    }
    if (*p == 'e')
        rounded.exponent = std::atoi(p + 1);
    return rounded;
}

} // namespace

bool IsDecimalReal(QStringView text, bool allowExponent)
{
    qsizetype i = 0;
    if (i < text.size() && IsSign(text[i]))
        ++i;
    int mantissaDigits = SkipDigits(text, i);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        mantissaDigits += SkipDigits(text, i);
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && allowExponent && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < text.size() && IsSign(text[i]))
            ++i;
        if (SkipDigits(text, i) == 0)
            return false;
    }
    return i == text.size();
}

bool ReadDecimalReal(QStringView text, long double& value)
{
    if (!IsDecimalReal(text, true))
        return false;
    const QByteArray bytes = text.toLatin1();
    TClassicNumbers classic;
    // The grammar above is a subset of what strtold reads, so it reads all
    // of it; out-of-range values come back as infinity or zero.
    value = std::strtold(bytes.constData(), nullptr);
    return true;
}

long double ExtendedPi()
{
    // The 64-bit mantissa of pi, rounded to nearest, scaled into [2, 4).
    constexpr std::uint64_t PiMantissa = 0xC90FDAA22168C235ULL;
    constexpr int PiScale = -62;
    return std::ldexp(static_cast<long double>(PiMantissa), PiScale);
}

QString ScientificText(long double value)
{
    const TRoundedDigits rounded = RoundDigits(value);
    QString text;
    if (rounded.negative)
        text += u'-';
    text += rounded.digits.left(1) + u'.' + rounded.digits.mid(1) + u'E';
    text += rounded.exponent < 0 ? u'-' : u'+';
    text += QString::number(std::abs(rounded.exponent)).rightJustified(CalcExponentDigits, u'0');
    return text;
}

QString GeneralText(long double value)
{
    TRoundedDigits rounded = RoundDigits(value);
    QString digits = rounded.digits;
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    if (digits == u"0")
        return QStringLiteral("0");

    const int x = rounded.exponent;
    QString text = rounded.negative ? QStringLiteral("-") : QString();
    if (x >= GeneralMinFixedExponent && x < CalcSignificantDigits) {
        if (x < 0) {
            text += QStringLiteral("0.") + QString(-x - 1, u'0') + digits;
        } else {
            const int whole = x + 1;
            text += digits.left(whole).leftJustified(whole, u'0');
            if (digits.size() > whole)
                text += u'.' + digits.mid(whole);
        }
        return text;
    }
    text += digits.left(1);
    if (digits.size() > 1)
        text += u'.' + digits.mid(1);
    return text + u'E' + QString::number(x);
}
