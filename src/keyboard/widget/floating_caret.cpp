/*
 * Draws a caret that follows a drag freely over a laid-out text and reports the text index nearest
 * to it. Begin measures the text and must succeed before the rest has an effect; Move shifts the
 * free position, AutoScroll scrolls the view when that position is pushed past its edge, and
 * SnappedIndex picks the line and stop. Release lets the bar glide to the real caret and fade,
 * with UpdateVisual drawing each frame. Positions are in the label's local space, with y growing
 * upwards, and Place converts them for the overlay.
 */
#include "keyboard/widget/floating_caret.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "keyboard/keyboard_target.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// Compared with squared lengths, so it stands for a distance of 0.00001.
constexpr float NEGLIGIBLE_SQUARED = 1e-10f;

Vec2 ClampToRect(Vec2 point, const Rect& rect) {
    return glm::clamp(point, rect.min, rect.max);
}

float SquaredLength(Vec2 v) {
    return glm::dot(v, v);
}

} // namespace

FloatingCaret::FloatingCaret(engine::RectTransform& parent, const FloatingCaretSettings& settings)
    : settings(settings),
      visual(engine::Node(parent)
                 .Child("Floating Caret")
                 .Anchors(Vec2(0.5f), Vec2(0.5f))
                 .Pivot(Vec2(0.5f))
                 .GetRect()),
      graphic(
          engine::Node(visual).Lift(SORTING_ORDER).Child("Image").Stretch().AddFill(engine::Color::WHITE)) {
    graphic.rayTarget = false;
    visual.Owner().SetActive(false);
}

bool FloatingCaret::Shown() const {
    return visual.Owner().IsActiveInHierarchy();
}

const engine::TextLayout& FloatingCaret::Layout() const {
    return text->Layout();
}

// Asked again at each use, because the label can be hidden or go away in the middle of a drag.
bool FloatingCaret::TextAlive() const {
    return text && text->Owner().IsActiveInHierarchy();
}

// Returns false and stays hidden when the label has no laid-out character or line to measure.
bool FloatingCaret::Begin(IKeyboardTarget& edited, int stringIndex) {
    Hide();
    engine::Label& label = edited.CaretText();
    if (label.Layout().CharacterCount() == 0 || label.Layout().LineCount() == 0)
        return false;
    target = &edited;
    text = &label;
    viewport = edited.CaretViewport();
    color = edited.CaretColor();
    // Must come before VisibleRect, which shrinks the view by the caret height measured here.
    MeasureText();
    position = CaretPoint(stringIndex, line);
    snappedX = position.x;
    if (const std::optional<Rect> visible = VisibleRect()) {
        // A caret that starts outside the view is first scrolled into it.
        const Vec2 overshoot = position - ClampToRect(position, *visible);
        if (SquaredLength(overshoot) >= NEGLIGIBLE_SQUARED)
            edited.ScrollBy(overshoot);
    }
    active = true;
    visual.Owner().SetAsLastSibling();
    visual.Owner().SetActive(true);
    return true;
}

void FloatingCaret::Move(Vec2 steps) {
    if (!active || !TextAlive())
        return;
    // Steps are in characters and lines: with a width of 12 and a pitch of 30, (2, -1) moves 24
    // right and 30 down.
    position += steps * Vec2(charWidth, linePitch);
    ClampPosition();
}

// Returns whether the view really moved. Without a viewport there is nothing to scroll against.
bool FloatingCaret::AutoScroll(float deltaTime) {
    IKeyboardTarget* edited = target.Get();
    const std::optional<Rect> visible = active && TextAlive() && edited ? VisibleRect() : std::nullopt;
    if (!visible)
        return false;
    // The distance beyond the edge at which scrolling reaches full speed.
    const float push = settings.scrollPushLines * linePitch;
    Vec2 overshoot = position - ClampToRect(position, *visible);
    // The view keeps scrolling left at full speed until the snapped stop can be seen.
    if (snappedX < visible->min.x)
        overshoot.x = std::min(overshoot.x, -push);
    if (SquaredLength(overshoot) < NEGLIGIBLE_SQUARED || push <= 0)
        return false;
    // Speed grows with the overshoot: with a push of 40, an overshoot of 10 asks for a quarter of
    // the full speed. The clamp holds each axis at full speed beyond that, and deltaTime makes the
    // speed independent of the frame rate.
    const Vec2 request = glm::clamp(overshoot / push, Vec2(-1), Vec2(1)) *
                         (settings.maxScrollLinesPerSecond * linePitch * deltaTime);
    const Vec2 done = edited->ScrollBy(request);
    // Scrolling moves the text under the view, so the position moves along to keep its place on
    // the screen and the overshoot that drives further scrolling.
    position += done;
    // Measured again because the scroll has shifted the view within the label's space.
    if (const std::optional<Rect> after = VisibleRect()) {
        for (int axis = 0; axis < 2; ++axis) {
            // The view is at its end on this axis, so the caret comes back inside it.
            if (std::abs(done[axis]) < std::abs(request[axis]) / 2)
                position[axis] = std::clamp(position[axis], after->min[axis], after->max[axis]);
        }
    }
    ClampPosition();
    return SquaredLength(done) >= NEGLIGIBLE_SQUARED;
}

// Besides returning the index it stores the line and the stop's x, which SnapLine, ClampPosition
// and AutoScroll use afterwards.
int FloatingCaret::SnappedIndex() {
    if (!TextAlive() || Layout().CharacterCount() == 0)
        return 0;
    const Vec2 at = Anchor();
    line = SnapLine(at.y);
    return StringIndex(NearestStop(line, at.x, snappedX));
}

void FloatingCaret::Release(int stringIndex) {
    if (!active)
        return;
    active = false;
    if (!TextAlive() || Layout().CharacterCount() == 0) {
        Hide();
        return;
    }
    settleFrom = Anchor();
    // The line found here is dropped, since gliding to the real caret does not need it.
    int ignored = 0;
    settleTo = CaretPoint(stringIndex, ignored);
    settleTime = 0;
    settling = true;
}

void FloatingCaret::Hide() {
    active = settling = false;
    visual.Owner().SetActive(false);
}

void FloatingCaret::UpdateVisual(float deltaTime) {
    if (!active && !settling)
        return;
    if (!TextAlive()) {
        Hide();
        return;
    }
    if (active) {
        // Draws the anchor, not the raw position, so the bar stays within the view while the
        // position pushes beyond it.
        Place(Anchor(), settings.opacity);
        return;
    }
    settleTime += deltaTime;
    const float t = std::clamp(settleTime / SETTLE_DURATION, 0.0f, 1.0f);
    if (t >= 1) {
        Hide();
        return;
    }
    // Quick at first, slow at the end: at t 0.5 the value is 0.75, so the bar is three quarters of
    // the way there at a quarter of its opacity.
    const float eased = 1 - (1 - t) * (1 - t);
    Place(settleFrom + (settleTo - settleFrom) * eased, (1 - eased) * settings.opacity);
}

void FloatingCaret::MeasureText() {
    const engine::TextLayout& layout = Layout();
    const engine::LineInfo first = layout.Line(0);
    caretHeight = first.ascender - first.descender;
    // The distance between the first two line centres; a single line uses its own height. The
    // fallbacks keep the pitch above zero, as AutoScroll divides by a multiple of it.
    const float pitch = layout.LineCount() >= 2 ? LineCenter(0) - LineCenter(1) : caretHeight;
    linePitch = pitch > 0 ? pitch : caretHeight > 0 ? caretHeight : 1;
    if (caretHeight <= 0)
        caretHeight = linePitch;

    float widths = 0;
    int sampled = 0;
    for (int c = 0; c < layout.CharacterCount() && sampled < ADVANCE_SAMPLE_COUNT; ++c) {
        const engine::CharacterInfo character = layout.Character(c);
        // Invisible characters and tabs are left out, as their widths say little about a typical
        // character. With no usable sample, half the line pitch serves.
        if (!character.isVisible || character.character == U'\t')
            continue;
        widths += character.xAdvance - character.origin;
        ++sampled;
    }
    const float average = sampled > 0 ? widths / static_cast<float>(sampled) : 0;
    charWidth = average > 0 ? average : linePitch / 2;

    const int lines = layout.LineCount();
    textTop = LineCenter(0);
    textBottom = LineCenter(lines - 1);
    textLeft = std::numeric_limits<float>::max();
    textRight = std::numeric_limits<float>::lowest();
    // The widest reach of the lines bounds where the position may go.
    for (int l = 0; l < lines; ++l) {
        textLeft = std::min(textLeft, StopX(layout.Line(l).firstCharacter));
        textRight = std::max(textRight, LineEndX(l));
    }
}

float FloatingCaret::LineCenter(int lineIndex) const {
    const engine::LineInfo info = Layout().Line(lineIndex);
    return (info.ascender + info.descender) / 2;
}

int FloatingCaret::CharacterIndex(int stringIndex) const {
    if (Layout().CharacterCount() == 0)
        return 0;
    return Layout().CharacterFromSource(stringIndex);
}

// A stop is the place before the character of that number, and the character count is the stop
// behind the last one. At a line's start it is the character's own left edge, elsewhere the right
// edge of the one before; otherwise the first stop of a wrapped line would land at the end of the
// line above. Needs at least one character.
float FloatingCaret::StopX(int stop) const {
    const engine::TextLayout& layout = Layout();
    const int count = layout.CharacterCount();
    if (stop >= count)
        return layout.Character(count - 1).xAdvance;
    const engine::CharacterInfo character = layout.Character(stop);
    if (stop == 0 || layout.Line(character.lineNumber).firstCharacter == stop)
        return character.origin;
    return layout.Character(stop - 1).xAdvance;
}

// The stop behind a line's last character belongs to the next line, except at the end of the text.
// In "ab\ncd" the first line ends at stop 2, before the break, and the second at stop 5.
int FloatingCaret::LastStop(int lineIndex) const {
    const engine::TextLayout& layout = Layout();
    const int last = layout.Line(lineIndex).lastCharacter;
    const bool textEnd = last >= layout.CharacterCount() - 1;
    return textEnd && layout.Character(last).character != U'\n' ? last + 1 : last;
}

float FloatingCaret::LineEndX(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= Layout().LineCount())
        return textRight;
    return StopX(LastStop(lineIndex));
}

int FloatingCaret::StringIndex(int stop) const {
    const engine::TextLayout& layout = Layout();
    const int count = layout.CharacterCount();
    if (stop < count)
        return layout.Character(stop).index;
    // Behind the last character there is none to ask, so its index plus its length in the source
    // gives the end.
    const engine::CharacterInfo last = layout.Character(count - 1);
    return last.index + last.stringLength;
}

Vec2 FloatingCaret::CaretPoint(int stringIndex, int& lineOut) const {
    const int stop = CharacterIndex(stringIndex);
    lineOut = Layout().Character(std::min(stop, Layout().CharacterCount() - 1)).lineNumber;
    return {StopX(stop), LineCenter(lineOut)};
}

// The viewport in the label's local space, or nothing without a viewport, in which case callers
// treat the text as unclipped.
std::optional<Rect> FloatingCaret::VisibleRect() const {
    const engine::RectTransform* clip = viewport.Get();
    if (!clip || !text)
        return std::nullopt;
    const engine::RectTransform& label = text->GetRect();
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    // Takes the bounds of the converted corners, since label and viewport can differ in place and
    // scale.
    for (const Vec2& corner : clip->WorldCorners()) {
        const Vec2 local = label.ToLocal(corner);
        box.min = glm::min(box.min, local);
        box.max = glm::max(box.max, local);
    }
    // So that a caret centred in it is wholly visible.
    const float shrink = std::min(caretHeight / 2, box.Height() / 2);
    box.min.y += shrink;
    box.max.y -= shrink;
    return box;
}

// Holds the position inside the text, yet lets it pass the view's edge by up to the push distance,
// which is what makes AutoScroll run.
void FloatingCaret::ClampPosition() {
    float left = textLeft;
    float right = textRight;
    float bottom = textBottom;
    float top = textTop;
    if (const std::optional<Rect> visible = VisibleRect()) {
        const float push = settings.scrollPushLines * linePitch;
        bottom = std::max(textBottom, visible->min.y - push);
        left = std::max(textLeft, visible->min.x - push);
        top = std::min(textTop, visible->max.y + push);
        const float lineEnd = LineEndX(line);
        // Only a line that continues past the visible text lets the caret run on to the right.
        right = lineEnd > visible->max.x ? std::min(lineEnd, visible->max.x + push)
                                         : std::min(textRight, visible->max.x);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    position.x = std::clamp(position.x, left, std::max(left, right));
    position.y = std::clamp(position.y, bottom, std::max(bottom, top));
}

Vec2 FloatingCaret::Anchor() const {
    const std::optional<Rect> visible = VisibleRect();
    return visible ? ClampToRect(position, *visible) : position;
}

// Prefers the line chosen last, so the caret does not flicker between two lines. With a pitch of
// 20 and a stickiness of 0.2, it stays until the position is more than 14 from that line's centre,
// instead of 10.
int FloatingCaret::SnapLine(float y) const {
    const engine::TextLayout& layout = Layout();
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int l = 0; l < layout.LineCount(); ++l) {
        const float distance = std::abs(y - LineCenter(l));
        // Line centres run in one direction, so once the distance grows, later lines are further
        // away still.
        if (distance > bestDistance)
            break;
        if (distance < bestDistance) {
            best = l;
            bestDistance = distance;
        }
    }
    const bool sticks = best != line && line >= 0 && line < layout.LineCount() &&
                        std::abs(y - LineCenter(line)) <= (settings.lineStickiness + 0.5f) * linePitch;
    return sticks ? line : best;
}

int FloatingCaret::NearestStop(int lineIndex, float x, float& stopX) const {
    const int first = Layout().Line(lineIndex).firstCharacter;
    const int last = LastStop(lineIndex);
    int best = first;
    stopX = StopX(first);
    for (int stop = first + 1; stop <= last; ++stop) {
        const float candidate = StopX(stop);
        // On a tie the earlier stop stays.
        if (std::abs(candidate - x) < std::abs(stopX - x)) {
            best = stop;
            stopX = candidate;
        }
    }
    return best;
}

void FloatingCaret::Place(Vec2 at, float alpha) {
    const engine::RectTransform& label = text->GetRect();
    const engine::RectTransform* parent = visual.ParentRect();
    if (!parent)
        return;
    // Canvas units are screen pixels, so the world is the screen that both canvases share.
    const Vec2 top = parent->ToLocal(label.ToWorld({at.x, at.y + caretHeight / 2}));
    // Both ends are converted, not just the centre, so that the bar's height follows any
    // difference in scale between the label and the overlay.
    const Vec2 bottom = parent->ToLocal(label.ToWorld({at.x, at.y - caretHeight / 2}));
    const float height = glm::distance(top, bottom);
    const Vec2 centre = (top + bottom) / 2.0f;
    const Rect parentRect = parent->LocalRect();
    // The bar is anchored at the parent's centre.
    visual.SetAnchoredPosition(centre - parentRect.Center());
    visual.SetSizeDelta({std::max(MIN_WIDTH, WIDTH_PER_HEIGHT * height), height});
    graphic.SetColor(color.WithAlpha(alpha));
}

} // namespace qeld
