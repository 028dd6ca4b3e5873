/*
 * Turns the rectangle that layout and placement produce into what is seen, with state carried from
 * one frame to the next in unscaled time. Animate reads that rectangle as the target and, while a
 * glide runs, overwrites it with an interpolated one. The layout components are switched off
 * during the glide so that they do not undo the overwrite, and ReleaseLayout must switch them on
 * again before the next target is read. KeepOldText only takes a snapshot and raises a flag; the
 * next Animate consumes the flag and starts glide and cross-fade together.
 */
#include "tutorial/bubble/bubble_motion.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/node.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "tutorial/bubble/bubble_view.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/step/tutorial_settings.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <cmath>

namespace qeld {
namespace {

using engine::Rect;

// The tolerance is relative, so any nonzero value differs from 0. A fade's last step to exactly 0
// is therefore written, however small it is.
bool Differs(float a, float b) {
    return std::abs(a - b) > 1e-6f * std::max(std::abs(a), std::abs(b));
}

// The label takes the live text's place among the siblings and is ignored by the layout, so it
// adds nothing to the bubble's size. It stays inactive until SetTextAlpha gives it some opacity.
engine::Label& BuildOldText(BubbleView& view) {
    const engine::Node node = engine::Node(view.Rect).Child("Old Text").IgnoreLayout();
    node.GetObject().SetSiblingIndex(view.Text.Owner().SiblingIndex());
    engine::Label& old = node.Add<engine::Label>(u"", view.Text.Format(), engine::TextAlignment::TopLeft);
    old.SetWrap(true);
    old.SetColor(view.Text.GetColor());
    old.rayTarget = false;
    node.GetObject().SetActive(false);
    return old;
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

} // namespace

float BubbleMoveSeconds(const TutorialSettings& settings, const Rect& from, const Rect& to,
                        float parentHeight) {
    // Only the vertical distance counts. 300 units in a parent 1200 high give 0.25, so a quarter
    // of the extra time is added; the lower limit of 1 keeps a parent without height from dividing
    // by zero.
    const float travel = std::abs(to.Center().y - from.Center().y) / std::max(parentHeight, 1.0f);
    return settings.Scaled(settings.BubbleMoveSeconds) +
           std::clamp(travel, 0.0f, 1.0f) * settings.Scaled(settings.BubbleTravelExtraSeconds);
}

// The old text starts to fade at once, the new one only after a share of the move. With a move of
// 0.5 s, a start share of 0.4 and a fade-in of 0.2 s, the new text begins at 0.2 s, is half
// visible at 0.3 s and full at 0.4 s. A fade time of zero turns that fade into a switch.
TextFade TextFade::At(const TutorialSettings& s, double elapsed, float moveSeconds, float oldFrom) {
    const float e = static_cast<float>(elapsed);
    const float out = s.Scaled(s.TextFadeOutSeconds);
    const float in = s.Scaled(s.TextFadeInSeconds);
    const float delay = moveSeconds * s.TextFadeInStart;
    TextFade fade;
    fade.old = out > 0 ? (1 - std::clamp(e / out, 0.0f, 1.0f)) * oldFrom : 0;
    if (in > 0)
        fade.fresh = std::clamp((e - delay) / in, 0.0f, 1.0f);
    else
        fade.fresh = e >= delay ? 1 : 0;
    fade.done = fade.old <= 0 && fade.fresh >= 1;
    return fade;
}

BubbleMotion::BubbleMotion(const TutorialSettings& root, BubbleView& view, Workspace& workspace)
    : _root(root),
      _view(view),
      _workspace(workspace),
      _fitter(view.Rect.Owner().Get<engine::ContentSizeFitter>()),
      _group(view.Rect.Owner().GetOrAdd<engine::CanvasGroup>()),
      _choiceGroup(view.ChoiceRow.Owner().GetOrAdd<engine::CanvasGroup>()),
      _oldText(BuildOldText(view)),
      _textBaseAlpha(view.Text.GetColor().a) {
    _group.SetAlpha(0);
    // Seeded here so that the first UpdateJumpWindow does not take the initial state for a change.
    if (const engine::Device* device = engine::Device::Inst())
        _lastScreenSize = engine::Vec2(device->ScreenSize());
    _lastFullContext = FullContext();
}

engine::RectTransform& BubbleMotion::Bubble() const {
    return _view.Rect;
}

bool BubbleMotion::Jumping() const {
    return engine::Time::UnscaledNow() <= _jumpUntil;
}

bool BubbleMotion::FullContext() const {
    return Window::CoveringFullscreenWindow() || IsOpen(_workspace.overlays.researchMenu);
}

// Each change pushes the end of the window further, so a screen that keeps changing size snaps
// until JumpSettleSeconds after its last change. The last values are stored even when a context
// change is animated, so it is noticed once.
void BubbleMotion::UpdateJumpWindow() {
    const engine::Device* device = engine::Device::Inst();
    const engine::Vec2 screen = device ? engine::Vec2(device->ScreenSize()) : engine::Vec2(0);
    const bool full = FullContext();
    if (screen != _lastScreenSize || (full != _lastFullContext && !_root.AnimateFullContextChanges))
        _jumpUntil = engine::Time::UnscaledNow() + _root.JumpSettleSeconds;
    _lastScreenSize = screen;
    _lastFullContext = full;
}

void BubbleMotion::HoldLayout(bool hold) {
    if (hold == _layoutHeld)
        return;
    _layoutHeld = hold;
    if (_fitter)
        _fitter->SetEnabled(!hold);
    if (_view.Layout)
        _view.Layout->SetEnabled(!hold);
}

// Without the release and a rebuild, Animate would read the rectangle it wrote itself last frame
// as the new target.
bool BubbleMotion::ReleaseLayout() {
    if (!_layoutHeld)
        return false;
    HoldLayout(false);
    return true;
}

void BubbleMotion::KeepOldText() {
    _textChanged = true;
    if (!OnScreen)
        return;
    // Only one old text can be shown, so the more visible one wins. If the first text is still at
    // 0.7 when a second, at 0.2, is replaced, the second is dropped and the first fades on from
    // 0.7.
    if (_textAlpha >= _oldTextAlpha && !_view.Text.Text().empty()) {
        engine::RectTransform& from = _view.Text.GetRect();
        engine::RectTransform& to = _oldText.GetRect();
        _oldText.SetText(_view.Text.Text());
        to.SetAnchors(from.AnchorMin(), from.AnchorMax());
        to.SetPivot(from.Pivot());
        to.SetAnchoredPosition(from.AnchoredPosition());
        to.SetSizeDelta(from.SizeDelta());
        _oldTextFrom = _textAlpha;
    } else {
        // An older text is still more visible: it keeps fading from where it is.
        _oldTextFrom = _oldTextAlpha;
    }
}

void BubbleMotion::Animate(bool visible) {
    const double now = engine::Time::UnscaledNow();
    const float fade = _root.Scaled(_root.BubbleFadeSeconds);
    const bool jumping = now <= _jumpUntil;
    // Consumed before the early return, so a change made while the bubble is hiding does not start
    // a glide when it shows again.
    const bool textChanged = std::exchange(_textChanged, false);
    const float fadeStep = fade <= 0 ? 1 : engine::Time::UnscaledDeltaTime() / fade;

    if (!visible) {
        _moving = false;
        _alpha = jumping || fade <= 0 ? 0 : engine::MoveTowards(_alpha, 0, fadeStep);
        _group.SetAlpha(_alpha);
        _group.blocksRays = false;
        _group.SetInteractable(false);
        // The object is switched off only once fully faded. Layout and text opacity are reset
        // here, so the next appearance starts from a clean state.
        if (_alpha <= 0 && OnScreen) {
            OnScreen = false;
            HoldLayout(false);
            _textChangedAt = -1;
            SetTextAlpha(1, 0);
            _view.Rect.Owner().SetActive(false);
        }
        return;
    }

    const Rect target = BubbleRect();
    _group.blocksRays = true;
    _group.SetInteractable(true);
    // There is no meaningful place to glide from, so the bubble stands at its target at once and a
    // running cross-fade ends.
    if (jumping || !OnScreen) {
        if (!OnScreen)
            _alpha = jumping || fade <= 0 ? 1 : 0;
        _moving = false;
        _textChangedAt = -1;
    } else if (textChanged) {
        StartMove(target, now);
        _textChangedAt = now;
        _textChangeSeconds = _moving ? _moveDuration : std::max(0.0f, _root.Scaled(_root.BubbleMoveSeconds));
    } else if (!_moving && ScreenRegions::Apart(target, _lastTarget, _root.BubbleJumpDistance)) {
        StartMove(target, now);
    }
    _alpha = jumping || fade <= 0 ? 1 : engine::MoveTowards(_alpha, 1, fadeStep);
    _group.SetAlpha(_alpha);
    OnScreen = true;

    Rect shown = target;
    if (_moving) {
        const float t = static_cast<float>((now - _moveStart) / _moveDuration);
        if (t >= 1) {
            _moving = false;
        } else {
            // The end point is this frame's target, so a target that drifts during the glide is
            // followed without a restart.
            shown = ScreenRegions::Lerp(_from, target, engine::SmoothStep(0, 1, t));
            HoldLayout(true);
            SetBubbleRect(shown);
        }
    }
    // StartMove begins from here, so a glide cut short by another text change goes on from where
    // the bubble was last seen.
    _shown = shown;
    _lastTarget = target;
    UpdateTextFade(now);
}

void BubbleMotion::StartMove(const Rect& target, double now) {
    const engine::RectTransform* parent = _view.Rect.ParentRect();
    const float parentHeight = parent ? parent->Size().y : 1;
    _moveDuration = BubbleMoveSeconds(_root, _shown, target, parentHeight);
    _from = _shown;
    _moveStart = now;
    _moving = _moveDuration > 0;
}

void BubbleMotion::UpdateTextFade(double now) {
    // A negative time means that no cross-fade is running.
    if (_textChangedAt < 0)
        return SetTextAlpha(1, 0);
    const TextFade fade = TextFade::At(_root, now - _textChangedAt, _textChangeSeconds, _oldTextFrom);
    if (fade.done)
        _textChangedAt = -1;
    SetTextAlpha(fade.fresh, fade.old);
}

void BubbleMotion::SetTextAlpha(float fresh, float old) {
    if (Differs(fresh, _textAlpha)) {
        _textAlpha = fresh;
        SetAlpha(_view.Text, _textBaseAlpha * fresh);
        _choiceGroup.SetAlpha(fresh);
    }
    if (Differs(old, _oldTextAlpha)) {
        _oldTextAlpha = old;
        SetAlpha(_oldText, _textBaseAlpha * old);
    }
    if (_oldText.Owner().IsActive() != (old > 0))
        _oldText.Owner().SetActive(old > 0);
}

Rect BubbleMotion::BubbleRect() const {
    const engine::RectTransform* parent = _view.Rect.ParentRect();
    return parent ? _view.Rect.RectIn(*parent) : _view.Rect.LocalRect();
}

// Inverse of BubbleRect: finds the size and position that make the bubble fill `r`. A scale of
// zero counts as 1 to keep the division valid.
void BubbleMotion::SetBubbleRect(const Rect& r) {
    engine::RectTransform& bubble = _view.Rect;
    const engine::RectTransform* parent = bubble.ParentRect();
    if (!parent)
        return;
    const engine::Vec3 scale = bubble.LocalScale();
    const engine::Vec2 size = r.Size() / engine::Vec2(scale.x == 0 ? 1 : scale.x, scale.y == 0 ? 1 : scale.y);
    const Rect parentRect = parent->LocalRect();
    // Pivot point minus anchor point, both in the parent's coordinates. For a rectangle at (100,
    // 50) of 200 by 100, pivot and anchor (0.5, 0) and a parent of 1000 by 600 from the origin,
    // this is (200, 50) - (500, 0) = (-300, 50).
    const engine::Vec2 position =
        r.min + r.Size() * bubble.Pivot() - (parentRect.min + parentRect.Size() * bubble.AnchorMin());
    bubble.SetSizeDelta(size - (bubble.AnchorMax() - bubble.AnchorMin()) * parentRect.Size());
    bubble.SetAnchoredPosition(position);
}

} // namespace qeld
