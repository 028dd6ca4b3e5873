#pragma once

#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/events/handlers.h"

namespace qeld {

class Window;

// The grip in a window's bottom right corner, and the only way to resize by touch. While the workspace is
// zoomed out its area grows, so that it stays as large on the screen; the icon keeps its place. Resizing
// leaves the code being edited in the window: typing goes on.
class WindowResizeHandle : public engine::Widget,
                           public engine::IHoverHandler,
                           public engine::IPressHandler,
                           public engine::IDragHandler,
                           public engine::IRetainsInputFieldFocus {
public:
    WindowResizeHandle(Window& window, engine::Graphic& icon);

    bool PointerHovering() const { return pointerHovering; }
    engine::RectTransform& Icon() const { return icon->GetRect(); }
    // The icon on the screen, without its growth under the mouse.
    engine::Rect IconRestingWorldRect() const;

    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void OnPointerMove(engine::PointerEvent& event) override;
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void CompensateZoom();
    void ShowHover();

    engine::Ref<Window> window;
    engine::Ref<engine::Graphic> icon;
    engine::Vec2 baseSize{0};
    engine::Vec2 baseHandlePos{0};
    engine::Vec2 iconFixedPos{0};
    bool pointerHovering = false;
    bool mouseHovering = false;
    bool mouseResizing = false;
    float hoverBlend = 0;
};

} // namespace qeld
