#include "workspace/view/clear_place.h"

#include "workspace/view/clear_place_search.h"

#include <algorithm>
#include <array>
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

} // namespace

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

namespace clear_place {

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

// The best of the places of one size that cover no kept sight: the one with the most room to grow, then the
// one that covers least of the spared sights, then the nearest to where it was wanted. The places come as
// pairs of stretches, which are weighed one pair at a time.
class BestPlaceOfSize {
public:
    BestPlaceOfSize(const Rect& room, const Rect& wanted, const Sights& sights, float tallest,
                    SearchBuffers& buffers)
        : room(room),
          wanted(wanted),
          sights(sights),
          tallest(tallest),
          buffers(buffers),
          // Where no sight costs less than nothing, a place that has covered more than the best one
          // already, with as much room to grow, can only rank after it, and is not weighed further.
          coverOnlyGrows(std::ranges::all_of(sights.spared, [](const Spared& s) { return s.weight >= 0; })) {}

    void Weigh(size_t across, size_t along);

    std::optional<Rect> best;

private:
    // How much of the spared sights the place covers, by their weights; none once it covers more than
    // `most`.
    std::optional<float> Cover(size_t across, size_t along, std::optional<float> most) const;

    const Rect& room;
    const Rect& wanted;
    const Sights& sights;
    const float tallest;
    SearchBuffers& buffers;
    const bool coverOnlyGrows;
    // Measured only once a place is clear, which in a crowded screen none of a size may be.
    bool runsMeasured = false;
    std::tuple<float, float, float> bestRank;
};

void BestPlaceOfSize::Weigh(size_t across, size_t along) {
    const Axis& axisAcross = buffers.stretches.across;
    const Axis& axisAlong = buffers.stretches.along;
    if (CrossesKept(axisAcross.Crossed(across), axisAlong.Crossed(along), sights.kept.size()))
        return;
    if (!std::exchange(runsMeasured, true))
        RunsOfStretches(buffers.stretches, sights, buffers.runs);
    const Stretch& x = axisAcross.stretches[across];
    const Stretch& y = axisAlong.stretches[along];
    const Rect rect{{x.min, y.min}, {x.max, y.max}};
    const float growing = -GrowingRoom(room, rect, sights, tallest);
    if (best && std::get<0>(bestRank) < growing)
        return;
    const bool mayCoverMore = !best || growing < std::get<0>(bestRank) || !coverOnlyGrows;
    const std::optional<float> covered =
        Cover(across, along, mayCoverMore ? std::nullopt : std::optional(std::get<1>(bestRank)));
    if (!covered)
        return;
    const std::tuple rank(growing, *covered, glm::distance(rect.min, wanted.min));
    if (!best || rank < bestRank) {
        best = rect;
        bestRank = rank;
    }
}

std::optional<float> BestPlaceOfSize::Cover(size_t across, size_t along, std::optional<float> most) const {
    const size_t spared = sights.spared.size();
    const std::span<const float> runsAcross = std::span(buffers.runs.across).subspan(across * spared, spared);
    const std::span<const float> runsAlong = std::span(buffers.runs.along).subspan(along * spared, spared);
    float covered = 0;
    for (size_t k = 0; k < spared; ++k) {
        if (runsAcross[k] != 0 && runsAlong[k] != 0)
            covered += sights.spared[k].weight * (runsAcross[k] * runsAlong[k]);
        if (most && *most < covered)
            return std::nullopt;
    }
    return covered;
}

std::optional<Rect> ClearPlaceOfSize(const Rect& room, const Rect& wanted, const Sights& sights,
                                     std::span<const Rect> obstacles, std::span<const Rect> edges,
                                     std::span<const Rect> rows, float tallest, SearchBuffers& buffers) {
    CornersBeside(obstacles, wanted, sights.gap, edges, rows, buffers.corners);
    StretchesOfPlaces(room, wanted, sights, buffers.corners, buffers.stretches);
    BestPlaceOfSize search(room, wanted, sights, tallest, buffers);
    for (size_t across = 0; across < buffers.stretches.across.stretches.size(); ++across) {
        for (size_t along = 0; along < buffers.stretches.along.stretches.size(); ++along)
            search.Weigh(across, along);
    }
    return search.best;
}

// Every sight is an obstacle that a place may stand beside.
void ObstaclesOf(const Sights& sights, std::vector<Rect>& obstacles) {
    obstacles.assign(sights.kept.begin(), sights.kept.end());
    for (const auto& [one, other] : sights.keptEither) {
        obstacles.push_back(one);
        obstacles.push_back(other);
    }
    for (const Spared& spared : sights.spared)
        obstacles.push_back(spared.rect);
}

// Against the room's own edges too, however many obstacles lie nearer, so that a corner is a candidate.
void EdgesOf(const Rect& room, const Sights& sights, std::vector<Rect>& edges) {
    edges.assign({Rect{room.min - 2 * GAP, room.min - GAP}, Rect{room.max + GAP, room.max + 2 * GAP}});
    edges.insert(edges.end(), sights.besideAlways.begin(), sights.besideAlways.end());
}

// The first clear place of the sizes to try, largest first, beside the obstacles and the rows.
std::optional<Rect> ClearPlaceAmong(const Rect& room, const Rect& wanted, const Sights& sights, float tallest,
                                    std::span<const Rect> rows, ClearPlacesFound::Buffers& buffers) {
    for (const Vec2& size : buffers.sizes) {
        // Shrinking keeps the top left corner, as the grip does.
        const Rect shrunk = Rect::FromSize({wanted.min.x, wanted.max.y - size.y}, size);
        if (const std::optional<Rect> place = ClearPlaceOfSize(room, shrunk, sights, buffers.obstacles,
                                                               buffers.edges, rows, tallest, buffers.ofSize))
            return place;
    }
    return std::nullopt;
}

} // namespace

std::optional<Rect> ClearPlaceWith(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights,
                                   float tallest, ClearPlacesFound::Buffers& buffers) {
    ObstaclesOf(sights, buffers.obstacles);
    EdgesOf(room, sights, buffers.edges);
    // The stretches that the last search found lie in another room, beside other sights.
    buffers.ofSize.stretches.across.filled = false;
    buffers.ofSize.stretches.along.filled = false;
    SizesToTry(wanted.Size(), minSize, buffers.sizes);
    if (const std::optional<Rect> place = ClearPlaceAmong(room, wanted, sights, tallest, {}, buffers))
        return place;
    // The only free row may lie between title bars far from where it wanted to be, which the nearest
    // obstacles leave out.
    if (buffers.obstacles.size() > PLACED_BESIDE)
        return ClearPlaceAmong(room, wanted, sights, tallest, sights.kept, buffers);
    return std::nullopt;
}

} // namespace clear_place

std::optional<Rect> ClearPlace(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights,
                               float tallest) {
    ClearPlacesFound::Buffers buffers;
    return clear_place::ClearPlaceWith(room, wanted, minSize, sights, tallest, buffers);
}

} // namespace qeld
