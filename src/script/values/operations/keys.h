// Values as keys of dicts and elements of sets, and the weights by which using them is charged.
#pragma once

#include "script/values/sequences.h"
#include "script/values/value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace qeld {

// Spreads every input bit over the result; small whole numbers differ only in a double's top bits.
constexpr std::uint32_t MixBits(std::uint64_t bits) {
    constexpr std::uint64_t GOLDEN_RATIO = 0x9E3779B97F4A7C15;

    return static_cast<std::uint32_t>(((bits ^ (bits >> 32)) * GOLDEN_RATIO) >> 32);
}

// Adding zero turns -0 into 0.
constexpr std::uint32_t HashNumber(double number) {
    return MixBits(std::bit_cast<std::uint64_t>(number + 0.0));
}

// Four code units at a time; words are short, so this costs a few steps where a general hash costs many.
inline std::uint32_t HashText(std::u16string_view text) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15;
    constexpr std::size_t UNITS_PER_CHUNK = sizeof(std::uint64_t) / sizeof(char16_t);

    std::uint64_t hash = text.size();
    std::size_t at = 0;
    for (; at + UNITS_PER_CHUNK <= text.size(); at += UNITS_PER_CHUNK) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + at, sizeof chunk);
        hash = std::rotl((hash ^ chunk) * MULTIPLIER, 29);
    }
    std::uint64_t tail = 0;
    for (; at < text.size(); ++at)
        tail = tail << 16 | text[at];
    return MixBits((hash ^ tail) * MULTIPLIER);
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

// A tuple's hash gathers its parts in 64 bits, with one multiplication each, and MixBits folds them at the
// end. The state starts from the number of parts.
constexpr std::uint64_t TUPLE_HASH_MULTIPLIER = 0x9E3779B97F4A7C15;

inline std::uint64_t AddTuplePart(std::uint64_t state, std::uint64_t part) {
    return (state ^ part) * TUPLE_HASH_MULTIPLIER;
}

// A number's part of a tuple's hash: its bits turned so that the sign, the exponent and the top of the
// fraction, where small whole numbers differ, lie lowest, and the multiplication spreads them over all the
// state. Adding zero turns -0 into 0, and a truth counts as its number, which it equals.
inline std::uint64_t NumberPart(double number) {
    constexpr int TURN = 24;
    return std::rotl(std::bit_cast<std::uint64_t>(number + 0.0), TURN);
}

// Fills in the key facts of a tuple that holds only numbers, such as a position. False for any other.
inline bool TryHashNumbers(const PyTuple& tuple) {
    const std::span<const Value> elements = tuple.Elements();
    const auto count = static_cast<std::uint32_t>(elements.size());
    std::uint64_t state = count;
    bool areNumbers = true;
    const auto add = [&state, &areNumbers](const Value& element) {
        areNumbers &= !std::isnan(element.AsDouble()); // So is every value that is no number.
        state = AddTuplePart(state, NumberPart(element.AsDouble()));
    };
    // Positions have two, which spares the loop.
    if (count == 2) {
        add(elements[0]);
        add(elements[1]);
    } else {
        std::ranges::for_each(elements, add);
    }
    if (!areNumbers)
        return false;
    tuple.keyFacts = {.hash = MixBits(state), .weight = count, .parts = count, .depth = 1};
    return true;
}

// Four code units at a time, as words are short.
inline bool IsSameText(std::u16string_view one, std::u16string_view two) {
    constexpr std::size_t UNITS_PER_CHUNK = sizeof(std::uint64_t) / sizeof(char16_t);

    if (one.size() != two.size())
        return false;
    std::size_t at = 0;
    for (; at + UNITS_PER_CHUNK <= one.size(); at += UNITS_PER_CHUNK) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, one.data() + at, sizeof left);
        std::memcpy(&right, two.data() + at, sizeof right);
        if (left != right)
            return false;
    }
    for (; at < one.size(); ++at) {
        if (one[at] != two[at])
            return false;
    }
    return true;
}

// Whether a key equals a string, where telling needs no call: nothing where it does.
[[gnu::always_inline]] inline std::optional<bool> KnownEqualToString(const Value& one, const Value& string) {
    if (one.IsSame(string))
        return true;
    if (!one.Is<PyString>())
        return std::nullopt;
    return IsSameText(one.Get<PyString>().str, string.Get<PyString>().str);
}

// Whether a key equals a tuple that has been hashed, where telling needs no call: nothing where it does. Two
// tuples made of the very same values are equal unless one of those is NaN, which has been noted while
// hashing.
[[gnu::always_inline]] inline std::optional<bool> KnownEqualToTuple(const Value& one, const Value& tuple) {
    if (!one.Is<PyTuple>())
        return std::nullopt;
    const std::span<const Value> left = one.Get<PyTuple>().Elements();
    const std::span<const Value> right = tuple.Get<PyTuple>().Elements();
    const bool isSame =
        one.IsSame(tuple) ||
        (left.size() == right.size() &&
         std::ranges::equal(left, right, [](const Value& a, const Value& b) { return a.IsSame(b); }));
    return isSame ? std::optional(!one.Get<PyTuple>().keyFacts.holdsNaN) : std::nullopt;
}

// The same for a tuple that is already at hand, whose elements are compared straight away.
[[gnu::always_inline]] inline std::optional<bool> KnownEqualToTuple(const Value& one, const PyTuple& tuple) {
    if (!one.Is<PyTuple>())
        return std::nullopt;
    const PyTuple& other = one.Get<PyTuple>();
    const std::span<const Value> left = other.Elements();
    const std::span<const Value> right = tuple.Elements();
    // Positions, the usual keys, are pairs: two comparisons of bits, without the loop.
    const bool isPair = left.size() == 2 && right.size() == 2;
    const bool isSame =
        isPair
            ? left[0].IsSame(right[0]) && left[1].IsSame(right[1])
            : &other == &tuple ||
                  std::ranges::equal(left, right, [](const Value& a, const Value& b) { return a.IsSame(b); });
    return isSame ? std::optional(!other.keyFacts.holdsNaN) : std::nullopt;
}

// The same for a string that is already at hand.
[[gnu::always_inline]] inline std::optional<bool> KnownEqualToString(const Value& one,
                                                                     const PyString& string) {
    if (!one.Is<PyString>())
        return std::nullopt;
    const PyString& other = one.Get<PyString>();
    return &other == &string || IsSameText(other.str, string.str);
}

// Whether two keys are equal, where telling needs no call: nothing where it does. Both must have been hashed.
[[gnu::always_inline]] inline std::optional<bool> KnownKeysEqual(const Value& one, const Value& two) {
    if (one.IsDouble() && two.IsDouble())
        return one.AsDouble() == two.AsDouble();
    // Words, the usual keys after numbers, and positions, the usual keys after words.
    if (two.Is<PyString>())
        return KnownEqualToString(one, two);
    if (two.Is<PyTuple>())
        return KnownEqualToTuple(one, two);
    if (one.IsSame(two))
        return true;
    return std::nullopt;
}

// Stricter than ==: a string is not the tuple of its letters. Both keys must have been hashed.
inline bool KeysEqual(const Value& one, const Value& two) {
    const std::optional<bool> known = KnownKeysEqual(one, two);
    return known ? *known : OtherKeysEqual(one, two);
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

// The hash and weight of a key that cannot fail to hash and that weighs at least 1, else nothing. It calls
// nothing.
[[gnu::always_inline]] inline std::optional<QuickKey> AsQuickKey(const Value& key) {
    if (key.IsDouble())
        return QuickKey{HashNumber(key.AsDouble()), 1};
    if (key.Is<PyTuple>()) {
        const PyTuple& tuple = key.Get<PyTuple>();
        if (tuple.keyFacts.depth == 0 && !TryHashNumbers(tuple))
            return std::nullopt;
        const PyTuple::KeyFacts& facts = tuple.keyFacts;
        return facts.weight > 0 ? std::optional(QuickKey{facts.hash, facts.weight}) : std::nullopt;
    }
    if (key.Is<PyString>()) {
        const PyString& string = key.Get<PyString>();
        if (!string.hash)
            string.hash = HashText(string.str);
        return QuickKey{*string.hash, static_cast<std::uint32_t>(WeightOfText(string.str.size()))};
    }
    // As HashOtherKey hashes them.
    if (!(key.IsObject() || key.IsFunction()))
        return QuickKey{key.IsBool() ? HashNumber(key.AsNumber()) : MixBits(key.Bits()), 1};
    return std::nullopt;
}

} // namespace qeld
