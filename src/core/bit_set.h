#pragma once

#include <cstdint>
#include <vector>

namespace qeld {

// A fixed number of bits, tested a word at a time. Assigning one set to another of the same length
// allocates nothing. An index outside the set throws std::out_of_range.
class BitSet {
public:
    BitSet() = default;
    explicit BitSet(int length, bool value = false);

    int Length() const { return length; }

    bool Get(int index) const {
        CheckIndex(index);
        return (words[WordOf(index)] & BitMask(index)) != 0;
    }
    bool operator[](int index) const { return Get(index); }

    void Set(int index, bool value) {
        CheckIndex(index);
        Word& word = words[WordOf(index)];
        word = value ? word | BitMask(index) : word & ~BitMask(index);
    }
    void SetAll(bool value);

    // Throws std::invalid_argument when the lengths differ.
    void Or(const BitSet& other);

    bool HasAnySet() const;
    bool HasAnyUnset() const;

    friend bool operator==(const BitSet&, const BitSet&) = default;

private:
    using Word = std::uint32_t;
    static constexpr int BITS_PER_WORD = 32;

    static std::size_t WordOf(int index) { return static_cast<std::size_t>(index) / BITS_PER_WORD; }
    static Word BitMask(int index) { return Word{1} << (index % BITS_PER_WORD); }
    [[noreturn]] static void FailIndex();
    void CheckIndex(int index) const {
        if (index < 0 || index >= length)
            FailIndex();
    }

    std::vector<Word> words; // the bits past `length` are always 0
    int length = 0;
};

} // namespace qeld
