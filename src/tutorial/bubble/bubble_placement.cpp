/*
 * Combines the planned rest, the obstacles and the keyboard's height into one anchored position.
 * Place chooses the route: InBubbleRegion without a keyboard, else HeldLow unless the space is
 * crowded, and AboveKeyboard when HeldLow gives nothing. The searches build candidate heights from
 * the edges of obstacles and let FreeSpot pick among them, so the matching obstacle list has to be
 * collected first. InBubbleRegion works in the parent's y coordinates until its return, while the
 * keyboard routes count heights from the area's bottom; mixing the two shifts the bubble by
 * area.min.y.
 */
#include "tutorial/bubble/bubble_placement.h"

#include "engine/canvas/rect_transform.h"
#include "engine/device/device.h"
#include "tutorial/bubble/bubble_rest.h"
#include "tutorial/bubble/free_spot.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/step/step_state.h"
#include "tutorial/step/tutorial_settings.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <array>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

const engine::Vec2 BOTTOM_CENTRE{0.5f, 0};

} // namespace

BubblePlacement::BubblePlacement(const TutorialSettings& root, engine::RectTransform& bubble,
                                 engine::Vec2 authoredPosition, BubbleRest& rest, Obstacles& obstacles,
                                 const StepState& step, Workspace& workspace)
    : _root(root),
      _bubble(bubble),
      _authoredPosition(authoredPosition),
      _rest(rest),
      _obstacles(obstacles),
      _step(step),
      _workspace(workspace) {}

float BubblePlacement::Padding() const {
    return _root.FramePadding;
}

float BubblePlacement::Below() const {
    return _rest.RoomBelow();
}

// Empty without a parent. The methods that dereference ParentRect directly need the bubble to have
// one.
Rect BubblePlacement::Area() const {
    const engine::RectTransform* parent = _bubble.ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

// A square screen or a missing device counts as portrait.
bool BubblePlacement::Portrait() const {
    const engine::Device* device = engine::Device::Inst();
    return !device || device->ScreenSize().y >= device->ScreenSize().x;
}

// Keeps a gap to the right edge but never goes left of the centre. In an area from 0 to 1000 with
// a gap of 20, a half width of 200 gives 780; a half width of 600 would give 380 and is held at
// 500.
float BubblePlacement::RightEdgeX(const Rect& area, float halfWidth) const {
    return std::max(area.Center().x, area.max.x - Gap() - halfWidth);
}

float BubblePlacement::KeyboardCentreX(const Rect& area, float halfWidth) const {
    return Portrait() ? area.Center().x : RightEdgeX(area, halfWidth);
}

void BubblePlacement::Place(float canvasScale) {
    // Every position computed below is relative to these anchors and this pivot, so they are put
    // right first.
    if (_bubble.AnchorMin() != BOTTOM_CENTRE || _bubble.AnchorMax() != BOTTOM_CENTRE)
        _bubble.SetAnchors(BOTTOM_CENTRE, BOTTOM_CENTRE);
    if (_bubble.Pivot() != BOTTOM_CENTRE)
        _bubble.SetPivot(BOTTOM_CENTRE);
    const float k = static_cast<float>(Window::CurrentKeyboardPx());
    Vec2 position;
    if (k <= 0) {
        position = InBubbleRegion();
    } else {
        const engine::Device* device = engine::Device::Inst();
        const float safeBottom = device ? device->SafeArea().min.y : 0;
        // The keyboard is measured in pixels from the screen's bottom, the area from the safe
        // area's bottom in canvas units. 900 px with a safe bottom of 60 and a scale of 2 become
        // 420 units.
        const float kb = std::max(0.0f, k - safeBottom) / (canvasScale > 0 ? canvasScale : 1);
        float wanted = kb + _root.BubbleKeyboardMargin;
        const float floor = kb + _root.BubbleMinKeyboardGap;
        // Tested with the planned size. If the comfortable margin would put the bubble over a
        // kept-clear target, only the minimum gap to the keyboard is asked for.
        if (RestCoversKeptClear(wanted))
            wanted = floor;
        const Rect area = Area();
        // Uses the rest's height, not just the current text's, so that a shorter message does not
        // flip the choice. In an area 700 high with a rest height of 300, anything above 400 is
        // crowded.
        const bool crowded = kb + _root.BubbleKeyboardMargin > area.Height() - _rest.Height();
        std::optional<float> low = crowded ? std::nullopt : HeldLow(wanted, floor);
        if (low)
            position = {KeyboardCentreX(area, _bubble.Size().x / 2) - area.Center().x, *low};
        else
            position = AboveKeyboard(crowded, wanted, floor);
    }
    // The squared distance is compared, so shifts of up to 0.00001 units are not written.
    if (glm::dot(position - _bubble.AnchoredPosition(), position - _bubble.AnchoredPosition()) > 1e-10f)
        _bubble.SetAnchoredPosition(position);
}

Vec2 BubblePlacement::InBubbleRegion() {
    const Rect area = Area();
    const engine::RectTransform& space = *_bubble.ParentRect();
    const float height = _bubble.Size().y;
    const float hw = _bubble.Size().x / 2;
    float cx = area.Center().x + _authoredPosition.x;
    if (!Portrait() && area.Width() > _bubble.Size().x)
        cx = RightEdgeX(area, hw);
    const float top = area.max.y + _authoredPosition.y;
    const float highest = top - height;
    // Capped at `highest` so that the range stays valid when the bubble is taller than the space
    // between.
    const float lowest = std::min(area.min.y + Below(), highest);
    const float rest = _rest.Bottom(space, top, lowest, cx);
    _obstacles.CollectInTheWay(space, area);
    const std::vector<Rect>& inTheWay = _obstacles.InTheWay();

    const auto free = [&](float bottom) {
        return !FreeSpot::CoversAny(inTheWay, cx, hw, bottom, height, Below());
    };
    // The rest is the only candidate as long as it is free and in range; the edges of obstacles
    // matter only when it is not.
    _candidates.assign(1, rest);
    if (!free(rest) || rest < lowest || rest > highest) {
        _candidates.push_back(highest);
        for (const Rect& o : inTheWay) {
            // One spot just under the obstacle and one just over it, the latter with the room
            // below the bubble added. For an obstacle from 300 to 400, a bubble height of 100, a
            // gap of 20 and 30 below, these are 180 and 450.
            _candidates.push_back(o.min.y - Gap() - height);
            _candidates.push_back(o.max.y + Gap() + Below());
        }
    }
    std::optional<float> best = FreeSpot::Nearest(_candidates, rest, lowest, highest, free);
    if (!best) {
        // Nothing is free: pushed down past each obstacle in turn, and no lower than the lowest spot, nor
        // onto the upright bar of the main buttons, at which a tip may point.
        const float floor = std::min(std::max(lowest, AboveTheBottomBar(space)), highest);
        // A single pass in list order: each obstacle is tested against the height that the earlier
        // ones left.
        float b = highest;
        for (const Rect& o : inTheWay) {
            if (FreeSpot::Covers(o, cx, hw, b, height, Below()))
                b = std::max(floor, o.min.y - Gap() - height);
        }
        best = b;
    }
    return {cx - area.Center().x, *best - area.min.y};
}

// Returns a y in the parent's coordinates, not a height above the area's bottom, because
// InBubbleRegion compares it with such values.
float BubblePlacement::AboveTheBottomBar(const engine::RectTransform& space) const {
    const PortraitBottomBar* bar = _workspace.hudCover.BottomBar();
    if (!bar || bar->IsLandscape())
        return Area().min.y;
    return ScreenRegions::LocalRect(bar->GetRect(), space).max.y + Gap() + Below();
}

// Gives the low height above the area's bottom, or nothing when the rest is not on the window bar
// or when the typed line, something looked at or a framed target is in the way. Place then falls
// back to AboveKeyboard.
std::optional<float> BubblePlacement::HeldLow(float preferred, float lowest) {
    if (!_rest.RestsOnWindowBar())
        return std::nullopt;
    const Rect area = Area();
    const engine::RectTransform& space = *_bubble.ParentRect();
    // The bubble sits above the window's own controls that stand low on the bar.
    for (const Rect& control : _obstacles.WindowControls(space)) {
        // Controls that reach up to `preferred` or beyond are ignored. With a preferred height of
        // 420, a control whose top is at 340, a gap of 20 and 30 below raise the lowest height to
        // 390.
        if (control.max.y < area.min.y + preferred)
            lowest = std::max(lowest, control.max.y + Gap() + Below() - area.min.y);
    }
    const float hw = _bubble.Size().x / 2;
    const float x0 = KeyboardCentreX(area, hw) - hw;
    const float height = _bubble.Size().y;
    const float bottom = std::min(lowest, area.Height() - height);
    const Rect standing{{x0, area.min.y + bottom}, {x0 + 2 * hw, area.min.y + bottom + height}};
    if (const std::optional<Rect> line = _obstacles.TypedLine(space); line && line->Overlaps(standing))
        return std::nullopt;
    // CoversLooked reads the list that this call fills, so the order matters.
    _obstacles.CollectLooked(space);
    if (CoversLooked(area, x0 + hw, bottom))
        return std::nullopt;
    for (const UiRef& framed : _step.Framed()) {
        if (IsShown(framed) &&
            FreeSpot::Hides(standing, ScreenRegions::LocalRect(*framed, space, _workspace.overlays.tooltip)))
            return std::nullopt;
    }
    return bottom;
}

bool BubblePlacement::RestCoversKeptClear(float bottom) const {
    const Rect area = Area();
    const engine::RectTransform* space = _bubble.ParentRect();
    if (!space)
        return false;
    // The larger of current and planned width, like the rest's height below, so the answer holds
    // for the largest message and not only the one now shown.
    const float hw = std::max(_bubble.Size().x, _rest.PlannedWidth) / 2;
    const float cx = KeyboardCentreX(area, hw);
    for (const UiRef& kept : _step.KeptClear()) {
        if (!IsShown(kept))
            continue;
        const Rect r = ScreenRegions::LocalRect(*kept, *space, _workspace.overlays.tooltip);
        if (FreeSpot::Covers(r, cx, hw, area.min.y + bottom, _rest.Height(), Below()))
            return true;
    }
    return false;
}

// Starts at `preferred` and moves down under obstacles whose centre lies above the bubble's own.
// With a bottom of 400, a height of 200, a gap of 20 and an obstacle from 550 to 700, the new
// bottom is 330. It stops at the floor even if an obstacle is still covered there.
float BubblePlacement::BottomBelowTargets(float preferred, float lowest, float centerX) {
    const Rect area = Area();
    const engine::RectTransform& space = *_bubble.ParentRect();
    _obstacles.CollectInTheWay(space, area);
    const float h = _bubble.Size().y;
    const float hw = _bubble.Size().x / 2;
    const float floor = std::min(lowest, preferred);
    float c = preferred;
    for (const Rect& o : _obstacles.InTheWay()) {
        const bool above = o.Center().y > area.min.y + c + h / 2;
        if (above && FreeSpot::Covers(o, centerX, hw, area.min.y + c, h, 0))
            c = std::max(floor, o.min.y - Gap() - h - area.min.y);
    }
    return c;
}

bool BubblePlacement::CoversLooked(const Rect& area, float centerX, float bottom) const {
    return FreeSpot::CoversAny(_obstacles.Looked(), centerX, _bubble.Size().x / 2, area.min.y + bottom,
                               _bubble.Size().y, Below());
}

std::optional<float> BubblePlacement::ClearOfLooked(const Rect& area, float centerX, float start,
                                                    float lowest, float highest) const {
    const float height = _bubble.Size().y;
    // This buffer is shared with InBubbleRegion and overwritten by every search, so nothing may
    // rely on its contents afterwards.
    _candidates.assign(1, start);
    for (const Rect& l : _obstacles.Looked()) {
        _candidates.push_back(l.min.y - Gap() - height - area.min.y);
        _candidates.push_back(l.max.y + Gap() + Below() - area.min.y);
    }
    return FreeSpot::Nearest(_candidates, start, lowest, highest,
                             [&](float bottom) { return !CoversLooked(area, centerX, bottom); });
}

// Place passes its crowded flag as `preferred`, the wanted height as `lowest` and the minimum
// height over the keyboard as `beside`. The result is already an anchored position.
Vec2 BubblePlacement::AboveKeyboard(bool preferred, float lowest, float beside) {
    const Rect area = Area();
    const engine::RectTransform& space = *_bubble.ParentRect();
    const float h = _bubble.Size().y;
    const float hw = _bubble.Size().x / 2;
    const float a = area.Height() - h;
    float cx;
    float highest;
    if (preferred) {
        cx = RightEdgeX(area, hw);
        const float restHeight = _rest.Height();
        const float header = _obstacles.HeaderBottom(space, cx - hw, cx + hw);
        const float hb = header - Gap() - restHeight - area.min.y;
        // Under the header if that is lower than the area's own limit and not below `beside`, else
        // at the area's limit. With an area 700 high, a rest height of 200, a header at 650 and a
        // gap of 20, the first is 430 and the second 500.
        float d = hb < area.Height() - restHeight && hb >= beside ? hb : area.Height() - restHeight;
        if (_rest.Part && _rest.Part->HoldsLow)
            d = std::min(d, beside);
        highest = std::min(a, d);
    } else {
        cx = KeyboardCentreX(area, hw);
        highest = a;
    }
    const float t = std::min(BottomBelowTargets(std::min(lowest, highest), beside, cx), highest);
    float d = t;
    const Rect standing{{cx - hw, area.min.y + t}, {cx + hw, area.min.y + t + h}};
    if (const std::optional<Rect> line = _obstacles.TypedLine(space); line && line->Overlaps(standing)) {
        // Over the typed line is tried first, then under it. If neither fits, the height stays and
        // the line remains covered.
        if (const float over = line->max.y + Gap() - area.min.y; over <= highest)
            d = over;
        else if (const float under = line->min.y - Gap() - h - area.min.y; under >= beside)
            d = under;
    }
    _obstacles.CollectLooked(space);
    if (CoversLooked(area, cx, d)) {
        if (const std::optional<float> clear = ClearOfLooked(area, cx, d, std::min(beside, d), highest)) {
            d = *clear;
        } else if (!Portrait()) {
            // Only in landscape is there another side to try. `cx` changes only when a free height
            // is found there, so a failed search leaves the bubble on its first side.
            const float left = std::min(area.Center().x, area.min.x + Gap() + hw);
            if (const std::optional<float> side =
                    ClearOfLooked(area, left, std::min(a, lowest), std::min(beside, d), a)) {
                cx = left;
                d = *side;
            }
        }
    }
    return {cx - area.Center().x, d};
}

} // namespace qeld
