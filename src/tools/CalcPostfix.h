#pragma once
// Operator-precedence conversion of the tokens to postfix order, and the
// evaluation of the postfix list on a stack of values.

#include <vector>

#include "tools/CalcTokens.h"

// Numbers and Pi in reading order, each function after its argument, each
// operator after its operands; all operators are left-associative. False
// when the parentheses do not pair up.
bool ToPostfix(const std::vector<TCalcToken>& tokens, std::vector<TCalcToken>& postfix);

// The value at the bottom of the stack when the list is done (operands left
// side by side, as in 2Pi, leave more than one value: the first counts).
// False on a decimal text that does not convert or exceeds 1e301, on a
// refused argument, on too few values, on an empty list and on any result
// outside the finite range.
bool EvaluatePostfix(const std::vector<TCalcToken>& postfix, long double& value);
