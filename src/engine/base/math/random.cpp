/*
 * Seeds the generator from system randomness and builds bytes and sphere points from the header's
 * draws.
 */
#include "engine/base/math/random.h"

#include "engine/base/crypto.h"

#include <stdexcept>

namespace qeld::engine {

Random::Random() {
    FillSecureRandom({reinterpret_cast<std::uint8_t*>(&state), sizeof state});
}

void Random::ThrowReversedRange() {
    throw std::invalid_argument("Random::Next: the lower bound lies above the upper bound.");
}

void Random::NextBytes(std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(NextBits() >> 56);
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius; without the root, points would crowd at the
    // centre.
    return direction * std::cbrt(NextFloat());
}

Vec3 Random::OnUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z spreads points evenly.
    const float z = Range(-1, 1);
    const float angle = Range(0, 2 * PI);
    const float radius = std::sqrt(1 - z * z);
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

} // namespace qeld::engine
