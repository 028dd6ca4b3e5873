/*
 * Shows a single line of editable text with caret, selection and placeholder, and scrolls it
 * sideways inside a clipped viewport. Edits go to the text state first and then through
 * MarkChanged, which restarts the blink, redraws and raises the change event. Refresh turns the
 * state into label text, scroll offset and the places of caret and selection. LateUpdate repeats
 * that when the viewport's width changes or the field was enabled, and blinks the caret.
 */
#include "keyboard/preview/keyboard_test_field.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/scene/time.h"
#include "ui/widgets/templates.h"

#include <cmath>

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

// The padding of 10 on both sides leaves a well 36 high, and the viewport's inset of 4 leaves 28
// for text of size 24.
constexpr float HEIGHT = 56;
constexpr float FONT_SIZE = 24;
constexpr float PADDING = 10;

} // namespace

KeyboardTestField::KeyboardTestField(const Parts& parts)
    : parts(parts), dock(parts.frame.GetRect(), &parts.frame, &parts.layout) {}

KeyboardTestField& KeyboardTestField::Create(Node parent) {
    const Node root =
        parent.Child("KeyboardTestField").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, HEIGHT});
    engine::Image& frame = AddPanel(root, PortColor::Raised);
    root.Row({.padding = engine::Edges::All(PADDING), .expandWidth = true, .expandHeight = true});
    engine::LayoutGroup& layout = *root.GetObject().Get<engine::LayoutGroup>();
    const Node well = root.Child("Well").Flexible(engine::Axis::X);
    AddPanel(well, PortColor::Well, style::CORNER / 2);
    const Node viewport = well.Child("_viewport").Stretch({PADDING, 4, PADDING, 4}).Clip();
    // Label, placeholder, selection and caret are children of the content, so moving the content
    // scrolls them together under the viewport's clip.
    const Node content = viewport.Child("_content").Stretch();
    engine::Image& selection = content.Child("_selection")
                                   .Anchors({0, 0}, {0, 0})
                                   .Pivot({0, 0})
                                   .AddFill(PortPalette::Current(PortColor::Accent));
    selection.SetAlpha(0.35f);
    // Rich text is off so that markup typed by the user shows as plain characters, and wrapping is
    // off so that long text scrolls instead of breaking.
    engine::Label& label =
        AddPlainLabel(content.Child("_label").Stretch(), {.size = FONT_SIZE, .richText = false});
    label.SetWrap(false);
    engine::Label& placeholder =
        AddPlainLabel(content.Child("_placeholder").Stretch(), {.size = FONT_SIZE}, PortColor::MutedText);
    engine::Image& caret = content.Child("_caret")
                               .Anchors({0, 0}, {0, 0})
                               .Pivot({0, 0})
                               .AddFill(PortPalette::Current(PortColor::Accent));
    // The drawn pieces do not catch touches, which would otherwise end on them instead of on what
    // lies behind.
    for (engine::Graphic* graphic :
         std::initializer_list<engine::Graphic*>{&selection, &label, &placeholder, &caret})
        graphic->rayTarget = false;
    return root.Add<KeyboardTestField>(
        Parts{frame, layout, viewport.GetRect(), content.GetRect(), label, placeholder, selection, caret});
}

void KeyboardTestField::SetPlaceholder(std::u16string_view text) {
    parts.placeholder.SetText(text);
}

void KeyboardTestField::Stand(float keyboardTop) {
    dock.Stand(keyboardTop);
}

float KeyboardTestField::TopScreenY() const {
    return IsActiveAndEnabled() ? dock.TopScreenY() : 0;
}

void KeyboardTestField::ReplaceRange(TextSpan range, std::u16string_view replacement) {
    state.Replace(range, replacement);
    MarkChanged();
}

void KeyboardTestField::SetSelection(TextSpan range, bool focusAtStart) {
    state.Select(range, focusAtStart);
    MarkChanged();
}

void KeyboardTestField::SetCaretScrubbing(bool active) {
    scrubbing = active;
    MarkChanged();
}

engine::Color KeyboardTestField::CaretColor() const {
    return parts.caret.GetColor();
}

void KeyboardTestField::Undo() {
    if (state.Undo())
        MarkChanged();
}

void KeyboardTestField::Redo() {
    if (state.Redo())
        MarkChanged();
}

void KeyboardTestField::Commit() {
    if (state.Clear()) {
        // Reset here because Refresh leaves the scroll alone while the caret is being scrubbed.
        scroll = 0;
        MarkChanged();
    }
}

// Returns the distance really moved, so the caller can tell when the text is at its end: at scroll
// 90 of 100, a delta of 30 returns 10. The vertical part is 0, as there is one line.
Vec2 KeyboardTestField::ScrollBy(Vec2 delta) {
    const float before = scroll;
    scroll = std::clamp(scroll + delta.x, 0.0f, MaxScroll());
    parts.content.SetAnchoredPosition({-scroll, 0});
    return {scroll - before, 0};
}

void KeyboardTestField::OnEnable() {
    blinkStart = engine::Time::UnscaledNow();
    dirty = true;
}

void KeyboardTestField::MarkChanged() {
    blinkStart = engine::Time::UnscaledNow();
    // Redrawn before the event is raised, so that listeners find the label already showing the new
    // text.
    Refresh();
    changed.Raise();
}

// The x of the caret stop before the character at index, in the label's space. Past the first stop
// it is the right edge of the character before: index 3 reads character 2.
float KeyboardTestField::CaretX(int index) {
    const engine::TextLayout& layout = parts.label.Layout();
    const int count = layout.CharacterCount();
    if (count == 0)
        return 0;
    if (index <= 0)
        return layout.Character(0).origin;
    return layout.Character(std::min(index, count) - 1).xAdvance;
}

float KeyboardTestField::MaxScroll() {
    const engine::TextLayout& layout = parts.label.Layout();
    const float first = layout.CharacterCount() > 0 ? layout.Character(0).origin : 0;
    const float end = CaretX(static_cast<int>(state.Text().size()));
    // Text reaching from 0 to 300 in a viewport of 200 gives 300 - 0 + 2 - 200 = 102, with the 2
    // making room for the caret behind the last character. Text that fits gives 0.
    return std::max(0.0f, end - first + CARET_WIDTH - parts.viewport.Size().x);
}

void KeyboardTestField::Refresh() {
    dirty = false;
    // The extra character leaves the label something to lay out when the text is empty, and place
    // takes the caret's height from it.
    parts.label.SetText(state.Text() + CARET_STOP);
    parts.placeholder.Owner().SetActive(state.Text().empty());
    const engine::TextLayout& layout = parts.label.Layout();
    const float first = layout.CharacterCount() > 0 ? layout.Character(0).origin : 0;
    // Scrolls just far enough to show the caret: at x 250 in a viewport of 200, room is 198 and
    // the scroll becomes 52. During scrubbing the view stays where ScrollBy put it, or the two
    // would pull against each other.
    if (!scrubbing) {
        const float x = CaretX(state.Focus()) - first;
        const float room = parts.viewport.Size().x - CARET_WIDTH;
        if (x - scroll > room)
            scroll = x - room;
        if (x - scroll < 0)
            scroll = x;
        // After a deletion the old scroll can lie beyond the shorter text's end.
        scroll = std::clamp(scroll, 0.0f, MaxScroll());
    }
    parts.content.SetAnchoredPosition({-scroll, 0});
    const engine::Rect labelRect = parts.label.GetRect().LocalRect();
    const auto place = [&](engine::Image& image, float x, float width, int character) {
        const engine::CharacterInfo info =
            layout.Character(std::clamp(character, 0, layout.CharacterCount() - 1));
        // Layout positions are in the label's local space, while the images are anchored at the
        // lower left corner; subtracting the rect's minimum converts one to the other.
        const Vec2 corner = Vec2(x, info.descender) - labelRect.min;
        image.GetRect().SetAnchoredPosition(corner);
        image.GetRect().SetSizeDelta({width, info.ascender - info.descender});
    };
    // The caret takes its height from the character before it, or from the first one at the start
    // of the text.
    place(parts.caret, CaretX(state.Focus()), scrubbing ? SCRUBBING_CARET_WIDTH : CARET_WIDTH,
          state.Focus() - 1);
    const TextSpan selection = state.Selection();
    parts.selection.Owner().SetActive(!selection.IsEmpty());
    if (!selection.IsEmpty())
        place(parts.selection, CaretX(selection.start), CaretX(selection.End()) - CaretX(selection.start), 0);
}

void KeyboardTestField::LateUpdate() {
    // The applied width starts at -1, so the first pass refreshes too. A new width changes both
    // the room for the caret and the furthest scroll.
    if (parts.viewport.Size().x != appliedViewportWidth) {
        appliedViewportWidth = parts.viewport.Size().x;
        Refresh();
    } else if (dirty) {
        Refresh();
    }
    // At a rate of 0.85 the period is about 1.18 seconds, with the caret lit for the first half.
    // It stays lit while scrubbing and is hidden while a range is selected.
    const double period = 1 / CARET_BLINK_RATE;
    const bool lit = scrubbing || std::fmod(engine::Time::UnscaledNow() - blinkStart, period) < period / 2;
    parts.caret.Owner().SetActive(state.Selection().IsEmpty() && lit);
}

} // namespace qeld
