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

bool FiltersAccept(Object* object, Vec2 point) {
    bool accepted = true;
    for (; object && accepted; object = object->Parent())
        ForEachEnabled<IRayFilter>(
            *object, [&](IRayFilter& filter) { accepted = accepted && filter.AcceptsRay(point); });
    return accepted;
}

bool IsHit(const Graphic& graphic, const CanvasState& state, Vec2 point) {
    if (!graphic.rayTarget || !state.groupsBlockRays || !state.canvasReceivesRays ||
        !state.clip.Contains(point))
        return false;
    const Rect target = graphic.rayPadding.Shrink(graphic.GetRect().LocalRect());
    return target.Contains(state.toScreen.Inverse().Apply(point)) && FiltersAccept(&graphic.Owner(), point);
}

template <class OnHit>
class Caster final : IGraphicVisitor {
public:
    Caster(Vec2 point, OnHit onHit) : point(point), onHit(onHit) {}

    void Run() {
        const std::span<Canvas* const> canvases = CanvasSystem::Inst()->Canvases();
        for (root = 0; root < canvases.size(); ++root) {
            if (canvases[root]->IsActiveAndEnabled() && canvases[root]->IsRoot())
                WalkCanvas(*canvases[root], *this);
        }
    }

private:
    void Visit(Graphic& graphic, const CanvasState& state) override {
        if (IsHit(graphic, state, point))
            onHit(Hit{&graphic.Owner(), {state.layer.sortingOrder, root, state.layer.index, hitCount++}});
    }

    Vec2 point;
    OnHit onHit;
    size_t root = 0;
    int hitCount = 0;
};

} // namespace

std::vector<Object*> RaycastAll(Vec2 screenPoint) {
    std::vector<Hit> hits;
    Caster(screenPoint, [&](const Hit& hit) { hits.push_back(hit); }).Run();
    std::ranges::sort(hits, std::greater(), &Hit::rank);

    std::vector<Object*> objects(hits.size());
    std::ranges::transform(hits, objects.begin(), &Hit::object);
    return objects;
}

Object* Raycast(Vec2 screenPoint) {
    Hit front{};
    Caster(screenPoint, [&](const Hit& hit) {
        if (!front.object || hit.rank > front.rank)
            front = hit;
    }).Run();
    return front.object;
}

} // namespace qeld::engine
