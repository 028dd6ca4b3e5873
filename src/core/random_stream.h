#pragma once

#include "engine/base/math/random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace qeld {

// Numbers from the system's cryptographic source, fetched in blocks and mixed with a salted stream.
// No two generators ever give the same sequence, whatever their salt.
class BufferedCryptoRandom {
public:
    explicit BufferedCryptoRandom(int salt);

    // From 0 to 2147483646.
    int Next();
    void NextBytes(std::span<std::uint8_t> data);

private:
    static constexpr std::size_t BUFFER_BYTES = 4096;

    // Mixes the salted stream into the bytes, in place.
    void ApplySalt(std::span<std::uint8_t> data);

    std::array<std::uint8_t, BUFFER_BYTES> buffer{};
    std::size_t position = BUFFER_BYTES;
    engine::Random saltStream;
};

// One stream of chance in a simulation. Its users never learn whether it repeats with its seed or
// cannot be predicted. Every call for one number takes exactly one draw.
class RandomStream {
public:
    explicit RandomStream(int seed) : seeded(seed) {}
    static RandomStream Secure(int salt);

    // The upper bounds are excluded. An empty range gives its lower bound; a reversed one throws.
    int Next() { return secure ? secure->Next() : seeded.Next(); }
    int Next(int maxValue) { return Next(0, maxValue); }
    int Next(int minValue, int maxValue) {
        if (maxValue < minValue) [[unlikely]]
            ThrowReversedRange();
        return secure ? NextSecure(minValue, maxValue) : seeded.Next(minValue, maxValue);
    }
    double NextDouble() { return secure ? secure->Next() / SECURE_VALUES : seeded.NextDouble(); }
    void NextBytes(std::span<std::uint8_t> data);

    // Passes over `count` draws as if they had been taken, at no cost. A secure stream takes none: draws
    // that nobody sees cannot be told from those that it never made.
    void Skip(std::uint64_t count) {
        if (!secure)
            seeded.Skip(count);
    }

private:
    static constexpr double SECURE_VALUES = 2147483647;

    [[noreturn]] static void ThrowReversedRange();
    int NextSecure(int minValue, int maxValue);

    engine::Random seeded;
    std::unique_ptr<BufferedCryptoRandom> secure;
};

// A seed of 0 or more for another generator, hashed so that the two streams are unrelated.
int JustSha256It(RandomStream& random);

} // namespace qeld
