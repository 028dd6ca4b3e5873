#pragma once

#include <cstdint>

namespace qeld::engine {

// Simplex noise in -1..1, with features about one unit wide. It uses only exactly rounded arithmetic, so a
// seed gives the same values on every machine.
float SimplexNoise(std::int64_t seed, double x, double y);
float SimplexNoise(std::int64_t seed, double x, double y, double z);

} // namespace qeld::engine
