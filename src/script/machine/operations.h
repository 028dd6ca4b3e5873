// What the operators do to values, what that costs, and how they fail.
#pragma once

#include "script/syntax/operators.h"
#include "script/values/heap.h"
#include "script/values/py_number.h"

#include <cmath>
#include <limits>

namespace qeld {

struct Outcome {
    Value value;
    double cost = 0; // In ordinary operations.
};

// For the operators from Add to Power.
inline double Calculate(Operator op, double left, double right) {
    switch (op) {
    case Operator::Add: return left + right;
    case Operator::Subtract: return left - right;
    case Operator::Multiply: return left * right;
    case Operator::Divide: return left / right;
    case Operator::FloorDivide: return PyNumber::FloorDivision(left, right);
    case Operator::Modulo: return PyNumber::Modulo(left, right);
    default: return std::pow(left, right);
    }
}

constexpr bool Divides(Operator op) {
    return op >= Operator::Divide && op <= Operator::Modulo;
}

// For the operators from Equal to GreaterEqual. NaN is neither smaller nor greater than anything.
constexpr bool CompareNumbers(Operator op, double left, double right) {
    switch (op) {
    case Operator::Equal: return left == right;
    case Operator::NotEqual: return left != right;
    case Operator::Less: return left < right;
    case Operator::LessEqual: return !(left > right);
    case Operator::Greater: return left > right;
    default: return !(left < right);
    }
}

// Whether a comparison of values read as numbers, of which any but a number reads as NaN, needs a look at
// what they are: NaN gives each comparison one outcome, and only that one does.
template <Operator Op>
[[gnu::always_inline]] inline bool IsUnsureOf(bool holds, double left, double right) {
    constexpr bool HOLDS_FOR_NAN = CompareNumbers(Op, std::numeric_limits<double>::quiet_NaN(), 0);
    return holds == HOLDS_FOR_NAN && std::isunordered(left, right);
}

class IScriptHost;

// The truth of a condition, which fails for a function where the host takes it for a forgotten call.
bool IsTrueCondition(const Value& value, const IScriptHost& host);

Value ApplyUnary(Operator op, const Value& operand, const IScriptHost& host);
Outcome ApplyBinary(Operator op, const Value& left, const Value& right);

// For an augmented assignment. A list is extended in place.
Outcome GetValueToAssign(const Value& before, const Value& rhsValue, Operator op, Heap& heap);

// One pair of a comparison chain, which shares its step counter.
bool TestPair(Operator op, const Value& left, const Value& right, int& steps, const IScriptHost& host);

Outcome ApplyIndex(const Value& container, std::span<const Value> indices);

} // namespace qeld
