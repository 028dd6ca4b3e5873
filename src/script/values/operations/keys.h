// Values as keys of dicts and elements of sets, and the weights by which using them is charged.
#pragma once

#include "script/values/value.h"

namespace qeld {

class PyTuple;

// Spreads every input bit over the result; small whole numbers differ only in a double's top bits.
inline std::uint32_t MixBits(std::uint64_t bits) {
    constexpr std::uint64_t GOLDEN_RATIO = 0x9E3779B97F4A7C15;

    return static_cast<std::uint32_t>(((bits ^ (bits >> 32)) * GOLDEN_RATIO) >> 32);
}

// Adding zero turns -0 into 0.
inline std::uint32_t HashNumber(double number) {
    return MixBits(std::bit_cast<std::uint64_t>(number + 0.0));
}

std::uint32_t HashOtherKey(const Value& key);
bool OtherKeysEqual(const Value& one, const Value& two);

// Fails with "error_bad_key" for a tuple that holds an unhashable value, and with
// "error_max_comparison_depth" for one nested too deeply or made of too many parts. An unhashable
// value itself hashes by identity, so it is simply never found.
inline std::uint32_t HashKey(const Value& key) {
    return key.IsDouble() ? HashNumber(key.AsDouble()) : HashOtherKey(key);
}

// Fills in the key facts of a tuple that holds only numbers, such as a position. False for any other.
bool TryHashNumbers(const PyTuple& tuple);

// Stricter than ==: a string is not the tuple of its letters. Both keys must have been hashed.
inline bool KeysEqual(const Value& one, const Value& two) {
    return one.IsDouble() && two.IsDouble() ? one.AsDouble() == two.AsDouble() : OtherKeysEqual(one, two);
}

// Lists, dicts, sets and modules.
bool IsUnhashable(const Value& value);

// Fails with "error_bad_key" for those.
void CheckKey(const Value& key);

// The cost weight: 1 for most values, more for a long string, and for a container the sum over its
// elements or keys. A container met inside itself counts 0, and the sum stops at SIZE_LIMIT.
std::size_t Size(const Value& value);

} // namespace qeld
