// Feeds arbitrary bytes, read as Latin-1 text, to the calculator: the
// evaluator and the result boxes must agree, never show a non-finite value,
// and what Evaluate would put into the expression box must evaluate to the
// value shown.
#include "tools/CALC.h"
#include "tools/CalcLimits.h"
#include "FuzzCheck.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QRegularExpression>

namespace {

bool IsScientific(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d\\.\\d{14}E[+-]\\d{4}$"));
    return form.match(text).hasMatch();
}

void CheckText(const QString& text)
{
    bool error = true;
    const long double value = EvaluateExpression(text, error);
    Check(!error || value == 0, "an error gives 0");
    Check(std::isfinite(value), "the value is finite");

    const CalcDisplay display = FormatCalcResult(text);
    const QString errorText = QString::fromLatin1(CalcErrorText);
    if (error) {
        Check(display.dec == errorText && display.hex == errorText && display.exp == errorText
                  && display.bin == errorText,
              "an error shows Error in all four boxes");
        Check(FormatEvaluated(display.exp).isEmpty(), "Evaluate does nothing on Error");
        return;
    }
    Check(IsScientific(display.exp), "the scientific box has its form");
    const bool integral = std::fabs(value) <= MaxIntegerResult;
    Check((display.dec == QString::fromLatin1(CalcOverflowText)) != integral, "Overflow exactly beyond 32 bits");
    Check(display.bin.size() <= 32, "at most 32 binary digits");

    const QString evaluated = FormatEvaluated(display.exp);
    Check(!evaluated.isEmpty(), "Evaluate reads every number shown");
    // 15 digits survive the round trip through the 64-bit mantissa, except
    // for denormals, and literals stop at 1e301.
    const bool readable = value == 0 || (std::fabs(value) >= LDBL_MIN && std::fabs(value) <= MaxDecimalLiteral);
    if (readable)
        Check(FormatCalcResult(evaluated).exp == display.exp, "what Evaluate writes shows the same value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckText(QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
