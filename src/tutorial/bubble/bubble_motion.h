// Animates the speech bubble: it fades in and out, glides to a new resting spot instead of jumping,
// cross-fades the old text into the new one, and snaps for a moment after the screen changed shape.
//
// All rectangles are in the coordinates of the bubble's parent. The pure parts of the motion (the glide's
// length, the text cross-fade) are free functions, tested without a screen.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <limits>

namespace qeld {

namespace engine {
class CanvasGroup;
class ContentSizeFitter;
class Label;
class RectTransform;
} // namespace engine

class BubbleView;
class Workspace;
struct TutorialSettings;

// How long a glide from `from` to `to` lasts: a trip across the whole parent takes the extra time too.
float BubbleMoveSeconds(const TutorialSettings& settings, const engine::Rect& from, const engine::Rect& to,
                        float parentHeight);

// The opacities of the new and the old text, `elapsed` seconds after a text change that goes with a move
// of `moveSeconds`. `done` when the cross-fade has ended.
struct TextFade {
    float fresh = 1;
    float old = 0;
    bool done = true;

    static TextFade At(const TutorialSettings& settings, double elapsed, float moveSeconds, float oldFrom);
};

class BubbleMotion {
public:
    BubbleMotion(const TutorialSettings& root, BubbleView& view, Workspace& workspace);

    // Every frame, in this order while the overlay shows.
    void UpdateJumpWindow();
    // Whether the layout was released; the caller then rebuilds it.
    bool ReleaseLayout();
    void Animate(bool visible);

    // Before the bubble's text changes.
    void KeepOldText();

    bool OnScreen = false;
    bool Jumping() const;
    // Opaque enough for a tap on it to count.
    bool Readable() const { return _alpha * _textAlpha >= 0.5f; }
    engine::RectTransform& Bubble() const;
    float Alpha() const { return _alpha; }

private:
    void StartMove(const engine::Rect& target, double now);
    void UpdateTextFade(double now);
    void SetTextAlpha(float fresh, float old);
    void HoldLayout(bool hold);
    engine::Rect BubbleRect() const;
    void SetBubbleRect(const engine::Rect& r);
    bool FullContext() const;

    const TutorialSettings& _root;
    BubbleView& _view;
    Workspace& _workspace;
    engine::ContentSizeFitter* _fitter;
    engine::CanvasGroup& _group;
    engine::CanvasGroup& _choiceGroup;
    engine::Label& _oldText;

    float _textBaseAlpha = 1;
    float _textAlpha = 1;
    float _oldTextAlpha = 0;
    float _oldTextFrom = 0;
    double _textChangedAt = -1;
    float _textChangeSeconds = 0;
    bool _textChanged = false;
    float _alpha = 0;
    bool _layoutHeld = false;
    bool _moving = false;
    double _moveStart = 0;
    float _moveDuration = 0;
    engine::Rect _from{};
    engine::Rect _shown{};
    engine::Rect _lastTarget{};
    engine::Vec2 _lastScreenSize{0};
    bool _lastFullContext = false;
    double _jumpUntil = -std::numeric_limits<double>::infinity();
};

} // namespace qeld
