/*
 * Keeps rectangles clear of the screen's unsafe margins in two ways. SafeArea works in fractions
 * of the screen: it keeps the design anchors and maps them into the safe part on each update.
 * SafeAreaFitter works in its parent's units, and writes offsets only when a check before drawing
 * finds that they no longer fit.
 */
#include "ui/scale/safe_area.h"

#include "engine/canvas/canvas_system.h"
#include "engine/device/device.h"

namespace qeld {
namespace {

using namespace engine;

// Insets closer than this to the applied ones are rounding, and would only cause a new layout.
constexpr float INSET_TOLERANCE = 1e-3f;

Edges Only(const SafeEdges& edges, Vec2 lowerLeft, Vec2 upperRight) {
    return {edges.left ? lowerLeft.x : 0, edges.bottom ? lowerLeft.y : 0, edges.right ? upperRight.x : 0,
            edges.top ? upperRight.y : 0};
}

} // namespace

void SafeArea::EnsureCaptured() {
    if (captured)
        return;
    // Captured once only: Apply overwrites the anchors, and reading them again would inset them a
    // second time.
    captured = true;
    designMin = GetRect().AnchorMin();
    designMax = GetRect().AnchorMax();
}

void SafeArea::OnEnable() {
    EnsureCaptured();
    Apply();
}

void SafeArea::SetDesignAnchors(Vec2 min, Vec2 max) {
    // Counts as the capture, so that a later enabling does not replace these anchors with the
    // rectangle's own.
    captured = true;
    designMin = min;
    designMax = max;
    Apply();
}

void SafeArea::SetAppliedEdges(SafeEdges value) {
    // Must come before Apply, which would otherwise use the default design and lose the
    // rectangle's anchors.
    EnsureCaptured();
    edges = value;
    Apply();
}

void SafeArea::Apply() const {
    const Vec2 screen = Device::Inst()->ScreenSize();
    const Rect safe = Device::Inst()->SafeArea();
    // On a screen 1000 high that is safe from 50 to 900, the share runs from 0.05 to 0.9, and a
    // design anchor of 0.5 lands at 0.475.
    const Rect share = Only(edges, safe.min / screen, 1.0f - safe.max / screen).Shrink({Vec2(0), Vec2(1)});
    GetRect().SetAnchors(share.min + share.Size() * designMin, share.min + share.Size() * designMax);
}

Edges SafeAreaFitter::ComputeInsets() const {
    const RectTransform* parent = GetRect().ParentRect();
    if (!parent || !parent->RootCanvas())
        return {};
    const Rect safe = Device::Inst()->SafeArea();
    const Rect own = parent->LocalRect();
    // A parent edge that already lies inside the safe area gives a negative difference, which
    // becomes 0.
    return Only(edges, glm::max(parent->ToLocal(safe.min) - own.min, Vec2(0)),
                glm::max(own.max - parent->ToLocal(safe.max), Vec2(0)));
}

void SafeAreaFitter::UpdateRect() const {
    const Edges insets = ComputeInsets();
    GetRect().SetAnchors(Vec2(0), Vec2(1));
    GetRect().SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

void SafeAreaFitter::CheckForChanges() const {
    const Edges insets = ComputeInsets();
    const RectTransform& rect = GetRect();
    const Vec2 min(insets.left, insets.bottom);
    const Vec2 max(-insets.right, -insets.top);
    // Compares with the rectangle itself, not with remembered insets, so anchors or offsets
    // changed from elsewhere are put right too.
    if (rect.AnchorMin() != Vec2(0) || rect.AnchorMax() != Vec2(1) ||
        glm::distance(min, rect.OffsetMin()) + glm::distance(max, rect.OffsetMax()) > INSET_TOLERANCE)
        UpdateRect();
}

void SafeAreaFitter::OnEnable() {
    willDraw = CanvasSystem::Inst()->willDraw.Subscribe([this] { CheckForChanges(); });
    UpdateRect();
}

} // namespace qeld
