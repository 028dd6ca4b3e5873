// One of the two drops at the ends of a touch selection, which a finger drags to move that end. It draws
// below the line, left of the start and right of the end, in millimetre-true sizes, and keeps a touch area
// larger than itself. It knows no text: its owner places it and passes its drags on to the field.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"

namespace qeld {

class SelectionHandle : public engine::Widget,
                        public engine::IPressHandler,
                        public engine::IDragHandler,
                        public engine::IRetainsInputFieldFocus {
public:
    static constexpr float DROP_DIAMETER_MM = 3.6f;
    static constexpr float TOUCH_SIZE_MM = 9;

    SelectionHandle(engine::Image& knob, engine::Image& corner, engine::RectTransform& touchArea);

    static SelectionHandle& AddTo(engine::Node layer, std::string name);

    // World points of the line's top and bottom at the selection's end.
    void Show(bool isStart, engine::Vec2 lineTop, engine::Vec2 lineBottom, engine::Color color);
    void Hide();
    bool IsShown() const { return Owner().IsActive(); }
    bool IsStart() const { return isStart; }
    bool IsDragged() const { return dragged; }
    // The middle of the line at the handle.
    engine::Vec2 TextPoint() const { return textPoint; }
    // The drawn drop, in world units.
    engine::Rect Bounds() const { return bounds; }

    // The event is null when the handle went away during the drag.
    engine::Event<SelectionHandle&, const engine::PointerEvent*> dragBegan;
    engine::Event<SelectionHandle&, const engine::PointerEvent*> dragMoved;
    engine::Event<SelectionHandle&, const engine::PointerEvent*> dragEnded;

    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    engine::Image& knob;
    engine::Image& corner;
    engine::RectTransform& touchArea;
    bool isStart = true;
    bool dragged = false;
    engine::Vec2 textPoint{0};
    engine::Rect bounds{};
};

} // namespace qeld
