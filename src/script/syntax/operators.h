#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace qeld {

// Add and Subtract also stand for the signs before a number.
enum class Operator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    FloorDivide,
    Modulo,
    Power,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    In,
    NotIn,
    And,
    Or,
    Not,
    Index,
    Attribute,
};

inline constexpr std::array<std::string_view, 20> OPERATOR_TEXTS{
    "+",  "-", "*",  "/",  "//",     "%",   "**", "==",  "!=", "<",
    "<=", ">", ">=", "in", "not in", "and", "or", "not", "[]", "."};

constexpr std::string_view TextOf(Operator op) {
    return OPERATOR_TEXTS[static_cast<std::size_t>(op)];
}

// The text must be that of an operator token. Only `not in` can be written in several ways.
constexpr Operator OperatorOf(std::u16string_view text) {
    const auto known = std::ranges::find_if(
        OPERATOR_TEXTS, [&](std::string_view candidate) { return std::ranges::equal(candidate, text); });
    return known == OPERATOR_TEXTS.end() ? Operator::NotIn
                                         : static_cast<Operator>(known - OPERATOR_TEXTS.begin());
}

constexpr bool IsOrdering(Operator op) {
    return op >= Operator::Less && op <= Operator::GreaterEqual;
}

} // namespace qeld
