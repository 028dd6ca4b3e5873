/*
 * Builds the object tree of a window and wires its header buttons. The frame object carries the
 * Window and is measured in workspace units; its child, the face, holds backdrop, header and body
 * and is scaled up as a whole by WindowFace. The grip and the docking point hang from the frame
 * itself, so their measures are multiplied by the content scale here. The builder also fills in
 * the Window's own fields, such as its sizes and the objects to hide when minimised, and hands
 * back what a caller needs to add content.
 */
#include "workspace/window/window_frame.h"

#include "engine/canvas/canvas_group.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"
#include "workspace/window/window_face.h"
#include "workspace/window/window_resize_handle.h"

namespace qeld {

using engine::Anchor;
using engine::Edges;
using engine::Vec2;

namespace {

constexpr float HEADER_PADDING = (WINDOW_HEADER_HEIGHT - style::WINDOW_BUTTON.height) / 2;
// Between a window and the one docked below it.
constexpr float DOCK_GAP = 6;
constexpr Vec2 GRIP_AREA{44, 44};
// The grip's area reaches a little beyond the corner, where a finger tends to land.
constexpr float GRIP_OVERHANG = 10;
constexpr float GRIP_ICON_SIZE = 22;
constexpr float GRIP_ICON_INSET = 6;

engine::Image& AddBackdrop(engine::Node frame) {
    return AddCard(frame, [](const ColorTheme& theme) { return theme.ui.windowFrame; }, style::CORNER);
}

// The grip hangs from the frame itself, whose units it resizes in, so it is scaled by hand.
void AddResizeHandle(engine::Node frame, Window& window) {
    // Read from the window, so BuildWindowFrame has to set `contentScale` before it calls this.
    const float scale = window.contentScale;
    const float overhang = GRIP_OVERHANG * scale;
    const engine::Node handle = frame.Child("ResizeHandle")
                                    .At(Anchor::LowerRight, {overhang, -overhang}, GRIP_AREA * scale)
                                    .CatchRays();
    // At scale 1 the icon's centre is 10 + 6 + 11 = 27 from the handle's corner. The handle
    // reaches 10 beyond the frame, so the centre lies 17 inside the frame's corner and the icon's
    // edge 6 inside.
    const float fromCorner = (GRIP_OVERHANG + GRIP_ICON_INSET + GRIP_ICON_SIZE / 2) * scale;
    const engine::Node icon =
        handle.Child("Icon")
            .At(Anchor::LowerRight, {-fromCorner, fromCorner}, Vec2(GRIP_ICON_SIZE * scale))
            .Pivot(Vec2(0.5f));
    // Size and position are set before the component is added, because its OnCreated takes them as
    // the base for growing with the zoom.
    handle.Add<WindowResizeHandle>(window, AddIcon(icon, Icon::ResizeGrip));
    window.disableOnMinimize.emplace_back(&icon.GetObject());
}

} // namespace

ColoredButton& AddHeaderButton(engine::Node row, std::string name, Icon icon, std::string_view tooltipKey,
                               std::function<void()> action) {
    // The subscription is detached, so whatever `action` captures must stay valid for as long as
    // the button can be clicked.
    ColoredButton& button = AddIconButton(row.Child(std::move(name)), icon, tooltipKey);
    button.OnClick().Subscribe(std::move(action)).Detach();
    return button;
}

WindowFrame BuildWindowFrame(engine::Node container, const WindowFrameStyle& style,
                             std::function<void(Window&)> onClose) {
    const float scale = WindowFace::FloatingScale();
    const Vec2 minSize = style.minSize * scale;
    const engine::Node frame =
        container.Child("Window").Pivot({0, 1}).Size(minSize).With<engine::CanvasGroup>();
    Window& window = frame.Add<Window>();
    // Set before WindowFace is added, since its Apply divides the frame's size by this scale.
    window.contentScale = scale;
    window.minSize = minSize;
    window.minimizedSize = {minSize.x, WINDOW_HEADER_HEIGHT * scale};
    // It gets no size here: WindowFace gives it the frame's size divided by the scale. At scale
    // 1.5 a frame 300 wide has a face of 200 units, drawn 300 wide.
    const engine::Node face = frame.Child("Face").Pivot({0, 1}).Anchors({0, 1}, {0, 1});
    frame.Add<WindowFace>(window, face.GetRect());
    engine::Image& backdrop = AddBackdrop(face);

    const engine::Node header = face.Child("Header")
                                    .Top(WINDOW_HEADER_HEIGHT)
                                    .Row({.spacing = HEADER_PADDING,
                                          .padding = Edges::All(HEADER_PADDING),
                                          .alignment = Anchor::MiddleLeft});
    // With no minimum or preferred width it takes only what is left over, so a long title can't
    // push the buttons out of the header.
    const engine::Node titleBar =
        header.Child("TitleBar").Min(engine::X, 0).Preferred(engine::X, 0).Flexible(engine::X);
    titleBar.Flexible(engine::Y).Row({.spacing = HEADER_PADDING, .alignment = Anchor::MiddleLeft});
    window.titleBar = &titleBar.GetRect();

    ColoredButton& minimize = AddHeaderButton(header, "Minimize", Icon::Minimize, "button_tooltip_minimize",
                                              [&window] { window.ToggleMinimize(); });
    window.minimizeButton = &minimize.Owner();
    // Folded, the button points down: a tap opens the window again.
    window.OnMinimizeChanged
        .Subscribe([icon = minimize.icon](bool minimized) {
            if (icon)
                icon->SetSprite(SpriteOf(minimized ? Icon::Down : Icon::Minimize));
        })
        .Detach();
    // The window keeps the button so that WindowFullscreen::ShowState can change its icon and
    // tooltip. The action is copied, as `style` need not outlive this call.
    window.fullscreen.button =
        &AddHeaderButton(header, "Fullscreen", Icon::Fullscreen, "button_tooltip_fullscreen",
                         [&window, action = style.onFullscreenButton] {
                             window.NotePlacedByPlayer();
                             action(window);
                         });
    ColoredButton& close =
        AddHeaderButton(header, "Close", Icon::Close, "button_tooltip_close",
                        [&window, onClose] { onClose ? onClose(window) : window.Close(); });

    const engine::Node body =
        face.Child("Body").Stretch({WINDOW_RIM, WINDOW_RIM, WINDOW_RIM, WINDOW_HEADER_HEIGHT});
    window.disableOnMinimize.emplace_back(&body.GetObject());
    window.dockPosition =
        &frame.Child("DockPosition").At(Anchor::LowerLeft, {0, -DOCK_GAP * scale}, Vec2(0)).GetRect();
    // Added after the face, so that the grip is drawn over the corner of the body.
    AddResizeHandle(frame, window);
    return {window, titleBar, body, backdrop, close};
}

} // namespace qeld
