/*
 * Animates a fingertip that repeats a drag gesture over a target until the gesture is no longer
 * wanted. Update runs the clock: it notes the start time when the hint first shows, asks
 * GesturePose::At for the pose at the elapsed time and places the fingertip on the path
 * accordingly. Clear hides the canvas and resets the clock, so the next showing begins with the
 * fade-in.
 */
#include "tutorial/overlay/gesture_hint.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/image.h"
#include "engine/scene/time.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/step/tutorial_settings.h"
#include "workspace/workspace.h"

#include <cmath>

namespace qeld {
namespace {

float Ease(float x) {
    return engine::SmoothStep(0, 1, x);
}

} // namespace

// Takes each phase's length off `d` until the rest falls inside one. With appear 0.2, press 0.1,
// drag 0.8, lift 0.2 and pause 0.7 after scaling, the cycle is 2; at 2.7 s, `d` is 0.7, then 0.5,
// then 0.4, half of the drag, so progress is 0.5.
GesturePose GesturePose::At(const TutorialSettings& s, double elapsed) {
    const float appear = s.Scaled(s.GestureHintAppearSeconds);
    const float press = s.Scaled(s.GestureHintPressSeconds);
    const float drag = s.Scaled(s.GestureHintDragSeconds);
    const float lift = s.Scaled(s.GestureHintLiftSeconds);
    const float cycle = appear + press + drag + lift + s.Scaled(s.GestureHintPauseSeconds);
    float d = cycle > 0 ? static_cast<float>(std::fmod(elapsed, cycle)) : 0;
    const float alpha0 = s.GestureHintAlpha;
    const float alpha1 = s.GestureHintPressedAlpha;
    // The strict comparison skips a phase of zero length, so the division never meets a zero.
    if (d < appear)
        return {Ease(d / appear) * alpha0, 1, 0};
    d -= appear;
    if (d < press) {
        const float t = Ease(d / press);
        return {engine::LerpUnclamped(alpha0, alpha1, t),
                engine::LerpUnclamped(1.0f, s.GestureHintPressScale, t), 0};
    }
    d -= press;
    if (d < drag)
        return {alpha1, s.GestureHintPressScale, Ease(d / drag)};
    d -= drag;
    if (d < lift) {
        const float t = Ease(d / lift);
        return {engine::LerpUnclamped(alpha1, 0.0f, t),
                engine::LerpUnclamped(s.GestureHintPressScale, s.GestureHintLiftScale, t), 1};
    }
    // The pause, and also the result when all lengths are 0. Opacity is 0 here, which hides the
    // jump back to the path's start.
    return {0, s.GestureHintLiftScale, 1};
}

GestureHint::GestureHint(const TutorialSettings& root, engine::Canvas* canvas, engine::Image* fingertip,
                         Workspace* workspace)
    : _root(root),
      _canvas(canvas),
      _fingertip(fingertip),
      _fingertipColor(fingertip ? fingertip->GetColor() : engine::Color::WHITE),
      _workspace(workspace) {
    Clear();
}

void GestureHint::Update(const std::optional<GesturePath>& path) {
    engine::Canvas* canvas = _canvas;
    engine::Image* fingertip = _fingertip;
    if (!canvas || !fingertip)
        return;
    const engine::RectTransform* target = path ? path->Target.Get() : nullptr;
    if (!IsShown(target))
        return Clear();
    const double now = engine::Time::UnscaledNow();
    // A negative start means that the hint was not running.
    if (_startedAt < 0)
        _startedAt = now;
    if (!canvas->Owner().IsActive())
        canvas->Owner().SetActive(true);

    const GesturePose pose = GesturePose::At(_root, now - _startedAt);
    const engine::RectTransform& space = canvas->GetRect();
    const engine::Rect r =
        ScreenRegions::LocalRect(*target, space, _workspace ? _workspace->overlays.tooltip.Get() : nullptr);
    const engine::Vec2 from = GesturePath::PointIn(r, path->From);
    const engine::Vec2 to = GesturePath::PointIn(r, path->To);
    engine::RectTransform& tip = fingertip->GetRect();
    // The path's points are in the canvas's local space; taking off its centre gives an offset for
    // a fingertip anchored there. A point at (400, 300) on an 800 by 600 canvas starting at (0, 0)
    // becomes (0, 0).
    tip.SetAnchoredPosition(from + (to - from) * pose.progress - space.LocalRect().Center());
    tip.SetSizeDelta(engine::Vec2(pose.scale * _root.GestureHintSize));
    engine::Color color = _fingertipColor;
    color.a = pose.opacity;
    fingertip->SetColor(color);
}

void GestureHint::Clear() {
    _startedAt = -1;
    if (engine::Canvas* canvas = _canvas; canvas && canvas->Owner().IsActive())
        canvas->Owner().SetActive(false);
}

} // namespace qeld
