// The texts of the calculator's result boxes, and the text Evaluate puts
// back into the expression box.
#include "tools/CALC.h"

#include <cmath>
#include <cstdint>

#include "tools/CalcLimits.h"
#include "tools/CalcNumbers.h"

namespace {

constexpr int HexRadix = 16;
constexpr int BinaryRadix = 2;

} // namespace

CalcDisplay FormatCalcResult(const QString& text)
{
    bool error = false;
    const long double value = EvaluateExpression(text, error);
    if (error) {
        const QString e = QString::fromLatin1(CalcErrorText);
        return {e, e, e, e};
    }
    CalcDisplay display;
    display.exp = ScientificText(value);
    if (std::fabs(value) <= MaxIntegerResult) {
        const auto n = static_cast<std::int64_t>(std::trunc(value));
        // A negative value shows its 64-bit two's complement in hexadecimal
        // and the low 32 bits of it in binary.
        const auto bits = static_cast<std::uint64_t>(n);
        display.dec = QString::number(n);
        display.hex = QString::number(bits, HexRadix).toUpper();
        display.bin = QString::number(static_cast<std::uint32_t>(bits), BinaryRadix);
    } else {
        display.dec = display.hex = display.bin = QString::fromLatin1(CalcOverflowText);
    }
    return display;
}

QString FormatEvaluated(const QString& expText)
{
    long double value = 0;
    if (!ReadDecimalReal(expText.trimmed(), value) || !std::isfinite(value))
        return QString();
    return GeneralText(value);
}
