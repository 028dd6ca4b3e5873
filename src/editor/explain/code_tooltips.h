#pragma once

#include "core/text_span.h"
#include "core/timer_manager.h"
#include "engine/canvas/widget.h"
#include "ui/widgets/tooltip_info.h"

namespace qeld {

class CodeInputField;
class Tooltip;
class Workspace;

// Lets the words of a program explain themselves: with their documentation, or during a run with their value.
// It lies on the label that the pointer meets: the coloured one of a code window, or a page's text.
//
// A mouse rests on a word. A finger selects one, and the option "Documentation on select" says whether that
// pins the tooltip at once or leaves it to ShowDocsForSelection. A page's words answer only a finger's
// selection: resting the mouse on prose is reading it.
class CodeTooltips : public engine::Widget, public ITooltipHandler {
public:
    enum class Hover { Words, Never };

    CodeTooltips(CodeInputField& field, Workspace& workspace, Hover hover = Hover::Words);

    // Whether the selection lies in a word that has a tooltip.
    bool OffersDocs() { return TryGetDocsWordRange().has_value(); }
    void ShowDocsForSelection();
    bool SelectionTooltipShows() const { return pin != Pin::None && OwnsTooltip(); }

    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override;
    void TooltipGone() override;
    TouchTriggerMode GetTouchTriggerMode() const override { return TouchTriggerMode::ExplicitOnly; }

protected:
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Pin { None, BySelection, ByPress };

    struct DocsOffer {
        TextSpan selection;
        std::optional<TextSpan> word;
    };

    // Null until the scene has one.
    Tooltip* SharedTooltip() const;
    bool OwnsTooltip() const;
    std::optional<TextSpan> WordUnderPointer() const;
    std::optional<TooltipInfo> Describe(std::optional<TextSpan> word) const;
    bool IsDocumentedWord(std::optional<TextSpan> word) const { return Describe(word).has_value(); }
    std::optional<TextSpan> TryGetDocsWordRange();
    void PinToTooltipAnchor(TooltipInfo& info) const;

    void UpdateCodeTooltips();
    void UpdateSelectionTooltip();
    void ShowSelectionTooltip(TextSpan word);
    void RepinSelectionTooltip() const;
    void Unpin();
    void ReplacePinnedTooltipOnHover();

    CodeInputField& field;
    Workspace& workspace;
    const Hover hover;
    std::function<void()> tooltipUpdateCallback;
    TimerManager::Handle hoverTimer;
    std::optional<TextSpan> hoverWord;
    std::optional<TextSpan> selectionWord;
    std::optional<DocsOffer> docsOffer;
    Pin pin = Pin::None;
    bool selectionByLongPress = false;
    bool hoverReplacesPin = false;
};

} // namespace qeld
