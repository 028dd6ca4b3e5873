/*
 * Shows an editable field's text as coloured markup in a scroll view, and keeps colours, size and
 * scroll position in step with it. Changes of text or search only mark the colours stale, and the
 * next drawing notice catches up. The field's anchored position is the scroll position: x runs
 * from 0 down to minus the sideways overflow, y from 0 up to the vertical one. Limits are derived
 * from the field's size, so the size is updated before a position is clamped to them.
 */
#include "editor/window/code_view.h"

#include "core/text_scan.h"
#include "editor/debug/code_highlight_layer.h"
#include "editor/field/code_input_field.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/scroll_view.h"

namespace qeld {

using namespace engine;

namespace {

// How much stays visible around a position that is scrolled to.
constexpr float ROOM_ABOVE = 30;
constexpr float ROOM_BELOW = 70;
constexpr float ROOM_RIGHT = 60;

constexpr TextFormat CODE_FORMAT{.font = Font::Code, .size = DEFAULT_CODE_FONT, .richText = false};

} // namespace

CodeView::CodeView(ScrollView& scroll, const Edges& padding, Fit fit)
    : scroll(&scroll), padding(padding), fit(fit) {}

void CodeView::OnCreated() {
    // Stretched across the view's width and hung from its top left corner. That is why
    // UpdateCodeInputSize gives the width as an excess over the view, but the height in full.
    const engine::Node content = engine::Node(*scroll->Content()).Anchors({0, 1}, {1, 1}).Pivot({0, 1});
    highlights = &content.Child("CodeHighlights").Stretch(padding).Add<CodeHighlightLayer>();
    field = &AddCodeInputField(
        content,
        {.format = CODE_FORMAT, .alignment = TextAlignment::TopLeft, .padding = padding, .clip = false});
    field->options.lineType = LineType::MultiLineNewline;
    field->options.onFocusSelectAll = false;
    field->options.restoreOriginalTextOnEscape = false;
    // The field grows with its text, so the scroll view does all the scrolling.
    field->options.textScrollingEnabled = false;
    field->EnableTouchScrollForwarding();

    codeText = &engine::Node(field->TextViewport()).Child("Code").Stretch().Add<Label>(u"", CODE_FORMAT);
    codeText->SetRichText(true);
    codeText->SetWrap(false);
    codeText->rayTarget = true;
    Keep(field->TextComponent().textChanged.Subscribe([this] { colorsStale = true; }));
    SetFit(fit);
}

void CodeView::OnEnable() {
    ThemedWidget::OnEnable();
    willDraw = CanvasSystem::Inst()->willDraw.Subscribe([this] { BeforeDrawing(); });
}

void CodeView::OnDisable() {
    ThemedWidget::OnDisable();
    // Changes made while disabled leave colorsStale set, and the first drawing after enabling
    // handles them.
    willDraw = {};
}

void CodeView::ApplyTheme(const ColorTheme& theme) {
    palette = SyntaxPalette::Of(theme);
    field->SetTextColors(theme.code.text);
    // Comes after SetTextColors, so that the new colours cannot leave the field's own text showing
    // through the label.
    field->TextComponent().SetAlpha(0);
    codeText->SetColor(theme.code.text.text);
    Recolor({});
}

RectTransform& CodeView::Viewport() const {
    return scroll->Viewport();
}

// However many keys a frame brings, the text is coloured once.
void CodeView::BeforeDrawing() {
    if (std::exchange(colorsStale, false)) {
        Recolor(search);
        UpdateCodeInputSize();
    }
    FitToView();
}

// Also while the layout settles, which follows the frame's drawing notice: a new page's first frame shows
// no stale scrollbar.
void CodeView::OnRectResized() {
    ThemedWidget::OnRectResized();
    FitToView();
    scroll->AnnounceScroll();
}

void CodeView::FitToView() {
    if (std::exchange(fittedViewSize, Viewport().Size()) == Viewport().Size())
        return;
    // Must be asked before the resize, which can move the field itself. Any scrolling since the
    // position was shown makes the offsets differ, and then the view stays where it was scrolled
    // to.
    const bool undisturbed = lastShown && lastShown->offset == field->GetRect().AnchoredPosition();
    UpdateCodeInputSize();
    if (field->IsFocused())
        FollowCaret();
    else if (undisturbed)
        ScrollToStringPosition(lastShown->position, lastShown->snapLeft);
}

// Most of the time nothing is searched for or composed, and only the lines that changed are coloured again.
void CodeView::Recolor(const SearchMarks& marks) {
    const TextSpan composing = field->IMECompositionRange();
    if (composing.IsEmpty() && marks.word.empty()) {
        codeText->SetText(colored.Update(field->Text(), palette));
        return;
    }
    if (composing.IsEmpty())
        SyntaxColor2Into(markedMarkup, field->Text(), palette, marks);
    else
        SyntaxColor2Into(markedMarkup, field->TextWithComposition(), palette, marks, composing);
    codeText->SetText(markedMarkup);
}

void CodeView::UpdateSearch(std::u16string_view word, int selectedIndex) {
    search = {std::u16string(word), selectedIndex};
    colorsStale = true;
}

Vec2 CodeView::TextSize() const {
    return field->TextComponent().Layout().RenderedSize() + padding.Total();
}

std::optional<Rect> CodeView::CharacterScreenRect(int stringIndex) const {
    return field->CharacterScreenRect(stringIndex);
}

std::optional<int> CodeView::StringIndexAt(Vec2 screenPoint) const {
    return field->SourceIndexAt(screenPoint);
}

void CodeView::SetFit(Fit value) {
    fit = value;
    sideScrollKept.reset();
    scroll->horizontal = fit != Fit::Window;
    scroll->vertical = fit != Fit::Page;
    scroll->StopMovement();
    UpdateCodeInputSize();
    // Sideways the text starts from 0 again; vertically it keeps its place unless the new fit
    // offers less: an offset of 700 becomes 500 if only 500 overflow.
    field->GetRect().SetAnchoredPosition({0, std::min(ScrollOffset(), Overflow().y)});
}

void CodeView::SetFontSize(float size) {
    // Both layers need the same size, or the visible glyphs would part from the field's caret and
    // positions.
    codeText->SetFontSize(size);
    field->SetPointSize(size);
    UpdateCodeInputSize();
}

void CodeView::UpdateCodeInputSize() {
    const Vec2 text = TextSize();
    const Vec2 view = Viewport().Size();
    // For a view 400 high and a text of 1000, Window and Page give 1000. Fullscreen gives 1200, so
    // at the full scroll of 800 the text ends at 200, the middle of the view.
    const float height =
        fit == Fit::Page ? text.y : std::max(view.y, text.y + (fit == Fit::Fullscreen ? view.y / 2 : 0));
    RectTransform& content = field->GetRect();
    // Only a page's height affects the layout around it, and marking it just on a change avoids a
    // new layout at every call.
    if (fit == Fit::Page && content.Size().y != height)
        MarkLayoutDirty(scroll->GetRect());
    // A window is as wide as its text unless the screen's edge stops it: then the caret scrolls it sideways.
    content.SetSizeDelta({std::max(text.x - view.x, 0.0f), height});
    if (!scroll->IsDragging()) {
        // A kept offset of -300 is shown as -100 while only 100 overflow, and as -300 once there
        // is room. During a drag the position is left to the drag.
        const float side = sideScrollKept.value_or(content.AnchoredPosition().x);
        content.SetAnchoredPosition({std::max(side, -Overflow().x), ScrollOffset()});
    }
}

Vec2 CodeView::Overflow() const {
    return glm::max(field->GetRect().Size() - Viewport().Size(), 0.0f);
}

void CodeView::SettleAfterFontChange(float previousSize) {
    const float size = codeText->FontSize();
    const float textHeight = TextSize().y;
    float target = std::min(ScrollOffset(), Overflow().y);
    if (size > 0 && size < previousSize) {
        // Goes back by twice the height the text has lost. From size 20 to 16, with a text now 600
        // high, that is 2 * 0.25 * 600 = 300, so an offset of 400 gives 100. In a view of 500 the
        // other bound is 2 * (600 - 500) = 200; the larger one, 200, is the target if the overflow
        // allows it.
        const float shrunk = ScrollOffset() - 2 * (previousSize / size - 1) * textHeight;
        target = std::min(target, std::max({2 * (textHeight - Viewport().Size().y), shrunk, 0.0f}));
    }
    if (target < ScrollOffset())
        SetScrollOffset(target);
    FollowCaret();
}

float CodeView::ScrollOffset() const {
    return field->GetRect().AnchoredPosition().y;
}

void CodeView::SetScrollOffset(float offset) {
    scroll->StopMovement();
    field->GetRect().SetAnchoredPosition({field->GetRect().AnchoredPosition().x, offset});
}

float CodeView::SideScrollOffset() const {
    return field->GetRect().AnchoredPosition().x;
}

// The view may not have its size yet, as when a load gives the scroll back: it holds to the offset as its
// size settles, until the text is scrolled otherwise.
void CodeView::SetSideScrollOffset(float offset) {
    scroll->StopMovement();
    sideScrollKept = std::min(offset, 0.0f);
    UpdateCodeInputSize();
}

void CodeView::FollowCaret() {
    // Selecting everything should not make the view jump to the caret's end. HasSelection keeps an
    // empty text from counting as fully selected.
    const bool allSelected = field->HasSelection() && field->Selection().length == LengthOf(field->Text());
    if (field->IsFocused() && !scrubbing && !allSelected)
        ScrollToStringPosition(field->StringPosition(), false);
}

void CodeView::ScrollToStringPosition(int stringPosition, bool snapLeft) {
    scroll->StopMovement();
    // Otherwise the next UpdateCodeInputSize would pull the text back to the kept offset.
    sideScrollKept.reset();
    UpdateCodeInputSize();
    const CharacterInfo character = field->GetCharacterAtSourceIndex(stringPosition);
    const Rect text = field->TextComponent().GetRect().LocalRect();
    const Vec2 view = Viewport().Size();
    const float lineHeight = character.Cell().Height();
    // The distance from the content's top to the bottom of the character's line.
    const float depth = padding.top + text.max.y - character.descender;

    Vec2 offset(0, ScrollOffset());
    // In a view 300 wide, a character 400 from the left needs 400 + 60 - 300 = 160, so x is -160;
    // up to 240 it stays 0.
    if (!snapLeft)
        offset.x = -std::clamp(padding.left + character.origin - text.min.x + ROOM_RIGHT - view.x, 0.0f,
                               Overflow().x);
    const float highest = depth - std::max(ROOM_ABOVE, lineHeight + padding.top);
    const float lowest = depth + lineHeight + ROOM_BELOW - view.y;
    // Moves no further than needed. With a view of 500, lines of 25, a top padding of 10 and a
    // depth of 1000, the range is 595 to 965: 0 becomes 595, 700 stays, 1200 becomes 965. In a
    // view too low for both bounds, highest wins.
    offset.y = std::clamp(std::min(std::max(offset.y, lowest), highest), 0.0f, Overflow().y);
    field->GetRect().SetAnchoredPosition(offset);
    lastShown = Shown{stringPosition, snapLeft, offset};
}

Vec2 CodeView::ScrollBy(Vec2 delta) {
    scroll->StopMovement();
    sideScrollKept.reset();
    const Vec2 from = field->GetRect().AnchoredPosition();
    // Content that is already past an edge may come back, but go no further.
    const Vec2 low = glm::min(from, Vec2(-Overflow().x, 0));
    const Vec2 high = glm::max(from, Vec2(0, Overflow().y));
    // With 100 overflowing and the content at 130, a delta of 20 leads to 110, while -20 leaves it
    // at 130 and the answer is 0.
    const Vec2 to = glm::clamp(from - delta, low, high);
    field->GetRect().SetAnchoredPosition(to);
    return from - to;
}

} // namespace qeld
