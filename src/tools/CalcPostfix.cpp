#include "tools/CalcPostfix.h"

#include <cmath>

#include "tools/CalcArithmetic.h"
#include "tools/CalcLimits.h"
#include "tools/CalcNumbers.h"

namespace {

// Higher binds tighter. The end of the expression has priority 0 too, so it
// empties the stack.
constexpr int EndPriority = 0;
constexpr int FunctionPriority = 0;
constexpr int OpenPriority = 1;

int Priority(const TCalcToken& token)
{
    if (token.kind == TCalcTokenKind::Open)
        return OpenPriority;
    if (token.kind != TCalcTokenKind::Operator)
        return FunctionPriority;
    switch (token.symbol.unicode()) {
    case u'^':
        return 4;
    case u'*':
    case u'/':
        return 3;
    default:
        return 2;
    }
}

// Moves the stack's top entries to the output while their priority is at
// least `priority`; an opening parenthesis that would go means it was never
// closed.
bool Unstack(std::vector<TCalcToken>& stack, std::vector<TCalcToken>& postfix, int priority)
{
    while (!stack.empty() && Priority(stack.back()) >= priority) {
        if (stack.back().kind == TCalcTokenKind::Open)
            return false;
        postfix.push_back(std::move(stack.back()));
        stack.pop_back();
    }
    return true;
}

bool NumberValue(const TCalcToken& token, long double& value)
{
    if (token.decimal.isEmpty()) {
        value = token.value;
        return true;
    }
    return ReadDecimalReal(token.decimal, value) && value <= MaxDecimalLiteral;
}

} // namespace

bool ToPostfix(const std::vector<TCalcToken>& tokens, std::vector<TCalcToken>& postfix)
{
    std::vector<TCalcToken> stack;
    for (const TCalcToken& token : tokens) {
        switch (token.kind) {
        case TCalcTokenKind::Number:
        case TCalcTokenKind::Pi:
            postfix.push_back(token);
            break;
        case TCalcTokenKind::Function:
            // The function sits directly above its parenthesis, so the
            // closing one moves it out right after its argument.
            stack.push_back(TCalcToken{TCalcTokenKind::Open, {}, {}, 0});
            stack.push_back(token);
            break;
        case TCalcTokenKind::Open:
            stack.push_back(token);
            break;
        case TCalcTokenKind::Operator:
            if (!Unstack(stack, postfix, Priority(token)))
                return false;
            stack.push_back(token);
            break;
        case TCalcTokenKind::Close:
            while (!stack.empty() && stack.back().kind != TCalcTokenKind::Open) {
                postfix.push_back(std::move(stack.back()));
                stack.pop_back();
            }
            if (stack.empty())
                return false;
            stack.pop_back();
            break;
        }
    }
    return Unstack(stack, postfix, EndPriority);
}

bool EvaluatePostfix(const std::vector<TCalcToken>& postfix, long double& value)
{
    std::vector<long double> values;
    for (const TCalcToken& entry : postfix) {
        switch (entry.kind) {
        case TCalcTokenKind::Number: {
            long double number = 0;
            if (!NumberValue(entry, number))
                return false;
            values.push_back(number);
            break;
        }
        case TCalcTokenKind::Pi:
            values.push_back(ExtendedPi());
            break;
        case TCalcTokenKind::Function:
            if (values.empty() || !ApplyCalcFunction(entry.symbol.unicode(), values.back()))
                return false;
            break;
        case TCalcTokenKind::Operator: {
            if (values.size() < 2)
                return false;
            const long double r = values.back();
            values.pop_back();
            if (!ApplyCalcOperator(entry.symbol.unicode(), values.back(), r))
                return false;
            break;
        }
        default:
            return false;
        }
        // Results beyond the extended range (infinity, or NaN from
        // infinities meeting) are errors, never shown.
        if (!std::isfinite(values.back()))
            return false;
    }
    if (values.empty())
        return false;
    value = values.front();
    return true;
}
