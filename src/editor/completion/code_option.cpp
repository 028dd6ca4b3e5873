/*
 * Shows one match as a row and passes pointer events on it back to the completer. Show stores the
 * number of the match the row now stands for, and the click, hover and tooltip handlers send that
 * number back, so a row that is handed another word answers for the new match.
 */
#include "editor/completion/code_option.h"

#include "editor/completion/code_completer.h"
#include "editor/window/code_view.h"
#include "ui/widgets/templates.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float CORNER = 6;
constexpr float TEXT_INSET = 10;
constexpr float SMALLEST_FONT = 12;
constexpr float TOOLTIP_DELAY = 0.2f;

} // namespace

void CodeOption::OnCreated() {
    const engine::Node row = engine::Node(*this).Top(HEIGHT).CatchRays();
    highlightImage = &AddPanel(
        row.Child("Highlight").Stretch(),
        [](const ColorTheme& theme) { return theme.code.completeSelectedBackground; }, CORNER);
    text = &row.Child("Text")
                .Stretch(Edges::Symmetric(TEXT_INSET, 0))
                .Add<Label>(u"", TextFormat{.font = Font::Code, .richText = false}, TextAlignment::Left);
    text->SetWrap(false);
    text->SetAutoSize(Label::SizeRange{SMALLEST_FONT, DEFAULT_CODE_FONT});
}

void CodeOption::Show(int matchIndex, std::u16string_view word, bool isSelected) {
    index = matchIndex;
    selected = isSelected;
    // The offset comes from the match number, so match 3 sits 108 units from the edge whichever
    // row object shows it.
    GetRect().SetInsetAndSize(Y, static_cast<float>(index) * HEIGHT, HEIGHT);
    text->SetText(word);
    highlightImage->Owner().SetActive(selected);
    // ApplyTheme picks the text colour from `selected`, so the flag must be stored before this.
    Repaint();
}

void CodeOption::ApplyTheme(const ColorTheme& theme) {
    text->SetColor(selected ? theme.code.completeSelectedText : theme.code.completeText);
}

void CodeOption::OnPointerClick(PointerEvent&) {
    // Commit takes no index, so the clicked row has to become the selection first.
    completer.SelectOption(index);
    completer.Commit();
}

void CodeOption::OnPointerEnter(PointerEvent&) {
    Tooltip* tooltip = completer.workspace.overlays.tooltip;
    // A documentation tooltip that stays is replaced only if this match has one of its own to
    // show.
    if (tooltip && tooltip->DocumentationStays() && completer.GetCompletionTooltip(index))
        tooltip->ReplaceStayingWithHover(Owner());
}

std::optional<TooltipInfo> CodeOption::GetTooltipInfo(std::function<void()>) {
    std::optional<TooltipInfo> info = completer.GetCompletionTooltip(index);
    if (info) {
        info->documentation = true;
        info->delay = TOOLTIP_DELAY;
        info->fixedPosition = GetRect().WorldRect().max;
        info->anchor = TooltipInfo::Anchor::BottomRight;
    }
    return info;
}

} // namespace qeld
