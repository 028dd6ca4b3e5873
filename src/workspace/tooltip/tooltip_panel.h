#pragma once

#include "engine/canvas/node.h"
#include "ui/widgets/tooltip_info.h"
#include "workspace/tooltip/tooltip_text.h"

namespace qeld {

namespace engine {
class Canvas;
class CanvasGroup;
class Label;
} // namespace engine

class HudCover;
class TooltipAccessor;
class TooltipActionButton;
struct TooltipPlacement;

// What the player sees of the tooltip: a card with a text, up to two buttons, and a line that says how to
// read more. It hides by a scale of zero, so that it stays laid out and can be measured before it shows.
class TooltipPanel {
public:
    // Builds the card on a root canvas of its own, placed clear of what `cover` says the HUD covers.
    // `shownInfo` may answer null.
    TooltipPanel(engine::Node canvasNode, const HudCover& cover,
                 std::function<const TooltipInfo*()> shownInfo, std::function<void()> openDocs,
                 const AddTooltipText& addText);

    engine::RectTransform& container;

    bool IsVisible() const { return visible; }
    void SetVisible(bool value);
    // The pixels that it covers once it is visible.
    engine::Vec2 ScreenSize() const;

    void SetText(std::u16string_view markdown);
    // Hides and empties it.
    void Clear();
    // A panel that a finger or a staying tooltip can reach has buttons and catches rays. Any other has the
    // notice instead, and never comes between a hovering pointer and its target.
    void RefreshButtons(const TooltipInfo& info, bool reachable);
    void SortInFrontOf(const engine::Object& target);

    // A short text gets a narrow card; a long one wraps.
    void FitWidthToText();
    void UpdatePosition(const TooltipInfo& info, const TooltipAccessor& target, bool staying);

private:
    void ShowButtons(const TooltipAction* action, bool docs);
    void UpdateDisplayScale(const engine::Rect& room);
    void ApplyScale();
    engine::Rect Place(const TooltipPlacement& placement, const TooltipInfo& info,
                       const TooltipAccessor& target, bool staying) const;

    engine::Canvas& canvas;
    const HudCover& cover;
    engine::CanvasGroup& containerGroup;
    const int sceneSortingOrder;
    const TooltipAction docsButtonAction;

    ITooltipText* text = nullptr;
    engine::Object* buttonGroup = nullptr;
    TooltipActionButton* actionButton = nullptr;
    TooltipActionButton* docsButton = nullptr;
    engine::Label* docsNotice = nullptr;

    float displayScale = 1;
    bool visible = false;
};

} // namespace qeld
