#include "workspace/view/clear_place.h"

#include "workspace/view/window_placement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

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

// Into `nearest`, whose room the sizes of one search share.
std::span<const Rect> NearestObstacles(std::span<const Rect> obstacles, const Rect& rect,
                                       std::vector<Rect>& nearest) {
    if (obstacles.size() <= PLACED_BESIDE)
        return obstacles;
    nearest.assign(obstacles.begin(), obstacles.end());
    const Vec2 centre = rect.Center();
    const auto distance = [&](const Rect& obstacle) { return glm::distance(obstacle.Center(), centre); };
    std::ranges::nth_element(nearest, nearest.begin() + PLACED_BESIDE, {}, distance);
    nearest.resize(PLACED_BESIDE);
    return nearest;
}

// The lower left corners beside the obstacles, and the bottoms above and below the rows, of `PlacesBeside`.
struct Corners {
    std::vector<Vec2> lowerLeft;
    std::vector<float> bottoms;
    // The nearest obstacles, where more lie about than give places.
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
    std::ranges::for_each(NearestObstacles(obstacles, rect, corners.nearest), beside);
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
    const auto& [lowerLeft, bottoms, nearest] = corners;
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

// From the wanted size down to the smallest, in even steps along each axis.
std::vector<Vec2> SizesToTry(Vec2 wanted, Vec2 minSize) {
    constexpr int STEPS = 4;
    const Vec2 smallest = glm::min(minSize, wanted);
    std::vector<Vec2> sizes;
    for (int x = 0; x <= STEPS; ++x) {
        for (int y = 0; y <= STEPS; ++y)
            sizes.push_back(glm::mix(wanted, smallest, Vec2(x, y) / static_cast<float>(STEPS)));
    }
    std::ranges::stable_sort(sizes, std::greater{}, [](Vec2 size) { return size.x * size.y; });
    // A header narrows only across, and a chain not at all: the same size is sought once.
    std::vector<Vec2> distinct;
    for (const Vec2& size : sizes) {
        if (std::ranges::find(distinct, size) == distinct.end())
            distinct.push_back(size);
    }
    return distinct;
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

    std::span<const uint64_t> Crossed(size_t stretch) const {
        return std::span(crossed).subspan(stretch * words, words);
    }
};

struct Stretches {
    Axis across;
    Axis along;
};

// What a search fills anew for each size that it tries, kept so that the sizes reuse its room.
struct SearchBuffers {
    Corners corners;
    Stretches stretches;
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

void StretchesOfPlaces(const Rect& room, const Rect& wanted, const Sights& sights, const Corners& corners,
                       Stretches& stretches) {
    constexpr float SLACK = 0.01f;
    const size_t kept = sights.kept.size();
    const size_t either = sights.keptEither.size();
    const size_t words = (kept + 2 * either + 63) / 64;
    const auto add = [&](Axis& axis, float min, float max, auto&& crosses) {
        const auto same = [&](const Stretch& stretch) {
            return std::bit_cast<uint32_t>(stretch.min) == std::bit_cast<uint32_t>(min) &&
                   std::bit_cast<uint32_t>(stretch.max) == std::bit_cast<uint32_t>(max);
        };
        if (std::ranges::any_of(axis.stretches, same))
            return;
        axis.stretches.push_back({min, max});
        const size_t first = axis.crossed.size();
        axis.crossed.resize(first + words);
        const auto mark = [&](size_t bit, const Rect& sight) {
            if (crosses(sight))
                axis.crossed[first + bit / 64] |= uint64_t{1} << (bit % 64);
        };
        for (size_t i = 0; i < kept; ++i)
            mark(i, sights.kept[i]);
        for (size_t i = 0; i < either; ++i) {
            mark(kept + 2 * i, sights.keptEither[i].first);
            mark(kept + 2 * i + 1, sights.keptEither[i].second);
        }
    };
    for (Axis* axis : {&stretches.across, &stretches.along}) {
        axis->stretches.clear();
        axis->crossed.clear();
        axis->words = words;
    }
    const Vec2 size = wanted.Size();
    for (const Vec2& corner : corners.lowerLeft) {
        const Ends rect = MovedAcross(room, corner.x, size.x);
        if (rect.min >= room.min.x - SLACK && rect.max <= room.max.x + SLACK)
            add(stretches.across, rect.min, rect.max, [&](const Rect& sight) {
                return std::min(rect.max, sight.max.x) > std::max(rect.min, sight.min.x);
            });
    }
    const auto addAlong = [&](float bottom) {
        const Ends rect = MovedAlong(room, bottom, size.y);
        if (rect.min >= room.min.y - SLACK && rect.max <= room.max.y + SLACK)
            add(stretches.along, rect.min, rect.max, [&](const Rect& sight) {
                return std::min(rect.max, sight.max.y) > std::max(rect.min, sight.min.y);
            });
    };
    for (const Vec2& corner : corners.lowerLeft)
        addAlong(corner.y);
    std::ranges::for_each(corners.bottoms, addAlong);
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

std::optional<Rect> ClearPlaceOfSize(const Rect& room, const Rect& wanted, const Sights& sights,
                                     std::span<const Rect> obstacles, std::span<const Rect> edges,
                                     std::span<const Rect> rows, float tallest, SearchBuffers& buffers) {
    CornersBeside(obstacles, wanted, sights.gap, edges, rows, buffers.corners);
    StretchesOfPlaces(room, wanted, sights, buffers.corners, buffers.stretches);
    const auto& [across, along] = buffers.stretches;
    std::optional<Rect> best;
    std::tuple<float, float, float> bestRank;
    for (size_t i = 0; i < across.stretches.size(); ++i) {
        const Stretch& x = across.stretches[i];
        for (size_t j = 0; j < along.stretches.size(); ++j) {
            const Stretch& y = along.stretches[j];
            if (CrossesKept(across.Crossed(i), along.Crossed(j), sights.kept.size()))
                continue;
            const Rect rect{{x.min, y.min}, {x.max, y.max}};
            const std::tuple rank(-GrowingRoom(room, rect, sights, tallest), SparedCover(rect, sights),
                                  glm::distance(rect.min, wanted.min));
            if (!best || rank < bestRank) {
                best = rect;
                bestRank = rank;
            }
        }
    }
    return best;
}

} // namespace

std::optional<Rect> ClearPlace(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights,
                               float tallest) {
    std::vector<Rect> obstacles = sights.kept;
    for (const auto& [one, other] : sights.keptEither) {
        obstacles.push_back(one);
        obstacles.push_back(other);
    }
    for (const Spared& spared : sights.spared)
        obstacles.push_back(spared.rect);
    // Against the room's own edges too, however many obstacles lie nearer, so that a corner is a candidate.
    std::vector<Rect> edges{Rect{room.min - 2 * GAP, room.min - GAP},
                            Rect{room.max + GAP, room.max + 2 * GAP}};
    edges.insert(edges.end(), sights.besideAlways.begin(), sights.besideAlways.end());

    SearchBuffers buffers;
    const auto placeAmong = [&](std::span<const Rect> rows) -> std::optional<Rect> {
        for (const Vec2& size : SizesToTry(wanted.Size(), minSize)) {
            // Shrinking keeps the top left corner, as the grip does.
            const Rect shrunk = Rect::FromSize({wanted.min.x, wanted.max.y - size.y}, size);
            if (const std::optional<Rect> place =
                    ClearPlaceOfSize(room, shrunk, sights, obstacles, edges, rows, tallest, buffers))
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
    uint64_t hash = 14695981039346656037ull;
    for (const uint32_t word : key)
        hash = (hash ^ word) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

std::optional<Rect> ClearPlacesFound::Find(const Rect& room, const Rect& wanted, Vec2 minSize,
                                           const Sights& sights, float tallest) {
    SearchKey(room, wanted, minSize, sights, tallest, key);
    if (const auto known = found.find(key); known != found.end())
        return known->second;
    if (found.size() >= MOST_FOUND)
        found.clear();
    const std::optional<Rect> place = ClearPlace(room, wanted, minSize, sights, tallest);
    found.emplace(key, place);
    return place;
}

} // namespace qeld
