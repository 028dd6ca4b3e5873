// The faint bar that a caret swipe glides over the target's text.
//
// A swipe does not push the real caret from character to character: it moves this bar freely, in fractions
// of characters and lines, and may run it a little past the visible text, which scrolls the view. After each
// move the keyboard asks for the caret stop nearest to the bar (sticking to the current line for a while)
// and puts the target's caret there. When the finger lifts, the bar glides onto the real caret and fades.
//
// Everything is measured in the local space of the target's text label, y up, so the first line has the
// largest y. A caret stop is a place between laid-out characters, 0 to the character count.
#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "keyboard/look/keyboard_look.h"

#include <optional>

namespace qeld::engine {
class Image;
class Label;
class RectTransform;
class TextLayout;
} // namespace qeld::engine

namespace qeld {

class IKeyboardTarget;

class FloatingCaret {
public:
    static constexpr float WIDTH_PER_HEIGHT = 0.2f;
    static constexpr float SETTLE_DURATION = 0.12f;
    static constexpr int ADVANCE_SAMPLE_COUNT = 256;
    static constexpr int SORTING_ORDER = 1001;
    static constexpr float MIN_WIDTH = 2;

    // Builds the hidden bar under `parent`.
    FloatingCaret(engine::RectTransform& parent, const FloatingCaretSettings& settings);

    bool Active() const { return active; }
    bool Shown() const;
    // False when the target's text has no laid-out characters, as an empty text has.
    bool Begin(IKeyboardTarget& target, int stringIndex);
    // In characters and lines; up is positive.
    void Move(engine::Vec2 steps);
    // True when the view scrolled.
    bool AutoScroll(float deltaTime);
    int SnappedIndex();
    void Release(int stringIndex);
    void Hide();
    void UpdateVisual(float deltaTime);

    engine::Vec2 Position() const { return position; }
    engine::Vec2 Step() const { return {charWidth, linePitch}; }
    // The bar's rectangle in its parent's space, for tests.
    const engine::RectTransform& Bar() const { return visual; }

    FloatingCaretSettings settings;

private:
    const engine::TextLayout& Layout() const;
    void MeasureText();
    engine::Vec2 CaretPoint(int stringIndex, int& lineOut) const;
    std::optional<engine::Rect> VisibleRect() const;
    void ClampPosition();
    engine::Vec2 Anchor() const;
    int SnapLine(float y) const;
    int NearestStop(int lineIndex, float x, float& stopX) const;
    int StringIndex(int stop) const;
    int CharacterIndex(int stringIndex) const;
    float StopX(int stop) const;
    float LineEndX(int lineIndex) const;
    int LastStop(int lineIndex) const;
    float LineCenter(int lineIndex) const;
    void Place(engine::Vec2 at, float alpha);
    bool TextAlive() const;

    engine::RectTransform& visual;
    engine::Image& graphic;

    engine::Ref<engine::Label> text;
    engine::Ref<engine::RectTransform> viewport;
    engine::Color color;
    engine::Ref<IKeyboardTarget> target;

    bool active = false;
    bool settling = false;
    engine::Vec2 position{0};
    int line = -1;
    float snappedX = 0;
    float charWidth = 1;
    float linePitch = 1;
    float caretHeight = 1;
    float textLeft = 0;
    float textRight = 0;
    float textTop = 0;
    float textBottom = 0;
    engine::Vec2 settleFrom{0};
    engine::Vec2 settleTo{0};
    float settleTime = 0;
};

} // namespace qeld
