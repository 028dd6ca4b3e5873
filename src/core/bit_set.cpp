/*
 * Stores bits in 32-bit words and handles whole words at a time.
 */
#include "core/bit_set.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

namespace qeld {

BitSet::BitSet(int length, bool value) : length(length) {
    if (length < 0)
        throw std::out_of_range("length");
    // Rounds up: 33 bits take 2 words, 0 bits take none.
    words.resize((static_cast<std::size_t>(length) + BITS_PER_WORD - 1) / BITS_PER_WORD);
    SetAll(value);
}

void BitSet::SetAll(bool value) {
    std::ranges::fill(words, value ? ~Word{0} : 0);
    // Clears the bits past the end, which HasAnyUnset and equality rely on. For length 35 the mask
    // is 8 - 1 = 7, keeping 3 bits.
    if (length % BITS_PER_WORD != 0)
        words.back() &= BitMask(length) - 1;
}

void BitSet::Or(const BitSet& other) {
    if (other.length != length)
        throw std::invalid_argument("Bit sets must have the same length.");
    std::ranges::transform(words, other.words, words.begin(), std::bit_or{});
}

bool BitSet::HasAnySet() const {
    return std::ranges::any_of(words, [](Word word) { return word != 0; });
}

// Counts set bits, so an empty set has none unset.
bool BitSet::HasAnyUnset() const {
    int numSet = 0;
    for (Word word : words)
        numSet += std::popcount(word);
    return numSet < length;
}

void BitSet::FailIndex() {
    throw std::out_of_range("index");
}

} // namespace qeld
