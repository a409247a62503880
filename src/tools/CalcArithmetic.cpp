#include "tools/CalcArithmetic.h"

#include <cmath>

#include "tools/CalcLimits.h"

namespace {

// b^n for a whole n >= 0 by repeated squaring: the product of n factors b
// in at most 62 multiplications, so even 2147483647 takes no time.
long double WholePower(long double b, long long n)
{
    long double result = 1;
    while (n > 0) {
        if (n & 1)
            result *= b;
        n >>= 1;
        if (n > 0)
            b *= b;
    }
    return result;
}

bool Power(long double& b, long double r)
{
    if (b != 0 && b != 1 && r != 0 && r != 1) {
        // Also refuses r * ln|b| = +infinity.
        if (!(r * std::log(std::fabs(b)) < PowerLogLimit))
            return false;
    }
    if (r == 0) {
        b = 1;
        return true;
    }
    if (b == 0) {
        // 0 to a negative power has no value.
        if (r < 0)
            return false;
        b = 0;
        return true;
    }
    const bool whole = r == std::trunc(r);
    if (whole && std::fabs(r) <= MaxWholeExponent) {
        const long double p = WholePower(b, static_cast<long long>(std::fabs(r)));
        b = r < 0 ? 1 / p : p;
        return true;
    }
    if (!whole) {
        // A negative base has no real fractional power.
        if (b < 0)
            return false;
        b = std::exp(r * std::log(b));
        return true;
    }
    // A whole exponent too large to multiply out: the size from the
    // logarithm of |b|, the sign from the exponent's parity.
    const bool negative = b < 0 && std::fmod(r, 2.0L) != 0;
    b = std::exp(r * std::log(std::fabs(b)));
    if (negative)
        b = -b;
    return true;
}

} // namespace

bool ApplyCalcFunction(char16_t symbol, long double& value)
{
    const long double trigLimit = std::ldexp(1.0L, TrigArgumentLimitLog2);
    switch (symbol) {
    case u'C':
        value = std::fabs(value) >= trigLimit ? 0 : std::cos(value);
        return true;
    case u'S':
        value = std::fabs(value) >= trigLimit ? 0 : std::sin(value);
        return true;
    case u'E':
        if (value > MaxExpArgument)
            return false;
        value = std::exp(value);
        return true;
    case u'L':
        if (!(value > 0))
            return false;
        value = std::log(value);
        return true;
    default:
        return false;
    }
}

bool ApplyCalcOperator(char16_t op, long double& b, long double r)
{
    switch (op) {
    case u'+':
        b += r;
        return true;
    case u'-':
        b -= r;
        return true;
    case u'*':
        b *= r;
        return true;
    case u'/':
        if (r == 0)
            return false;
        b /= r;
        return true;
    case u'^':
        return Power(b, r);
    default:
        return false;
    }
}
