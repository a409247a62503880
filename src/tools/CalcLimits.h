#pragma once
// The calculator's fixed limits and result texts.

inline constexpr const char* CalcErrorText = "Error";
inline constexpr const char* CalcOverflowText = "Overflow";

// A decimal literal may not exceed this.
inline constexpr long double MaxDecimalLiteral = 1e301L;
// Exp refuses larger arguments.
inline constexpr long double MaxExpArgument = 82;
// b^r is refused when r * ln|b| reaches this.
inline constexpr long double PowerLogLimit = 70;
// Whole exponents up to this magnitude are raised by multiplication.
inline constexpr long double MaxWholeExponent = 2147483647;
// Sin and Cos of arguments this large or larger are 0.
inline constexpr int TrigArgumentLimitLog2 = 63;
// The integer boxes show values up to this magnitude.
inline constexpr long double MaxIntegerResult = 4294967295.0L;

// The scientific box: 15 significant digits, four exponent digits.
inline constexpr int CalcSignificantDigits = 15;
inline constexpr int CalcExponentDigits = 4;
// The general form switches to an exponent outside 1e-5 <= |v| < 1e15.
inline constexpr int GeneralMinFixedExponent = -5;
