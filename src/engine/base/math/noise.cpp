/*
 * Computes simplex noise in two and three dimensions through one template. Simplex finds the
 * lattice cell that holds the point, then walks the N + 1 corners of the simplex around it and
 * sums what CornerShare gives for each. Gradients come from hashing the seed with a corner's
 * integer coordinates, so nothing is kept between calls.
 */
#include "engine/base/math/noise.h"

#include "engine/base/math/math.h"

#include <array>

namespace qeld::engine {
namespace {

// The middles of a cube's edges.
constexpr double GRADIENTS[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                     {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                     {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

// `skew` takes space to the lattice of cubes and `unskew` back; `gain` stretches the sum to -1..1.
struct Lattice {
    double skew;
    double unskew;
    double gain;
};
constexpr Lattice TRIANGLES{0.36602540378443865, 0.21132486540518713, 70};
constexpr Lattice TETRAHEDRA{1.0 / 3, 1.0 / 6, 76};
constexpr double CORNER_REACH_SQUARED = 0.5;

template <size_t N>
double CornerShare(std::int64_t seed, const std::array<std::int64_t, N>& corner,
                   const std::array<double, N>& offset) {
    double falloff = CORNER_REACH_SQUARED;
    for (const double distance : offset)
        falloff -= distance * distance;
    // A corner at offset (0.6, 0.4) leaves 0.5 - 0.52 = -0.02 and adds nothing. The negated test
    // sends NaN here too.
    if (!(falloff > 0))
        return 0;

    // Unsigned arithmetic, so that overflow wraps by definition and negative seeds and coordinates
    // are welcome.
    auto hash = static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15;
    for (const std::int64_t coordinate : corner)
        hash = ((hash ^ hash >> 29) + static_cast<std::uint64_t>(coordinate)) * 0xBF58476D1CE4E5B9;
    hash = (hash ^ hash >> 32) * 0x94D049BB133111EB;

    const double* gradient = GRADIENTS[(hash >> 32) % std::size(GRADIENTS)];
    double slope = 0;
    for (size_t axis = 0; axis < N; ++axis)
        slope += gradient[axis] * offset[axis];
    return falloff * falloff * falloff * falloff * slope;
}

template <size_t N>
float Simplex(std::int64_t seed, const std::array<double, N>& point, const Lattice& lattice) {
    double skew = 0;
    for (const double coordinate : point)
        skew += coordinate * lattice.skew;
    std::array<std::int64_t, N> corner;
    double unskew = 0;
    // For the point (1, 1) in 2D, skew is 0.732, both corner coordinates are floor(1.732) = 1,
    // unskew is 0.423 and both offsets are 0.423.
    for (size_t axis = 0; axis < N; ++axis) {
        corner[axis] = FloorToInt(point[axis] + skew);
        unskew += static_cast<double>(corner[axis]) * lattice.unskew;
    }
    std::array<double, N> offset;
    for (size_t axis = 0; axis < N; ++axis)
        offset[axis] = point[axis] - static_cast<double>(corner[axis]) + unskew;

    // The simplex's other corners are reached by stepping along the axes, largest offset first.
    double sum = CornerShare(seed, corner, offset);
    // Offsets start less than 1 apart, so the axis just lowered by 1 falls below those not yet
    // stepped. Thus each axis is stepped once, and the walk ends at the cell's opposite corner.
    for (size_t step = 0; step < N; ++step) {
        const auto axis = std::ranges::max_element(offset) - offset.begin();
        ++corner[axis];
        offset[axis] -= 1;
        for (double& distance : offset)
            distance += lattice.unskew;
        sum += CornerShare(seed, corner, offset);
    }
    return static_cast<float>(std::clamp(sum * lattice.gain, -1.0, 1.0));
}

} // namespace

float SimplexNoise(std::int64_t seed, double x, double y) {
    return Simplex<2>(seed, {x, y}, TRIANGLES);
}

float SimplexNoise(std::int64_t seed, double x, double y, double z) {
    return Simplex<3>(seed, {x, y, z}, TETRAHEDRA);
}

} // namespace qeld::engine
