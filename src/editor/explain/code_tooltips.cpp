/*
 * Decides which word of a code field the workspace's shared tooltip describes, and whether that
 * tooltip follows the pointer or stays pinned. Each Update looks at the word under the pointer,
 * then at the selection, then at a hover that may replace a staying tooltip. These paths meet in
 * hoverWord, which GetTooltipInfo describes, and in pin, which stops the pointer from changing the
 * word while it is set.
 */
#include "editor/explain/code_tooltips.h"

#include "core/options/option_holder.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_pointer.h"
#include "editor/markup/code_markup.h"
#include "editor/window/code_words.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/tooltip/tooltip_utils.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// The pointer must rest on a word this long before its tooltip is asked for, which then waits once more.
constexpr double HOVER_REST_SECONDS = 0.4;
constexpr float HOVER_DELAY = 0.3f;

bool SelectingOpensTooltip() {
    return OptionHolder::GetString("Documentation on select", "menu button") == "tooltip";
}

} // namespace

CodeTooltips::CodeTooltips(CodeInputField& field, Workspace& workspace, Hover hover)
    : field(field), workspace(workspace), hover(hover) {}

void CodeTooltips::OnCreated() {
    Keep(field.Pointer().longPressSelecting.Subscribe([this] { selectionByLongPress = true; }));
    // After an edit the same selection range may cover other text, so the cached answer is
    // dropped.
    Keep(field.onValueChanged.Subscribe([this](const std::u16string&) { docsOffer.reset(); }));
}

void CodeTooltips::OnDisable() {
    hoverTimer.Stop();
    Unpin();
}

Tooltip* CodeTooltips::SharedTooltip() const {
    return workspace.overlays.tooltip;
}

bool CodeTooltips::OwnsTooltip() const {
    return SharedTooltip() && SharedTooltip()->CurrentTarget() == &Owner();
}

std::optional<TextSpan> CodeTooltips::WordUnderPointer() const {
    const std::optional<int> index = field.SourceIndexAt(GameInput::PointerPosition());
    return index ? WordRangeAt(field.Text(), *index) : std::nullopt;
}

std::optional<TooltipInfo> CodeTooltips::Describe(std::optional<TextSpan> word) const {
    if (!word)
        return std::nullopt;
    const std::u16string_view name = word->Of(field.Text());
    std::optional<TooltipInfo> docs = TooltipUtils::GetWordTooltip(workspace.sim, name);
    // A builtin, a direction or an entity prints as its own name during a run, which tells nothing that
    // its documentation does not.
    const std::optional<std::u16string> value = workspace.sim.EvaluateName(name);
    // A name that holds 3 shows 3, even if it is documented too; the documentation wins only when
    // the value is the name itself.
    if (value && !(docs && *value == name))
        return TooltipInfo{.text = CodeSpan(*value)};
    return docs;
}

std::optional<TooltipInfo> CodeTooltips::GetTooltipInfo(std::function<void()> updateTooltip) {
    tooltipUpdateCallback = std::move(updateTooltip);
    std::optional<TooltipInfo> info = Describe(hoverWord);
    if (!info)
        return std::nullopt;
    // A tooltip that already stays, though nothing here has pinned it, is taken as pinned by a
    // press. The timer stops so that no pending hover updates it.
    if (pin == Pin::None && SharedTooltip()->Stays()) {
        pin = Pin::ByPress;
        hoverTimer.Stop();
    }
    // A hovered word thus waits about 0.7 seconds in all, 0.4 of rest and 0.3 here, while a pinned
    // or replacing tooltip has no delay.
    info->delay = pin != Pin::None || hoverReplacesPin ? 0 : HOVER_DELAY;
    info->documentation = true;
    PinToTooltipAnchor(*info);
    return info;
}

void CodeTooltips::TooltipGone() {
    // Without the callback, hovering is not tracked until GetTooltipInfo is called again.
    // selectionWord is kept, so the same selection does not reopen a tooltip that has gone.
    tooltipUpdateCallback = nullptr;
    hoverTimer.Stop();
    pin = Pin::None;
}

// Under the word, or above it where the keyboard would cover it.
void CodeTooltips::PinToTooltipAnchor(TooltipInfo& info) const {
    const std::optional<engine::Rect> cell =
        hoverWord ? field.CharacterScreenRect(hoverWord->start) : std::nullopt;
    if (!cell)
        return;
    const auto keyboard = static_cast<float>(Window::CurrentKeyboardPx());
    // Screen y grows upwards. With the word's bottom at 500, a tooltip 300 high would reach down
    // to 200, so a keyboard of 250 sends it above the word.
    const bool above =
        pin != Pin::None && keyboard > 0 && cell->min.y - SharedTooltip()->ScreenHeight() < keyboard;
    info.fixedPosition = engine::Vec2(cell->min.x, above ? cell->max.y : cell->min.y);
    info.anchor = above ? TooltipInfo::Anchor::TopRight : TooltipInfo::Anchor::BottomRight;
    info.pinnedToPoint = true;
}

void CodeTooltips::Update() {
    if (!SharedTooltip())
        return;
    UpdateCodeTooltips();
    UpdateSelectionTooltip();
    ReplacePinnedTooltipOnHover();
}

void CodeTooltips::UpdateCodeTooltips() {
    if (!tooltipUpdateCallback || pin != Pin::None || hover == Hover::Never)
        return;
    const std::optional<TextSpan> word = WordUnderPointer();
    // While the pointer stays within one word the running timer is left alone, so small movements
    // do not restart the wait.
    if (std::exchange(hoverWord, word) == word)
        return;
    SharedTooltip()->ReleasePressCancel(Owner());
    hoverTimer.Stop();
    // A copy, because the tooltip hands in a new callback while it runs this one.
    const std::function<void()> update = tooltipUpdateCallback;
    // A new word waits for the pointer to rest; leaving all words updates at once, and
    // GetTooltipInfo then returns nothing.
    if (word)
        hoverTimer = TimerManager::StartTimer(update, HOVER_REST_SECONDS);
    else
        update();
}

std::optional<TextSpan> CodeTooltips::TryGetDocsWordRange() {
    if (!field.HasVisibleSelection())
        return std::nullopt;
    // An answer of no documented word is cached too, so the lookup is repeated only after the
    // selection or the text changes.
    if (!docsOffer || docsOffer->selection != field.Selection()) {
        const std::optional<TextSpan> word = DocsWordRange(field.Text(), field.Selection());
        docsOffer = DocsOffer{field.Selection(), IsDocumentedWord(word) ? word : std::nullopt};
    }
    return docsOffer->word;
}

void CodeTooltips::UpdateSelectionTooltip() {
    const TouchController* touch = TouchController::Inst();
    if ((touch && touch->ActiveTouchCount() > 0) || field.Pointer().PointerSelectionInProgress())
        return;
    // Read only once the touch or drag is over, because the return above leaves the flag set until
    // the selection is finished.
    const bool byLongPress = std::exchange(selectionByLongPress, false);
    if (!CustomStandaloneInputModule::UsesTouch())
        return RepinSelectionTooltip();

    std::optional<TextSpan> word;
    if (field.HasVisibleSelection())
        word = SelectingOpensTooltip() ? SelectedWordRange(field.Text(), field.Selection())
                                       : TryGetDocsWordRange();
    // A tooltip pinned by a press does not depend on a selection, so losing the selection must not
    // close it.
    const bool outlivesSelection =
        pin == Pin::ByPress || (pin != Pin::None && SharedTooltip()->HoldsSelection());
    // The new word is recorded even when a long press or the option keeps its tooltip from
    // opening, so it does not open on a later frame either.
    if (!word && !outlivesSelection)
        Unpin();
    else if (word && std::exchange(selectionWord, word) != word && !byLongPress && SelectingOpensTooltip())
        ShowSelectionTooltip(*word);
    else
        RepinSelectionTooltip();
}

void CodeTooltips::ShowDocsForSelection() {
    selectionWord = TryGetDocsWordRange();
    if (selectionWord && SharedTooltip())
        ShowSelectionTooltip(*selectionWord);
}

void CodeTooltips::ShowSelectionTooltip(TextSpan word) {
    // The word and the pin are set before the tooltip is shown, because GetTooltipInfo takes the
    // text, delay and position from them.
    hoverWord = word;
    pin = Pin::BySelection;
    hoverTimer.Stop();
    SharedTooltip()->ShowTapTooltip(Owner());
    if (!SharedTooltip()->Info())
        SharedTooltip()->DismissTooltip();
}

void CodeTooltips::RepinSelectionTooltip() const {
    // Changes the shown info in place, so the tooltip keeps to its word as the code scrolls or the
    // keyboard moves.
    if (SelectionTooltipShows() && SharedTooltip()->Info())
        PinToTooltipAnchor(*SharedTooltip()->Info());
}

void CodeTooltips::Unpin() {
    if (SelectionTooltipShows())
        SharedTooltip()->DismissTooltip();
    pin = Pin::None;
    selectionWord.reset();
}

void CodeTooltips::ReplacePinnedTooltipOnHover() {
    Tooltip& tooltip = *SharedTooltip();
    if (hover == Hover::Never || !tooltip.DocumentationStays() || CustomStandaloneInputModule::UsesTouch() ||
        GameInput::GetMouseButton(0) || tooltip.HoveredObject() != &Owner())
        return;
    const std::optional<TextSpan> word = WordUnderPointer();
    // A word without documentation leaves the staying tooltip as it is, and so does the word that
    // it already describes.
    if ((OwnsTooltip() && word == hoverWord) || !IsDocumentedWord(word))
        return;
    pin = Pin::None;
    hoverWord = word;
    // The pin has just been cleared, so this flag is what makes GetTooltipInfo drop the hover
    // delay during the call below.
    hoverReplacesPin = true;
    tooltip.ReplaceStayingWithHover(Owner());
    hoverReplacesPin = false;
}

} // namespace qeld
