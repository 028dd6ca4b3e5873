/*
 * Builds a horizontally scrolling strip and, late in each frame, fades the counters near its ends
 * and fits its right edge to the bottom bar. Both steps read positions from the current layout, so
 * they follow scrolling and rotation without events. Item views are not created here; they are
 * whatever children Content() holds.
 */
#include "workspace/hud/inventory/resource_bar.h"

#include "core/options/option_holder.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_clip.h"
#include "ui/scale/safe_area.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/hud_cover.h"

namespace qeld {
namespace {

constexpr float ITEM_SPACING = 30;
constexpr float SIDE_MARGIN = 30;
constexpr float FADE_WIDTH = 60;
constexpr float SCROLL_SENSITIVITY = 30;
// A smaller change of the strip's end is rounding.
constexpr float INSET_EPSILON = 0.5f;
constexpr std::string_view VIEWPORT_SLIDING_OPTION = "viewport sliding";
// The share of a counter that must stand clear of the faded ends before it begins to show.
constexpr float FIRST_SHOWN_SHARE = 0.8f;

// How much of the span lies inside the clear range, from 0 to 1.
float ShareInside(float min, float max, float clearMin, float clearMax) {
    const float width = max - min;
    if (width <= 0)
        return 1;
    return std::clamp((std::min(max, clearMax) - std::max(min, clearMin)) / width, 0.0f, 1.0f);
}

} // namespace

void ResourceBar::OnCreated() {
    const engine::Node strip = engine::Node(*this).Top(STRIP_HEIGHT).With<SafeArea>();
    scrollRect = &strip.Child("ScrollView").Stretch().AddScrollView<PinchAwareScrollRect>(true, false);
    scrollRect->movement = engine::ScrollMovement::Clamped;
    scrollRect->wheelSensitivity = SCROLL_SENSITIVITY;
    // The content's parent is the viewport that clips it; softening only its horizontal edges
    // fades the two ends.
    Content().Owner().Parent()->Get<engine::RectClip>()->SetSoftness({FADE_WIDTH, 0});

    // The padding is scaled along with the content, so the fade's width is divided by the scale
    // first: 60/1.5 + 30 = 70, which becomes 105 in the strip. The first counter thus starts 45
    // beyond the fade.
    engine::Node(Content())
        .At(engine::Anchor::MiddleLeft, {}, {0, CONTENT_HEIGHT})
        .Row({.spacing = ITEM_SPACING,
              .padding = engine::Edges::Symmetric(FADE_WIDTH / CONTENT_SCALE + SIDE_MARGIN, 0),
              .alignment = engine::Anchor::MiddleLeft})
        .FitContent(engine::Fit::Preferred, engine::Fit::None);
    Content().SetLocalScale(engine::Vec3(CONTENT_SCALE));

    const auto applySliding = [this] {
        scrollRect->inertia = OptionHolder::IsEnabled(VIEWPORT_SLIDING_OPTION);
    };
    // Applied once for the present setting, as the subscription reports only later changes.
    applySliding();
    Keep(OptionHolder::OnOptionChanged.Subscribe([applySliding](const auto&...) { applySliding(); }));
}

engine::RectTransform& ResourceBar::Content() const {
    return *scrollRect->Content();
}

bool ResourceBar::AcceptsRay(engine::Vec2 screenPoint) const {
    // Tests the content rather than the whole strip, and takes nothing while the content is
    // switched off.
    return Content().Owner().IsActive() && Content().Contains(screenPoint);
}

// A counter that the strip's ends would cut shows only as it comes clear of them, so the strip shows whole
// counters; the rest are a swipe away, where the strip places them.
void ResourceBar::ShowWholeCounters() {
    const engine::RectTransform& viewport = *Content().ParentRect();
    const engine::Rect view = viewport.LocalRect();
    const float clearMin = view.min.x + FADE_WIDTH;
    const float clearMax = view.max.x - FADE_WIDTH;
    for (const std::unique_ptr<engine::Object>& child : Content().Owner().Children()) {
        const engine::RectTransform* item = engine::RectOf(*child);
        if (!item || !child->IsActive())
            continue;
        const engine::Rect placed = item->RectIn(viewport);
        const float share = ShareInside(placed.min.x, placed.max.x, clearMin, clearMax);
        // Maps shares from 0.8 to 1 onto an alpha from 0 to 1: a counter that is 0.9 clear gets
        // 0.5, and one at 0.8 or less is invisible.
        const float alpha = std::clamp((share - FIRST_SHOWN_SHARE) / (1 - FIRST_SHOWN_SHARE), 0.0f, 1.0f);
        engine::CanvasGroup* group = child->Get<engine::CanvasGroup>();
        // A group is added only once a counter needs fading. A counter that has one is updated
        // even at full alpha, or it would stay faded after scrolling back.
        if (!group && alpha >= 1)
            continue;
        if (!group)
            group = &child->Add<engine::CanvasGroup>();
        group->SetAlpha(alpha);
        // An invisible counter must not catch touches.
        group->blocksRays = alpha > 0;
    }
}

void ResourceBar::LateUpdate() {
    ShowWholeCounters();
    const PortraitBottomBar* bar = cover.BottomBar();
    if (!bar)
        return;
    engine::RectTransform& strip = GetRect();
    const engine::RectTransform& canvas = *strip.ParentRect();
    // Stays 0 beside an upright bar, which gives the strip its full width back after landscape.
    float inset = 0;
    if (bar->IsLandscape()) {
        // The right offset counts from this anchor. With the anchor at 500 and the bar's left edge
        // at 380, the inset is 380 - 30 - 500 = -150; the limit of 0 keeps the strip from reaching
        // past the anchor.
        const float anchorX = canvas.LocalRect().min.x + canvas.Size().x * strip.AnchorMax().x;
        inset = std::min(bar->GetRect().RectIn(canvas).min.x - SIDE_MARGIN - anchorX, 0.0f);
    }
    if (std::abs(inset - strip.OffsetMax().x) > INSET_EPSILON)
        strip.SetOffsets(strip.OffsetMin(), {inset, strip.OffsetMax().y});
}

} // namespace qeld
