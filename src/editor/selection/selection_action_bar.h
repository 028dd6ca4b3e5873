// The small bar of actions beside a touch selection: cut, copy, paste, search, select, select all and docs.
//
// It shows the offered actions in one row, split into pages behind "more" and "back" arrows when the row
// does not fit, at least 7 mm tall, next to the selection without covering it, with a tip that points at it.
// A press may slide from button to button: the one under the finger when it lifts fires, so a press that
// starts on Copy and ends on Cut cuts.
#pragma once

#include "editor/selection/selection_bar_placement.h"
#include "editor/selection/selection_menu_action.h"
#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"

#include <optional>
#include <vector>

namespace qeld {

class ActionBarButton;

class SelectionActionBar : public engine::Widget,
                           public engine::IPressHandler,
                           public engine::IDragHandler,
                           public engine::IRetainsInputFieldFocus {
public:
    static constexpr float HEIGHT = 40;
    static constexpr float GAP = 4;
    static constexpr float MIN_HEIGHT_MM = 7;
    static constexpr float MARGIN = 6;

    SelectionActionBar(engine::Image& body, engine::Image& tip);

    // Builds a closed bar under the layer.
    static SelectionActionBar& AddTo(engine::Node layer);

    // Shows or refreshes the bar for these actions; None closes it. World rectangles, in screen pixels.
    void Open(SelectionMenuAction actions, const engine::Rect& selection, const engine::Rect& window,
              const engine::Rect& space);
    void Close();
    bool IsOpen() const;
    void TurnPage(int step);
    // Raised with the chosen action after the bar closed.
    engine::Event<SelectionMenuAction> actionPressed;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    // The frame's step, which the engine calls; public so that its cost can be measured.
    void Update() override;

protected:
    void OnDisable() override;

private:
    struct Button {
        // None for the arrows.
        std::optional<SelectionMenuAction> action;
        int pageStep = 0;
        engine::RectTransform* rect = nullptr;
        ActionBarButton* control = nullptr;
        float width = 0;
    };

    void Build();
    Button MakeButton(std::string name, std::optional<SelectionMenuAction> action, std::string_view labelKey,
                      std::optional<int> pageStep);
    void Layout(float availableWidth);
    void ApplyScale();
    Button* ButtonAt(engine::Vec2 screenPoint);
    void ShowPressed(Button* button);
    void Release(engine::Vec2 screenPoint);

    engine::Image& body;
    engine::Image& tip;
    std::vector<Button> buttons;
    std::vector<engine::RectTransform*> dividers;
    std::vector<int> offered;
    std::vector<int> pageStarts;
    SelectionMenuAction actions = SelectionMenuAction::None;
    SelectionMenuAction laidOutActions = SelectionMenuAction::None;
    int page = 0;
    int laidOutPage = -1;
    float laidOutWidth = -1;
    float unit = 1;
    std::optional<int> pressId;
    Button* shownPressed = nullptr;
};

} // namespace qeld
