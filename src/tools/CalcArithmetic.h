#pragma once
// The calculator's functions and operators on extended values, with their
// limits. Each answers false for an argument it refuses; the caller also
// refuses any result that is not finite.

// symbol: C(os), E(xp), L(n) or S(in).
bool ApplyCalcFunction(char16_t symbol, long double& value);

// b = b op r for op one of + - * / ^.
bool ApplyCalcOperator(char16_t op, long double& b, long double r);
