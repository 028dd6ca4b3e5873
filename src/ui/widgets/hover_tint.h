#pragma once

#include "engine/base/event.h"
#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/events/handlers.h"

#include <optional>
#include <vector>

namespace qeld {

// While a mouse or pen is over its object, shades the fills; when none of them shows, it colours the
// wash, a graphic that is clear at rest. A colour that someone else sets meanwhile is kept.
class HoverTint : public engine::Widget, public engine::IHoverHandler {
public:
    explicit HoverTint(engine::Graphic* wash = nullptr) : wash{wash} {}

    engine::Event<bool> hoverChanged;

    void AddFill(engine::Graphic& graphic);

    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Tint {
        engine::Ref<engine::Graphic> graphic;
        engine::Color rest;
        std::optional<engine::Color> hover;

        void Remove();
        void Apply(const engine::Color& color);
    };

    void Repaint();

    std::vector<Tint> fills;
    Tint wash;
    bool pointerInside = false;
    bool hovered = false;
};

} // namespace qeld
