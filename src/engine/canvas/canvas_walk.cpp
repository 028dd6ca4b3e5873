/*
 * Walks a root canvas depth first and hands each graphic to the visitor with the state gathered on
 * the way down: transform, layer, clip, alpha and ray settings. Each object first applies its own
 * canvas and group, then visits its graphic, then applies its clip, and passes the result to its
 * children.
 */
#include "engine/canvas/canvas_walk.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/rect_clip.h"

namespace qeld::engine {
namespace {

// Far enough outside the screen that a soft edge never reaches into it.
constexpr float UNCLIPPED_MARGIN = 256;

class Walk {
public:
    explicit Walk(IGraphicVisitor& visitor) : visitor(visitor) {}

    void Run(const Canvas& root) {
        const RectTransform& rect = root.GetRect();
        const Vec2 screen = CanvasSystem::Inst()->ScreenSize();
        // The negative margin widens the rectangle: a screen of 1920 by 1080 gives -256, -256 to
        // 2176, 1336.
        unclipped = Edges::All(-UNCLIPPED_MARGIN).Shrink({Vec2(0), screen});
        Enter(rect, {.toScreen = Affine::Of(rect.LocalToWorld()), .layer = {}, .clip = unclipped});
    }

private:
    // The state comes by value, so what one branch changes never reaches its siblings.
    void Enter(const RectTransform& rect, CanvasState state) {
        if (state.toScreen.IsDegenerate())
            return;
        const RectTransform::Attachments& attached = rect.attached;
        if (attached.canvas)
            ApplyCanvas(*attached.canvas, state);
        if (attached.group)
            ApplyGroup(*attached.group, state);
        if (attached.graphic)
            VisitGraphic(*attached.graphic, state);
        // After the graphic, so that a clip cuts what lies below its object but not the object's
        // own graphic.
        if (attached.clip)
            ApplyClip(*attached.clip, state);

        // Kept apart because the loop overwrites the state's transform for each child.
        const Affine toScreen = state.toScreen;
        for (int i = 0; i < rect.ChildCount(); ++i) {
            const RectTransform* child = rect.ChildRect(i);
            if (!child || !child->Owner().IsActive())
                continue;
            state.toScreen = toScreen * child->ToParent();
            Enter(*child, state);
        }
    }

    void ApplyCanvas(const Canvas& canvas, CanvasState& state) {
        state.canvasReceivesRays = canvas.receivesRays;
        // The first canvas met is the root, which opens layer 0 even without an order. A nested
        // one without an order stays in the current layer, though its ray setting already holds.
        if (layerCount > 0 && !canvas.OverridesSorting())
            return;
        state.layer = {canvas.SortingOrder(), layerCount++};
        Unclip(state);
    }

    static void ApplyGroup(const CanvasGroup& group, CanvasState& state) {
        const bool inherits = !group.IgnoresParentGroups();
        // Alpha 0.5 under 0.5 gives 0.25, or 0.5 if the group ignores its parents.
        state.alpha = group.Alpha() * (inherits ? state.alpha : 1);
        state.groupsBlockRays = group.blocksRays && (state.groupsBlockRays || !inherits);
    }

    static void ApplyClip(const RectClip& clip, CanvasState& state) {
        const Affine& toScreen = state.toScreen;
        state.clip =
            state.clip.Intersection(toScreen.Apply(clip.Padding().Shrink(clip.GetRect().LocalRect())));
        // Clips intersect, but the softness of the innermost one replaces that of those above.
        state.clipSoftness = glm::abs(toScreen.ApplyToVector(clip.Softness()));
    }

    void VisitGraphic(Graphic& graphic, const CanvasState& state) {
        if (graphic.IsMaskable()) {
            visitor.Visit(graphic, state);
            return;
        }
        CanvasState free = state;
        Unclip(free);
        visitor.Visit(graphic, free);
    }

    void Unclip(CanvasState& state) const {
        state.clip = unclipped;
        state.clipSoftness = Vec2(0);
    }

    IGraphicVisitor& visitor;
    Rect unclipped;
    int layerCount = 0;
};

} // namespace

void WalkCanvas(const Canvas& root, IGraphicVisitor& visitor) {
    Walk(visitor).Run(root);
}

} // namespace qeld::engine
