#pragma once

#include "engine/base/math/math.h"

#include <cstdint>
#include <span>

namespace qeld::engine {

// A seeded generator (SplitMix64) that gives the same numbers on every machine. Every scalar call takes
// exactly one draw, whatever its range, so a stream never shifts with the data.
class Random {
public:
    // Seeded from the system: for decoration, never for the rules.
    Random();
    explicit Random(std::int64_t seed) : state(static_cast<std::uint64_t>(seed)) {}

    // The upper bounds are excluded. An empty range gives its lower bound; a reversed one throws.
    int Next() { return Next(0, std::numeric_limits<int>::max()); }
    int Next(int max) { return Next(0, max); }
    int Next(int min, int max) {
        if (min > max) [[unlikely]]
            ThrowReversedRange();
        const auto range = static_cast<std::uint64_t>(std::int64_t{max} - min);
        return static_cast<int>(min + static_cast<std::int64_t>((NextBits() >> 32) * range >> 32));
    }
    double NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }
    float NextFloat() { return static_cast<float>(NextBits() >> 40) * 0x1p-24f; }
    float Range(float min, float max) { return min + (max - min) * NextFloat(); }
    void NextBytes(std::span<std::uint8_t> bytes);

    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

    // Passes over `count` draws at once, as if they had been taken.
    void Skip(std::uint64_t count) { state += count * GAMMA; }

private:
    static constexpr std::uint64_t GAMMA = 0x9E3779B97F4A7C15;

    [[noreturn]] static void ThrowReversedRange();

    std::uint64_t NextBits() {
        std::uint64_t bits = state += GAMMA;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
        return bits ^ bits >> 31;
    }

    std::uint64_t state = 0;
};

} // namespace qeld::engine
