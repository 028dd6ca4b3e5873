#include "workspace/view/place_stretches.h"

#include "workspace/view/clear_place.h"
#include "workspace/view/places_beside.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qeld::clear_place {

using engine::Rect;
using engine::Vec2;

namespace {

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

// The run of a stretch along a sight, bit for bit as the overlap of two rectangles measures it, or none.
float RunAlong(const Stretch& stretch, float sightMin, float sightMax) {
    const float run = glm::min(stretch.max, sightMax) - glm::max(stretch.min, sightMin);
    return glm::min(stretch.max, sightMax) > glm::max(stretch.min, sightMin) ? run : 0;
}

} // namespace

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

} // namespace qeld::clear_place
