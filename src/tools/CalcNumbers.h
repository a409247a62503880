#pragma once
// Conversions between extended values and text that never depend on the
// process's locale: a calculator text always uses "." as its decimal point,
// whatever separator the user's system prefers.

#include <QString>

// An optional sign, digits with an optional point (at least one digit), and
// when allowExponent an exponent: E, an optional sign, digits.
bool IsDecimalReal(QStringView text, bool allowExponent);

// The value of a decimal real with an exponent allowed; false when the text
// is not one. Magnitudes beyond the range give infinity, below it zero.
bool ReadDecimalReal(QStringView text, long double& value);

// Pi rounded to the precision of long double.
long double ExtendedPi();

// A finite value with 15 significant digits and a signed four-digit
// exponent: 3.50000000000000E+0000.
QString ScientificText(long double value);

// A finite value with up to 15 significant digits, trailing zeros dropped:
// fixed notation from 1e-5 up to 15 integer digits, else d.dddE[-]x.
QString GeneralText(long double value);
