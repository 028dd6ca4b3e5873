// One of the two handles at the ends of a touch selection, which a finger drags to move that end, in the look
// of the platform: on Android a drop below the line, left of the start and right of the end; on iOS a thin
// bar over the line with a round knob above the start or below the end. Sizes are millimetre-true, and the
// touch area is larger than what is drawn. It knows no text: its owner places it and passes its drags on to
// the field.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"

namespace qeld {

class SelectionHandle : public engine::Widget,
                        public engine::IPressHandler,
                        public engine::IDragHandler,
                        public engine::IRetainsInputFieldFocus,
                        public engine::IRayFilter {
public:
    enum class Look { Ios, Android };

    static constexpr float STEM_WIDTH_MM = 0.4f;
    static constexpr float KNOB_DIAMETER_MM = 2.6f;
    static constexpr float DROP_DIAMETER_MM = 3.6f;
    static constexpr float TOUCH_SIZE_MM = 9;
    // How far the iOS knob's centre lies beyond the line, in knob diameters.
    static constexpr float KNOB_REACH = 0.4f;

    // Ios on an iPhone, Android everywhere else.
    static Look PlatformLook();

    SelectionHandle(engine::Image& stem, engine::Image& knob, engine::Image& corner,
                    engine::RectTransform& touchArea);

    static SelectionHandle& AddTo(engine::Node layer, std::string name);

    // World points of the line's top and bottom at the selection's end. `card` is the world rectangle of a
    // card in front of the text, or empty: a handle that it would cover stays hidden, and one beside it
    // leaves presses inside the card to the card.
    void Show(Look look, bool isStart, engine::Vec2 lineTop, engine::Vec2 lineBottom, engine::Color color,
              engine::Rect card = {});
    void Hide();
    bool IsShown() const { return Owner().IsActive(); }
    bool IsStart() const { return isStart; }
    bool IsDragged() const { return dragged; }
    // The middle of the line at the handle.
    engine::Vec2 TextPoint() const { return textPoint; }
    // What is drawn, in world units.
    engine::Rect Bounds() const { return bounds; }

    // The event is null when the handle went away during the drag.
    engine::Event<SelectionHandle&, const engine::PointerEvent*> dragBegan;
    engine::Event<SelectionHandle&, const engine::PointerEvent*> dragMoved;
    engine::Event<SelectionHandle&, const engine::PointerEvent*> dragEnded;

    bool AcceptsRay(engine::Vec2 screenPoint) const override;
    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    engine::Image& stem;
    engine::Image& knob;
    engine::Image& corner;
    engine::RectTransform& touchArea;
    bool isStart = true;
    bool dragged = false;
    engine::Vec2 textPoint{0};
    engine::Rect bounds{};
    engine::Rect coveredBy{};
};

} // namespace qeld
