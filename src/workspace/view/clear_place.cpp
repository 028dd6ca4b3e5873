#include "workspace/view/clear_place.h"

#include "workspace/view/window_placement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

// Between a window that makes way and what it keeps clear of.
constexpr float GAP = 8;

float OverlapArea(const Rect& a, const Rect& b) {
    if (!a.Overlaps(b))
        return 0;
    const Rect both = a.Intersection(b);
    return std::max(both.Width(), 0.0f) * std::max(both.Height(), 0.0f);
}

// The places grow with the square of the obstacles that they stand beside, and a place beside a far one is
// seldom the nearest free place, so only the nearest few give places: a turn of the screen with a hundred
// windows open would otherwise stall the game for seconds.
constexpr size_t PLACED_BESIDE = 16;

// An obstacle with how far its centre lies from the rectangle's.
struct Afar {
    float distance;
    Rect obstacle;
};

// Into `nearest`, whose room the sizes of one search share, by way of `afar`. Each distance is measured
// once, not at each of the many comparisons that the selection makes.
std::span<const Rect> NearestObstacles(std::span<const Rect> obstacles, const Rect& rect,
                                       std::vector<Afar>& afar, std::vector<Rect>& nearest) {
    if (obstacles.size() <= PLACED_BESIDE)
        return obstacles;
    const Vec2 centre = rect.Center();
    afar.clear();
    for (const Rect& obstacle : obstacles)
        afar.push_back({glm::distance(obstacle.Center(), centre), obstacle});
    std::ranges::nth_element(afar, afar.begin() + PLACED_BESIDE, {}, &Afar::distance);
    nearest.clear();
    for (size_t i = 0; i < PLACED_BESIDE; ++i)
        nearest.push_back(afar[i].obstacle);
    return nearest;
}

// The lower left corners beside the obstacles, and the bottoms above and below the rows, of `PlacesBeside`.
struct Corners {
    std::vector<Vec2> lowerLeft;
    std::vector<float> bottoms;
    // The nearest obstacles, where more lie about than give places.
    std::vector<Afar> afar;
    std::vector<Rect> nearest;
};

void CornersBeside(std::span<const Rect> obstacles, const Rect& rect, float gap, std::span<const Rect> always,
                   std::span<const Rect> rows, Corners& corners) {
    corners.lowerLeft.assign({rect.min});
    corners.bottoms.clear();
    const auto beside = [&](const Rect& obstacle) {
        corners.lowerLeft.push_back(obstacle.max + gap);
        corners.lowerLeft.push_back(obstacle.min - gap - rect.Size());
    };
    std::ranges::for_each(NearestObstacles(obstacles, rect, corners.afar, corners.nearest), beside);
    std::ranges::for_each(always, beside);
    for (const Rect& row : rows) {
        corners.bottoms.push_back(row.max.y + gap);
        corners.bottoms.push_back(row.min.y - gap - rect.Height());
    }
}

} // namespace

std::vector<Rect> PlacesBeside(std::span<const Rect> obstacles, const Rect& rect, float gap,
                               std::span<const Rect> always, std::span<const Rect> rows) {
    Corners corners;
    CornersBeside(obstacles, rect, gap, always, rows, corners);
    const std::vector<Vec2>& lowerLeft = corners.lowerLeft;
    const std::vector<float>& bottoms = corners.bottoms;
    std::vector<Rect> places;
    places.reserve(lowerLeft.size() * (lowerLeft.size() + bottoms.size()));
    for (const Vec2& across : lowerLeft) {
        for (const Vec2& along : lowerLeft)
            places.push_back(Rect::FromSize({across.x, along.y}, rect.Size()));
        for (const float bottom : bottoms)
            places.push_back(Rect::FromSize({across.x, bottom}, rect.Size()));
    }
    return places;
}

float SparedCover(const Rect& rect, const Sights& sights) {
    float covered = 0;
    for (const auto& [spared, weight] : sights.spared)
        covered += weight * OverlapArea(rect, spared);
    return covered;
}

bool CoversKept(const Rect& rect, const Sights& sights) {
    return std::ranges::any_of(sights.kept, [&](const Rect& kept) { return rect.Overlaps(kept); }) ||
           std::ranges::any_of(sights.keptEither, [&](const auto& either) {
               return rect.Overlaps(either.first) && rect.Overlaps(either.second);
           });
}

namespace {

// From the wanted size down to the smallest, in even steps along each axis, the largest first and of two as
// large the one that comes first across: into `distinct`.
void SizesToTry(Vec2 wanted, Vec2 minSize, std::vector<Vec2>& distinct) {
    constexpr int STEPS = 4;
    const Vec2 smallest = glm::min(minSize, wanted);
    std::array<Vec2, (STEPS + 1) * (STEPS + 1)> sizes;
    const auto area = [](Vec2 size) { return size.x * size.y; };
    size_t count = 0;
    for (int x = 0; x <= STEPS; ++x) {
        for (int y = 0; y <= STEPS; ++y) {
            // Each into its place among those before it, after any as large.
            const Vec2 size = glm::mix(wanted, smallest, Vec2(x, y) / static_cast<float>(STEPS));
            size_t at = count++;
            for (; at > 0 && area(sizes[at - 1]) < area(size); --at)
                sizes[at] = sizes[at - 1];
            sizes[at] = size;
        }
    }
    // A header narrows only across, and a chain not at all: the same size is sought once.
    distinct.clear();
    for (const Vec2& size : sizes) {
        if (std::ranges::find(distinct, size) == distinct.end())
            distinct.push_back(size);
    }
}

// How far a window at the rectangle, growing down from its top, would reach: to the room's bottom or to the
// first kept sight below it, and no further than `tallest`. In whole steps of the gap, so that of two places
// with about as much room the nearer wins.
float GrowingRoom(const Rect& room, const Rect& rect, const Sights& sights, float tallest) {
    if (tallest <= 0)
        return 0;
    float floor = room.min.y;
    for (const Rect& kept : sights.kept) {
        if (kept.min.x < rect.max.x && kept.max.x > rect.min.x && kept.max.y <= rect.min.y)
            floor = std::max(floor, kept.max.y + GAP);
    }
    return std::floor(std::min(tallest, rect.max.y - floor) / GAP);
}

// Where a place moved into the room lies along one axis. Moving into the room, holding in it and crossing a
// kept sight each go by the two axes apart, so a place is a pair of a stretch across and one along, and it
// crosses a sight where both of its stretches do.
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

// What a search fills anew for each size that it tries, kept so that the sizes reuse its room.
struct SearchBuffers {
    Corners corners;
    Stretches stretches;
    Runs runs;
};

// The ends along one axis of a rectangle from `min` as long as `length` that MovedInto puts into the room,
// bit for bit as it does, without its work on the other axis: the search moves many places along one alone.
struct Ends {
    float min;
    float max;
};

Ends MovedAcross(const Rect& room, float min, float length) {
    const float width = (min + length) - min;
    const float size = std::max(width, std::min(width, room.max.x - room.min.x));
    const float left = std::clamp(min, room.min.x, std::max(room.min.x, room.max.x - size));
    return {left, left + size};
}

Ends MovedAlong(const Rect& room, float min, float length) {
    const float top = min + length;
    const float height = top - min;
    const float size = std::max(height, std::min(height, room.max.y - room.min.y));
    const float bottom = std::clamp(top, std::min(room.max.y, room.min.y + size), room.max.y) - size;
    return {bottom, bottom + size};
}

bool SameBits(float one, float other) {
    return std::bit_cast<uint32_t>(one) == std::bit_cast<uint32_t>(other);
}

// Fills the axis anew from `stretches.starts` where it holds the stretches of other starts or another length.
// `moveInto` gives the ends of a place that starts at a start, moved into the room, or none where it does not
// fit; `crosses` whether a stretch crosses a sight along the axis.
template <class MoveInto, class Crosses>
void FillAxis(Axis& axis, Stretches& stretches, float length, const Sights& sights, MoveInto moveInto,
              Crosses crosses) {
    if (axis.filled && SameBits(axis.length, length) &&
        std::ranges::equal(axis.starts, stretches.starts, SameBits))
        return;
    std::swap(axis.starts, stretches.starts);
    axis.length = length;
    axis.filled = true;
    const size_t kept = sights.kept.size();
    const size_t either = sights.keptEither.size();
    axis.words = (kept + 2 * either + 63) / 64;
    axis.stretches.clear();
    axis.crossed.clear();
    for (const float start : axis.starts) {
        const std::optional<Stretch> stretch = moveInto(start);
        const auto same = [&](const Stretch& known) {
            return SameBits(known.min, stretch->min) && SameBits(known.max, stretch->max);
        };
        if (!stretch || std::ranges::any_of(axis.stretches, same))
            continue;
        axis.stretches.push_back(*stretch);
        const size_t first = axis.crossed.size();
        axis.crossed.resize(first + axis.words);
        const auto mark = [&](size_t bit, const Rect& sight) {
            if (crosses(*stretch, sight))
                axis.crossed[first + bit / 64] |= uint64_t{1} << (bit % 64);
        };
        for (size_t k = 0; k < kept; ++k)
            mark(k, sights.kept[k]);
        for (size_t k = 0; k < either; ++k) {
            mark(kept + 2 * k, sights.keptEither[k].first);
            mark(kept + 2 * k + 1, sights.keptEither[k].second);
        }
    }
}

void StretchesOfPlaces(const Rect& room, const Rect& wanted, const Sights& sights, const Corners& corners,
                       Stretches& stretches) {
    constexpr float SLACK = 0.01f;
    const Vec2 size = wanted.Size();
    stretches.starts.clear();
    for (const Vec2& corner : corners.lowerLeft)
        stretches.starts.push_back(corner.x);
    const auto moveAcross = [&](float start) -> std::optional<Stretch> {
        const Ends rect = MovedAcross(room, start, size.x);
        if (rect.min >= room.min.x - SLACK && rect.max <= room.max.x + SLACK)
            return Stretch{rect.min, rect.max};
        return std::nullopt;
    };
    FillAxis(stretches.across, stretches, size.x, sights, moveAcross,
             [](const Stretch& x, const Rect& sight) {
                 return std::min(x.max, sight.max.x) > std::max(x.min, sight.min.x);
             });
    stretches.starts.clear();
    for (const Vec2& corner : corners.lowerLeft)
        stretches.starts.push_back(corner.y);
    stretches.starts.insert(stretches.starts.end(), corners.bottoms.begin(), corners.bottoms.end());
    const auto moveAlong = [&](float start) -> std::optional<Stretch> {
        const Ends rect = MovedAlong(room, start, size.y);
        if (rect.min >= room.min.y - SLACK && rect.max <= room.max.y + SLACK)
            return Stretch{rect.min, rect.max};
        return std::nullopt;
    };
    FillAxis(stretches.along, stretches, size.y, sights, moveAlong, [](const Stretch& y, const Rect& sight) {
        return std::min(y.max, sight.max.y) > std::max(y.min, sight.min.y);
    });
}

// Whether the place of the two stretches covers a kept sight, or both of an either-kept pair.
bool CrossesKept(std::span<const uint64_t> across, std::span<const uint64_t> along, size_t kept) {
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

// The run of a stretch along a sight, bit for bit as the overlap of two rectangles measures it, or none.
float RunAlong(const Stretch& stretch, float sightMin, float sightMax) {
    const float run = glm::min(stretch.max, sightMax) - glm::max(stretch.min, sightMin);
    return glm::min(stretch.max, sightMax) > glm::max(stretch.min, sightMin) ? run : 0;
}

void RunsOfStretches(const Stretches& stretches, const Sights& sights, Runs& runs) {
    runs.across.clear();
    runs.along.clear();
    for (const Stretch& x : stretches.across.stretches) {
        for (const Spared& spared : sights.spared)
            runs.across.push_back(RunAlong(x, spared.rect.min.x, spared.rect.max.x));
    }
    for (const Stretch& y : stretches.along.stretches) {
        for (const Spared& spared : sights.spared)
            runs.along.push_back(RunAlong(y, spared.rect.min.y, spared.rect.max.y));
    }
}

std::optional<Rect> ClearPlaceOfSize(const Rect& room, const Rect& wanted, const Sights& sights,
                                     std::span<const Rect> obstacles, std::span<const Rect> edges,
                                     std::span<const Rect> rows, float tallest, SearchBuffers& buffers) {
    CornersBeside(obstacles, wanted, sights.gap, edges, rows, buffers.corners);
    StretchesOfPlaces(room, wanted, sights, buffers.corners, buffers.stretches);
    // Measured only once a place is clear, which in a crowded screen none of a size may be.
    bool runsMeasured = false;
    const Axis& across = buffers.stretches.across;
    const Axis& along = buffers.stretches.along;
    const size_t spared = sights.spared.size();
    // Where no sight costs less than nothing, a place that has covered more than the best one already, with
    // as much room to grow, can only rank after it, and is not weighed further.
    const bool coverOnlyGrows =
        std::ranges::all_of(sights.spared, [](const Spared& s) { return s.weight >= 0; });
    std::optional<Rect> best;
    std::tuple<float, float, float> bestRank;
    for (size_t i = 0; i < across.stretches.size(); ++i) {
        const Stretch& x = across.stretches[i];
        for (size_t j = 0; j < along.stretches.size(); ++j) {
            const Stretch& y = along.stretches[j];
            if (CrossesKept(across.Crossed(i), along.Crossed(j), sights.kept.size()))
                continue;
            if (!std::exchange(runsMeasured, true))
                RunsOfStretches(buffers.stretches, sights, buffers.runs);
            const Rect rect{{x.min, y.min}, {x.max, y.max}};
            const float growing = -GrowingRoom(room, rect, sights, tallest);
            if (best && std::get<0>(bestRank) < growing)
                continue;
            const bool mayCoverMore = !best || growing < std::get<0>(bestRank) || !coverOnlyGrows;
            const std::span<const float> runsAcross =
                std::span(buffers.runs.across).subspan(i * spared, spared);
            const std::span<const float> runsAlong =
                std::span(buffers.runs.along).subspan(j * spared, spared);
            float covered = 0;
            bool coversMore = false;
            for (size_t k = 0; k < spared && !coversMore; ++k) {
                if (runsAcross[k] != 0 && runsAlong[k] != 0)
                    covered += sights.spared[k].weight * (runsAcross[k] * runsAlong[k]);
                coversMore = !mayCoverMore && std::get<1>(bestRank) < covered;
            }
            if (coversMore)
                continue;
            const std::tuple rank(growing, covered, glm::distance(rect.min, wanted.min));
            if (!best || rank < bestRank) {
                best = rect;
                bestRank = rank;
            }
        }
    }
    return best;
}

} // namespace

struct ClearPlacesFound::Buffers {
    std::vector<Rect> obstacles;
    std::vector<Rect> edges;
    std::vector<Vec2> sizes;
    SearchBuffers ofSize;
};

namespace {

std::optional<Rect> ClearPlaceWith(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights,
                                   float tallest, ClearPlacesFound::Buffers& buffers) {
    std::vector<Rect>& obstacles = buffers.obstacles;
    obstacles.assign(sights.kept.begin(), sights.kept.end());
    for (const auto& [one, other] : sights.keptEither) {
        obstacles.push_back(one);
        obstacles.push_back(other);
    }
    for (const Spared& spared : sights.spared)
        obstacles.push_back(spared.rect);
    // Against the room's own edges too, however many obstacles lie nearer, so that a corner is a candidate.
    std::vector<Rect>& edges = buffers.edges;
    edges.assign({Rect{room.min - 2 * GAP, room.min - GAP}, Rect{room.max + GAP, room.max + 2 * GAP}});
    edges.insert(edges.end(), sights.besideAlways.begin(), sights.besideAlways.end());

    // The stretches that the last search found lie in another room, beside other sights.
    buffers.ofSize.stretches.across.filled = false;
    buffers.ofSize.stretches.along.filled = false;
    SizesToTry(wanted.Size(), minSize, buffers.sizes);
    const auto placeAmong = [&](std::span<const Rect> rows) -> std::optional<Rect> {
        for (const Vec2& size : buffers.sizes) {
            // Shrinking keeps the top left corner, as the grip does.
            const Rect shrunk = Rect::FromSize({wanted.min.x, wanted.max.y - size.y}, size);
            if (const std::optional<Rect> place =
                    ClearPlaceOfSize(room, shrunk, sights, obstacles, edges, rows, tallest, buffers.ofSize))
                return place;
        }
        return std::nullopt;
    };
    if (const std::optional<Rect> place = placeAmong({}))
        return place;
    // The only free row may lie between title bars far from where it wanted to be, which the nearest
    // obstacles leave out.
    if (obstacles.size() > PLACED_BESIDE)
        return placeAmong(sights.kept);
    return std::nullopt;
}

} // namespace

std::optional<Rect> ClearPlace(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights,
                               float tallest) {
    ClearPlacesFound::Buffers buffers;
    return ClearPlaceWith(room, wanted, minSize, sights, tallest, buffers);
}

ClearPlacesFound::ClearPlacesFound() : buffers(std::make_unique<Buffers>()) {}

ClearPlacesFound::~ClearPlacesFound() = default;

namespace {

// So many that a turn of the most crowded screen keeps what it found, and few enough that they take no more
// than a few megabytes.
constexpr size_t MOST_FOUND = 4096;

// Every number that the search reads, bit for bit, so that only the same search finds a place again.
void SearchKey(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights, float tallest,
               std::vector<uint32_t>& key) {
    key.clear();
    const auto add = [&](float value) { key.push_back(std::bit_cast<uint32_t>(value)); };
    const auto addRect = [&](const Rect& rect) {
        add(rect.min.x);
        add(rect.min.y);
        add(rect.max.x);
        add(rect.max.y);
    };
    const auto addCount = [&](size_t count) { key.push_back(static_cast<uint32_t>(count)); };
    addRect(room);
    addRect(wanted);
    add(minSize.x);
    add(minSize.y);
    add(tallest);
    add(sights.gap);
    addCount(sights.kept.size());
    std::ranges::for_each(sights.kept, addRect);
    addCount(sights.keptEither.size());
    for (const auto& [one, other] : sights.keptEither) {
        addRect(one);
        addRect(other);
    }
    addCount(sights.spared.size());
    for (const Spared& spared : sights.spared) {
        addRect(spared.rect);
        add(spared.weight);
    }
    addCount(sights.besideAlways.size());
    std::ranges::for_each(sights.besideAlways, addRect);
}

} // namespace

size_t ClearPlacesFound::Hash::operator()(const std::vector<uint32_t>& key) const {
    // Four words at a time, each into a hash of its own, which the processor multiplies side by side: a key
    // holds every sight of a search, and is hashed at every search.
    constexpr uint64_t PRIME = 1099511628211ull;
    std::array<uint64_t, 4> lanes{14695981039346656037ull, 1, 2, 3};
    size_t word = 0;
    for (; word + lanes.size() <= key.size(); word += lanes.size()) {
        for (size_t lane = 0; lane < lanes.size(); ++lane)
            lanes[lane] = (lanes[lane] ^ key[word + lane]) * PRIME;
    }
    uint64_t hash = key.size();
    for (; word < key.size(); ++word)
        hash = (hash ^ key[word]) * PRIME;
    for (const uint64_t lane : lanes)
        hash = (hash ^ lane ^ (lane >> 29)) * PRIME;
    return static_cast<size_t>(hash);
}

std::optional<Rect> ClearPlacesFound::Find(const Rect& room, const Rect& wanted, Vec2 minSize,
                                           const Sights& sights, float tallest) {
    SearchKey(room, wanted, minSize, sights, tallest, key);
    if (const auto known = found.find(key); known != found.end())
        return known->second;
    if (found.size() >= MOST_FOUND)
        found.clear();
    const std::optional<Rect> place = ClearPlaceWith(room, wanted, minSize, sights, tallest, *buffers);
    found.emplace(key, place);
    return place;
}

} // namespace qeld
