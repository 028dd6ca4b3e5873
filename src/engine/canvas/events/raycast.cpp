/*
 * Finds the graphics under a screen point by walking the active root canvases and ranking what is
 * hit by drawing order. Caster does the walk and hands each hit to a callback, with which
 * RaycastAll collects them all and FrontHit keeps the foremost. Raycast puts RayMemo in front of
 * FrontHit, so repeated questions cost no walk while the count of ray changes stands still.
 */
#include "engine/canvas/events/raycast.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/events/handlers.h"

#include <algorithm>
#include <functional>

namespace qeld::engine {
namespace {

// How far to the front a hit lies, ordered as CanvasSystem draws.
struct Rank {
    // The order of these members is the order of comparison, and a greater rank lies further to
    // the front.
    int sortingOrder;
    size_t root;
    int layer;
    int inTree;

    auto operator<=>(const Rank&) const = default;
};

struct Hit {
    Object* object;
    Rank rank;
};

// One refusal on the object or anything above it turns the ray away.
bool FiltersAccept(Object* object, Vec2 point) {
    bool accepted = true;
    for (; object && accepted; object = object->Parent())
        ForEachEnabled<IRayFilter>(
            *object, [&](IRayFilter& filter) { accepted = accepted && filter.AcceptsRay(point); });
    return accepted;
}

// Without the filters, which look up the whole tree above.
bool IsInTarget(const Graphic& graphic, const CanvasState& state, Vec2 point) {
    if (!graphic.rayTarget || !state.groupsBlockRays || !state.canvasReceivesRays ||
        !state.clip.Contains(point))
        return false;
    // Positive padding narrows the target and negative widens it: -10 on each side makes a width
    // of 100 into 120.
    const Rect target = graphic.rayPadding.Get().Shrink(graphic.GetRect().LocalRect());
    return target.Contains(state.toScreen.Inverse().Apply(point));
}

template <class OnHit>
class Caster final : IGraphicVisitor {
public:
    Caster(Vec2 point, bool askFilters, OnHit onHit) : point(point), askFilters(askFilters), onHit(onHit) {}

    void Run() {
        const std::span<Canvas* const> canvases = CanvasSystem::Inst()->Canvases();
        for (root = 0; root < canvases.size(); ++root) {
            if (canvases[root]->IsActiveAndEnabled() && canvases[root]->IsRoot())
                WalkCanvas(*canvases[root], *this);
        }
    }

private:
    void Visit(Graphic& graphic, const CanvasState& state) override {
        if (IsInTarget(graphic, state, point) && (!askFilters || FiltersAccept(&graphic.Owner(), point)))
            onHit(Hit{&graphic.Owner(), {state.layer.sortingOrder, root, state.layer.index, hitCount++}});
    }

    Vec2 point;
    bool askFilters;
    OnHit onHit;
    size_t root = 0;
    // Runs on across canvases, so no two hits of a cast rank equal and later ones win within a
    // layer.
    int hitCount = 0;
};

Object* FrontHit(Vec2 screenPoint) {
    // The filters are asked of the front alone, and only when one turns the ray away is every hit asked.
    for (const bool askFilters : {false, true}) {
        Hit front{};
        Caster(screenPoint, askFilters, [&](const Hit& hit) {
            if (!front.object || hit.rank > front.rank)
                front = hit;
        }).Run();
        if (askFilters || !front.object || FiltersAccept(front.object, screenPoint))
            return front.object;
    }
    return nullptr;
}

} // namespace

std::vector<Object*> RaycastAll(Vec2 screenPoint) {
    std::vector<Hit> hits;
    Caster(screenPoint, true, [&](const Hit& hit) { hits.push_back(hit); }).Run();
    std::ranges::sort(hits, std::greater(), &Hit::rank);

    std::vector<Object*> objects(hits.size());
    std::ranges::transform(hits, objects.begin(), &Hit::object);
    return objects;
}

Object* Raycast(Vec2 screenPoint) {
    CanvasSystem& system = *CanvasSystem::Inst();
    // Read before the cast, so a change noted while it runs makes the kept answer stale.
    const std::uint64_t changes = system.RayChanges();
    // A known answer may be null, meaning that nothing was hit.
    if (const std::optional<Object*> known = system.rayMemo.Find(screenPoint, changes))
        return *known;
    Object* const hit = FrontHit(screenPoint);
    system.rayMemo.Keep(screenPoint, changes, hit);
    return hit;
}

std::optional<Object*> RayMemo::Find(Vec2 point, std::uint64_t changesNow) const {
    if (changesNow != changes)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        if (answers[i].point == point)
            return answers[i].hit;
    }
    return std::nullopt;
}

void RayMemo::Keep(Vec2 point, std::uint64_t changesNow, Object* hit) {
    if (std::exchange(changes, changesNow) != changesNow)
        count = next = 0;
    answers[next] = {point, hit};
    // The slots form a ring: after three answers count is 3, the fourth wraps next to 0 and makes
    // it 4, and the fifth replaces the oldest.
    next = (next + 1) % SIZE;
    count = std::max(count, next == 0 ? SIZE : next);
}

} // namespace qeld::engine
