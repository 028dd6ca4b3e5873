// The places of one size that a clear place search weighs, taken apart into their two axes.
//
// Moving into the room, holding in it and crossing a kept sight each go by the two axes apart, so a place
// is a pair of a stretch across and one along, and it crosses a sight where both of its stretches do. Each
// axis measures its stretches once, rather than every place measuring both again; the price is that a
// stretch must be put into the room bit for bit as a whole rectangle would be.
#pragma once

#include "engine/base/math/math.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qeld {

struct Sights;

namespace clear_place {

struct Corners;

// Where a place moved into the room lies along one axis.
struct Stretch {
    float min;
    float max;
};

// Of the places beside the obstacles, the stretches along one axis that the room holds, each once and in the
// order that the places come: the same place again would never rank before itself.
struct Axis {
    std::vector<Stretch> stretches;
    // For each stretch in turn, `words` of bits: one for each kept sight that it crosses, then one for each
    // first and each second of the either-kept pairs.
    std::vector<uint64_t> crossed;
    size_t words = 0;

    // Where the places start along it before they move into the room, and how long they are: the sizes of
    // one search that start from the same, bit for bit, as a header that narrows only across does along
    // the other axis, find the same stretches.
    std::vector<float> starts;
    float length = 0;
    bool filled = false;

    std::span<const uint64_t> Crossed(size_t stretch) const {
        return std::span(crossed).subspan(stretch * words, words);
    }
};

struct Stretches {
    Axis across;
    Axis along;
    // The starts of the size at hand, before they are compared with those that an axis was filled from.
    std::vector<float> starts;
};

// How far each stretch of an axis runs along each spared sight, or none where it runs beside it: the area
// that a place covers of a sight is the product of its two stretches' runs.
struct Runs {
    std::vector<float> across;
    std::vector<float> along;
};

// The stretches of the places of `wanted`'s size from the corners, as the room holds them. An axis filled
// from the same starts and length keeps what it holds.
void StretchesOfPlaces(const engine::Rect& room, const engine::Rect& wanted, const Sights& sights,
                       const Corners& corners, Stretches& stretches);

void RunsOfStretches(const Stretches& stretches, const Sights& sights, Runs& runs);

// Whether the place of the two stretches covers a kept sight, or both of an either-kept pair. Inline: the
// search asks it of every place.
inline bool CrossesKept(std::span<const uint64_t> across, std::span<const uint64_t> along, size_t kept) {
    for (size_t word = 0; word < across.size(); ++word) {
        const uint64_t both = across[word] & along[word];
        for (uint64_t bits = both; bits != 0; bits &= bits - 1) {
            const size_t bit = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            if (bit < kept)
                return true;
            const size_t first = kept + ((bit - kept) & ~size_t{1});
            const auto crossedBoth = [&](size_t sight) {
                const uint64_t mask = uint64_t{1} << (sight % 64);
                return (across[sight / 64] & along[sight / 64] & mask) != 0;
            };
            if (crossedBoth(first) && crossedBoth(first + 1))
                return true;
        }
    }
    return false;
}

} // namespace clear_place

} // namespace qeld
