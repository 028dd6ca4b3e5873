#include "workspace/hud/bar/keyboard_dock.h"

#include "ui/scale/ui_scale.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window_face.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

engine::Image& AddSquareBottom(engine::Image& frame) {
    const float corner = frame.GetSprite()->border.bottom / frame.PixelsPerUnit();
    engine::Image& image =
        engine::Node(frame).Child("SquareBottom").Bottom(corner).Active(false).AddFill(frame.GetColor());
    image.rayTarget = false;
    return image;
}

} // namespace

KeyboardDock::KeyboardDock(engine::RectTransform& panel, engine::Image& frame, engine::LayoutGroup& layout)
    : panel(panel),
      frame(frame),
      layout(layout),
      authoredPadding(layout.Padding()),
      squareBottom(AddSquareBottom(frame)) {}

void KeyboardDock::Stand(float keyboardTop) {
    squareBottom.SetColor(frame.GetColor());
    squareBottom.Owner().SetActive(true);

    // A finger must still hit its buttons when a fullscreen window's scale would make them smaller.
    const float scale = std::max(UIScale::FullscreenPixelsPerUnit(), WindowFace::TouchTargetPixelsPerUnit());
    const float width = ScreenSize().x;
    panel.PlaceOnScreen(engine::Rect::FromSize({0, keyboardTop}, {width, panel.Size().y * scale}), scale);

    engine::Edges padding = authoredPadding;
    padding.left += std::ceil(ScreenSafeArea().min.x / scale);
    padding.right += std::ceil((width - ScreenSafeArea().max.x) / scale);
    layout.SetPadding(padding);
}

void KeyboardDock::Leave() {
    squareBottom.Owner().SetActive(false);
    layout.SetPadding(authoredPadding);
}

} // namespace qeld
