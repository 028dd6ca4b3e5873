// Values as keys of dicts and elements of sets, and the weights by which using them is charged.
#pragma once

#include "script/values/sequences.h"
#include "script/values/value.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qeld {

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
    if (key.IsDouble())
        return HashNumber(key.AsDouble());
    if (const auto* string = key.As<PyString>(); string && string->hash)
        return *string->hash;
    return HashOtherKey(key);
}

inline std::uint32_t CombineHashes(std::uint32_t hash, std::uint32_t part) {
    return MixBits(std::uint64_t{hash} << 32 | part);
}

// Fills in the key facts of a tuple that holds only numbers, such as a position. False for any other.
inline bool TryHashNumbers(const PyTuple& tuple) {
    const auto count = static_cast<std::uint32_t>(tuple.Elements().size());
    std::uint32_t hash = count;
    for (const Value& element : tuple.Elements()) {
        if (std::isnan(element.AsDouble())) // So is every value that is no number.
            return false;
        hash = CombineHashes(hash, HashNumber(element.AsDouble()));
    }
    tuple.keyFacts = {.hash = hash, .weight = count, .parts = count, .depth = 1};
    return true;
}

// Stricter than ==: a string is not the tuple of its letters. Both keys must have been hashed.
inline bool KeysEqual(const Value& one, const Value& two) {
    if (one.IsDouble() && two.IsDouble())
        return one.AsDouble() == two.AsDouble();
    // The same key equals itself, but for a tuple that holds NaN.
    if (one.IsSame(two) && !one.Is<PyTuple>())
        return true;
    // Words, the usual keys after numbers.
    if (one.Is<PyString>() && two.Is<PyString>())
        return one.Get<PyString>().str == two.Get<PyString>().str;
    // Positions, the usual keys after words: two tuples made of the very same values are equal unless
    // one of those is NaN, which has been noted while hashing.
    if (one.Is<PyTuple>() && two.Is<PyTuple>()) {
        const std::span<const Value> left = one.Get<PyTuple>().Elements();
        const std::span<const Value> right = two.Get<PyTuple>().Elements();
        if (left.size() == right.size() &&
            std::ranges::equal(left, right, [](const Value& a, const Value& b) { return a.IsSame(b); }))
            return !one.Get<PyTuple>().keyFacts.holdsNaN;
    }
    return OtherKeysEqual(one, two);
}

// Lists, dicts, sets and modules.
bool IsUnhashable(const Value& value);

// Fails with "error_bad_key" for those.
void CheckKey(const Value& key);

// The cost weight of a string: 1 for each eight code units, and at least 1.
inline std::size_t WeightOfText(std::size_t codeUnits) {
    constexpr std::size_t CODE_UNITS_PER_WEIGHT = 8;
    return std::max<std::size_t>(1, codeUnits / CODE_UNITS_PER_WEIGHT);
}

// The cost weight: 1 for most values, more for a long string, and for a container the sum over its
// elements or keys. A container met inside itself counts 0, and the sum stops at SIZE_LIMIT.
std::size_t Size(const Value& value);

struct QuickKey {
    std::uint32_t hash;
    std::uint32_t weight; // what Size gives
};

// The hash and weight of a key that cannot fail to hash and that weighs at least 1, else nothing.
[[gnu::always_inline]] inline std::optional<QuickKey> AsQuickKey(const Value& key) {
    if (const auto* tuple = key.As<PyTuple>()) {
        if (tuple->keyFacts.depth == 0 && !TryHashNumbers(*tuple))
            return std::nullopt;
        const PyTuple::KeyFacts& facts = tuple->keyFacts;
        return facts.weight > 0 ? std::optional(QuickKey{facts.hash, facts.weight}) : std::nullopt;
    }
    if (const auto* string = key.As<PyString>())
        return QuickKey{HashKey(key), static_cast<std::uint32_t>(WeightOfText(string->str.size()))};
    if (!(key.IsObject() || key.IsFunction()))
        return QuickKey{HashKey(key), 1};
    return std::nullopt;
}

} // namespace qeld
