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

bool Holds(const Rect& room, const Rect& rect) {
    constexpr float SLACK = 0.01f;
    return rect.min.x >= room.min.x - SLACK && rect.min.y >= room.min.y - SLACK &&
           rect.max.x <= room.max.x + SLACK && rect.max.y <= room.max.y + SLACK;
}

// The places grow with the square of the obstacles that they stand beside, and a place beside a far one is
// seldom the nearest free place, so only the nearest few give places: a turn of the screen with a hundred
// windows open would otherwise stall the game for seconds.
constexpr size_t PLACED_BESIDE = 16;

std::vector<Rect> NearestObstacles(std::span<const Rect> obstacles, const Rect& rect) {
    std::vector<Rect> nearest(obstacles.begin(), obstacles.end());
    if (nearest.size() <= PLACED_BESIDE)
        return nearest;
    const Vec2 centre = rect.Center();
    const auto distance = [&](const Rect& obstacle) { return glm::distance(obstacle.Center(), centre); };
    std::ranges::nth_element(nearest, nearest.begin() + PLACED_BESIDE, {}, distance);
    nearest.resize(PLACED_BESIDE);
    return nearest;
}

} // namespace

std::vector<Rect> PlacesBeside(std::span<const Rect> obstacles, const Rect& rect, float gap,
                               std::span<const Rect> always, std::span<const Rect> rows) {
    std::vector<Vec2> lowerLeft{rect.min};
    const auto beside = [&](const Rect& obstacle) {
        lowerLeft.push_back(obstacle.max + gap);
        lowerLeft.push_back(obstacle.min - gap - rect.Size());
    };
    std::ranges::for_each(NearestObstacles(obstacles, rect), beside);
    std::ranges::for_each(always, beside);
    std::vector<float> bottoms;
    for (const Rect& row : rows) {
        bottoms.push_back(row.max.y + gap);
        bottoms.push_back(row.min.y - gap - rect.Height());
    }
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

std::optional<Rect> ClearPlaceOfSize(const Rect& room, const Rect& wanted, const Sights& sights,
                                     std::span<const Rect> obstacles, std::span<const Rect> edges,
                                     std::span<const Rect> rows, float tallest) {
    std::optional<Rect> best;
    std::tuple<float, float, float> bestRank;
    for (const Rect& candidate : PlacesBeside(obstacles, wanted, sights.gap, edges, rows)) {
        const Rect rect = MovedInto(room, candidate);
        if (!Holds(room, rect) || CoversKept(rect, sights))
            continue;
        const std::tuple rank(-GrowingRoom(room, rect, sights, tallest), SparedCover(rect, sights),
                              glm::distance(rect.min, wanted.min));
        if (!best || rank < bestRank) {
            best = rect;
            bestRank = rank;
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

    const auto placeAmong = [&](std::span<const Rect> rows) -> std::optional<Rect> {
        for (const Vec2& size : SizesToTry(wanted.Size(), minSize)) {
            // Shrinking keeps the top left corner, as the grip does.
            const Rect shrunk = Rect::FromSize({wanted.min.x, wanted.max.y - size.y}, size);
            if (const std::optional<Rect> place =
                    ClearPlaceOfSize(room, shrunk, sights, obstacles, edges, rows, tallest))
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
std::vector<uint32_t> SearchKey(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights,
                                float tallest) {
    std::vector<uint32_t> key;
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
    return key;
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
    std::vector<uint32_t> key = SearchKey(room, wanted, minSize, sights, tallest);
    if (const auto known = found.find(key); known != found.end())
        return known->second;
    if (found.size() >= MOST_FOUND)
        found.clear();
    const std::optional<Rect> place = ClearPlace(room, wanted, minSize, sights, tallest);
    found.emplace(std::move(key), place);
    return place;
}

} // namespace qeld
