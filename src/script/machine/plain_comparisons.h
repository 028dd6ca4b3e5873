// The steps that the plain comparison of strings and tuples counts, in walks that call nothing for the usual
// values.
#pragma once

#include "script/values/operations/comparison.h"
#include "script/values/sequences.h"

#include <algorithm>
#include <optional>
#include <span>

namespace qeld {

// Equality and order of strings, and of tuples whose elements pair numbers with numbers, strings with
// strings and such tuples with such tuples: the comparisons of these that cannot fail. They count the
// steps of PyEquals and DeepCompare, and give NOT_PLAIN as soon as they meet another pair, or have taken
// so many steps that the limit could come near; the plain comparison then does the whole work.
inline constexpr int NOT_PLAIN = 2;
inline constexpr int MOST_STEPS = 256;

inline int PlainEquals(const Value& left, const Value& right, int& steps) {
    if (++steps > MOST_STEPS)
        return NOT_PLAIN;
    if (left.IsNumber())
        return right.IsNumber() ? left.AsNumber() == right.AsNumber() : NOT_PLAIN;
    if (left.Is<PyString>())
        return right.Is<PyString>() ? left.Get<PyString>().str == right.Get<PyString>().str : NOT_PLAIN;
    if (!left.Is<PyTuple>() || !right.Is<PyTuple>())
        return NOT_PLAIN;
    const std::span<const Value> first = left.Get<PyTuple>().Elements();
    const std::span<const Value> second = right.Get<PyTuple>().Elements();
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Numbers, the usual elements, without a call.
        if (first[i].IsNumber() && second[i].IsNumber()) {
            if (++steps > MOST_STEPS)
                return NOT_PLAIN;
            if (first[i].AsNumber() != second[i].AsNumber())
                return false;
            continue;
        }
        if (const int isEqual = PlainEquals(first[i], second[i], steps); isEqual != true)
            return isEqual;
    }
    return true;
}

inline int NumberOrder(double one, double two) {
    return (one > two) - (one < two);
}

// -1, 0 or 1, or NOT_PLAIN.
inline int PlainOrder(const Value& left, const Value& right, int& steps) {
    if (++steps > MOST_STEPS)
        return NOT_PLAIN;
    if (left.Is<PyString>()) {
        if (!right.Is<PyString>())
            return NOT_PLAIN;
        return CodeUtilities::CompareTexts(left.Get<PyString>().str, right.Get<PyString>().str);
    }
    if (left.IsNumber())
        return right.IsNumber() ? NumberOrder(left.AsNumber(), right.AsNumber()) : NOT_PLAIN;
    if (!left.Is<PyTuple>() || !right.Is<PyTuple>())
        return NOT_PLAIN;
    const std::span<const Value> first = left.Get<PyTuple>().Elements();
    const std::span<const Value> second = right.Get<PyTuple>().Elements();
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        // A pair of numbers takes the step of their equality, and when they differ that of their order.
        if (first[i].IsNumber() && second[i].IsNumber()) {
            if (++steps > MOST_STEPS)
                return NOT_PLAIN;
            if (first[i].AsNumber() == second[i].AsNumber())
                continue;
            ++steps;
            return NumberOrder(first[i].AsNumber(), second[i].AsNumber());
        }
        const int isEqual = PlainEquals(first[i], second[i], steps);
        if (isEqual == NOT_PLAIN)
            return NOT_PLAIN;
        if (!isEqual)
            return PlainOrder(first[i], second[i], steps);
    }
    return NumberOrder(static_cast<double>(first.size()), static_cast<double>(second.size()));
}

// The order (-1, 0 or 1) or the equality of two tuples of numbers, or of numbers and such tuples when it
// may nest, with the steps that PlainOrder and PlainEquals add for them, in a walk that calls nothing; none
// as soon as it meets a pair of other values.
template <bool MayNest>
[[gnu::always_inline]] inline std::optional<int> CompareNumberTuples(const Value& one, const Value& two,
                                                                     bool isOrdering, int& steps) {
    constexpr std::size_t LONGEST = 64; // far from the steps that the plain comparison has to count
    const std::span<const Value> first = one.Get<PyTuple>().Elements();
    const std::span<const Value> second = two.Get<PyTuple>().Elements();
    if (first.size() > LONGEST || second.size() > LONGEST)
        return std::nullopt;
    ++steps;
    if (!isOrdering && first.size() != second.size())
        return false;
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < common; ++i) {
        double left = first[i].AsDouble();
        double right = second[i].AsDouble();
        if (!first[i].IsDouble() || !second[i].IsDouble()) [[unlikely]] {
            if (MayNest && first[i].Is<PyTuple>() && second[i].Is<PyTuple>()) {
                const std::optional<int> isEqual =
                    CompareNumberTuples<false>(first[i], second[i], false, steps);
                if (!isEqual)
                    return std::nullopt;
                if (*isEqual)
                    continue;
                return isOrdering ? CompareNumberTuples<false>(first[i], second[i], true, steps) : false;
            }
            if (!first[i].IsNumber() || !second[i].IsNumber())
                return std::nullopt;
            left = first[i].AsNumber();
            right = second[i].AsNumber();
        }
        ++steps;
        if (left == right)
            continue;
        if (!isOrdering)
            return false;
        ++steps;
        return NumberOrder(left, right);
    }
    return isOrdering ? NumberOrder(static_cast<double>(first.size()), static_cast<double>(second.size()))
                      : true;
}

} // namespace qeld
