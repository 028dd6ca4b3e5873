/*
 * Shows marked-up text in a read-only field and handles its links. `marked` holds the text with
 * its search marks, and hovering paints a copy of it, so the hover colour never gets into the
 * stored markup. A press remembers the link under it, and the click follows that link unless a
 * drag, a long press or disabling has cleared it in between.
 */
#include "docs/elements/text_block.h"

#include "docs/markdown/inline_markup.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_pointer.h"
#include "editor/markup/code_markup.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "platform/display_metrics.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

// A line of text is lower than a fingertip, so a finger also finds a link up to half of a touch target
// above or below the middle of its line. In units of the label.
float FingerReach(const engine::Label& label) {
    // A label scaled to nothing has no reach, which also avoids dividing by zero below.
    const float pixelsPerUnit = label.GetRect().WorldScale().y;
    if (pixelsPerUnit <= 0)
        return 0;
    const float halfTarget = style::TOUCH_TARGET_MM / 2 / DisplayMetrics::MM_PER_INCH * DisplayMetrics::Dpi();
    // Millimetres became pixels by way of inches; this makes them label units. 60 pixels at a
    // scale of 2 are 30 units.
    return halfTarget / pixelsPerUnit;
}

} // namespace

TextBlock& TextBlock::AddTo(engine::Node node, float fontSize, bool selectable) {
    CodeInputField& field = AddSelectableText(node, {.size = fontSize});
    if (const ThemePtr theme = ThemeManager::Theme())
        field.SetTextColors(theme->docs.text);
    // With no graphic as a ray target, the pointer passes through the text.
    if (!selectable) {
        for (engine::Graphic* graphic : node.GetObject().GetAllInChildren<engine::Graphic>())
            graphic->rayTarget = false;
    }
    return node.Add<TextBlock>(field);
}

TextBlock::TextBlock(CodeInputField& field) : field(&field) {}

void TextBlock::OnCreated() {
    // A long press that starts selecting text drops the link, so lifting the finger does not
    // follow it.
    Keep(field->Pointer().longPressSelecting.Subscribe([this] { pressedLink.reset(); }));
}

// The hover colour and the pending press are dropped here, so neither is still there when the
// block is enabled again.
void TextBlock::OnDisable() {
    Hover(std::nullopt);
    pressedLink.reset();
}

void TextBlock::SetMarkup(std::u16string_view value) {
    Show(std::u16string(value));
}

void TextBlock::Mark(std::u16string_view searchTerm, int occurrenceIndex, int& count) {
    // Old marks come off first, or each new search would add its marks to the last one's. An empty
    // term just removes them and leaves `count` alone.
    std::u16string markup = RemoveMarks(marked);
    Show(searchTerm.empty() ? std::move(markup) : MarkSearch(markup, searchTerm, occurrenceIndex, count));
}

void TextBlock::Show(std::u16string text) {
    marked = std::move(text);
    // The index belonged to the old text. Clearing it lets the next pointer move paint the link
    // again.
    hoveredIndex.reset();
    field->SetText(marked);
}

std::optional<engine::TextLink> TextBlock::LinkUnder(const engine::PointerEvent& event) const {
    engine::Label& label = field->TextComponent();
    const engine::Vec2 point = label.GetRect().ToLocal(event.position);
    if (std::optional<engine::TextLink> link = label.Layout().LinkAt(point))
        return link;
    // A mouse must hit the link exactly; only touches search around the point.
    if (event.kind != engine::PointerKind::Touch)
        return std::nullopt;
    // Steps of half a line meet every line within reach, the nearer ones first.
    const float halfLine = std::max(label.Layout().Format().size / 2, 1.0f);
    // With a text size of 20 and a finger reach of 40, the step is 10 and `reach` is 30, so 10, 20
    // and 30 are tried to both sides. The minimum step of 1 above keeps the loop finite.
    const float reach = FingerReach(label) - halfLine;
    for (float distance = halfLine; distance <= reach + halfLine / 2; distance += halfLine) {
        for (const float shift : {distance, -distance}) {
            if (std::optional<engine::TextLink> link = label.Layout().LinkAt(point + engine::Vec2(0, shift)))
                return link;
        }
    }
    return std::nullopt;
}

void TextBlock::Hover(const std::optional<engine::TextLink>& link) {
    const std::optional<int> index = link ? std::optional(link->idIndex) : std::nullopt;
    const ThemePtr theme = ThemeManager::Theme();
    // Pointer moves call this constantly, so an unchanged link returns before the text is rebuilt.
    // The new index is stored even when there is no theme to paint with.
    if (std::exchange(hoveredIndex, index) == index || !theme)
        return;
    std::u16string painted = marked;
    if (index)
        ChangeColorBeforeIndex(painted, *index,
                               engine::ToUtf16(ColorTheme::ToColorString(theme->docs.linkHover)));
    // Without a link under the pointer, this puts the unpainted text back.
    field->SetText(painted);
}

void TextBlock::OnPointerDown(engine::PointerEvent& event) {
    // A press by another button, or beside the links, also forgets an earlier press.
    const std::optional<engine::TextLink> link = event.IsPrimary() ? LinkUnder(event) : std::nullopt;
    pressedLink = link ? std::optional(link->id) : std::nullopt;
}

void TextBlock::OnPointerClick(engine::PointerEvent&) {
    // Taking the link out as it is read means that one press raises the event at most once.
    if (const std::optional<std::u16string> link = std::exchange(pressedLink, std::nullopt))
        linkClicked.Raise(engine::ToUtf8(*link));
}

} // namespace qeld
