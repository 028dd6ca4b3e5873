/*
 * Puts a panel on top of the keyboard and undoes its changes to padding and corners when it
 * leaves. Stand compares the wanted place with the last one and lays out again only if they
 * differ. Both Leave and the first Stand after it forget that place, so a panel that comes back is
 * laid out afresh even if the keyboard has the same height.
 */
#include "workspace/hud/bar/keyboard_dock.h"

#include "ui/scale/ui_scale.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window_face.h"

#include <algorithm>
#include <cmath>

namespace qeld {

KeyboardDock::KeyboardDock(engine::RectTransform& panel, engine::Image* frame, engine::LayoutGroup* layout)
    : panel(panel),
      frame(frame),
      layout(layout),
      authoredPadding(layout ? layout->Padding() : engine::Edges{}) {}

void KeyboardDock::Stand(float keyboardTop) {
    if (!standing) {
        standing = true;
        place.reset();
        ShowSquareBottom(true);
    }
    // A finger must still hit its buttons when a fullscreen window's scale would make them smaller.
    const float scale = std::max(UIScale::FullscreenPixelsPerUnit(), WindowFace::TouchTargetPixelsPerUnit());
    const Place wanted{keyboardTop, scale, ScreenSize(), ScreenSafeArea()};
    if (place == wanted)
        return;
    place = wanted;
    const float width = wanted.screen.x;
    panel.PlaceOnScreen(engine::Rect::FromSize({0, keyboardTop}, {width, panel.Size().y * scale}), scale);
    if (!layout)
        return;
    engine::Edges padding = authoredPadding;
    // Padding is in the panel's units, hence the division. Rounding up keeps the content clear of
    // the inset: 100 pixels at a scale of 1.5 become 67 units, not 66.
    padding.left += std::ceil(wanted.safeArea.min.x / scale);
    padding.right += std::ceil((width - wanted.safeArea.max.x) / scale);
    layout->SetPadding(padding);
}

void KeyboardDock::Leave() {
    if (!standing)
        return;
    standing = false;
    place.reset();
    if (layout)
        layout->SetPadding(authoredPadding);
    ShowSquareBottom(false);
}

float KeyboardDock::TopScreenY() const {
    return standing && panel.Owner().IsActiveInHierarchy() ? panel.WorldRect().max.y : 0;
}

// Drawn in the frame's colour over its lower border, it hides the rounded corners while the panel sits flush
// on the keyboard.
void KeyboardDock::ShowSquareBottom(bool show) {
    if (!frame || (!squareBottom && !show))
        return;
    if (!squareBottom) {
        squareBottom =
            &engine::Node(*frame).Child("SquareBottom").IgnoreLayout().Bottom(0).AddFill(frame->GetColor());
        squareBottom->rayTarget = false;
        // First among the siblings, the strip is drawn behind the panel's content.
        squareBottom->Owner().SetAsFirstSibling();
    }
    if (show) {
        const engine::Sprite* sprite = frame->GetSprite();
        // Sprite pixels become canvas units: a border of 24 at 2 pixels per unit gives 12. The
        // lower bound prevents a division by zero.
        const float height = sprite ? sprite->border.bottom / std::max(frame->PixelsPerUnit(), 0.0001f) : 0;
        engine::Node(*squareBottom).Bottom(height);
        squareBottom->SetColor(frame->GetColor());
    }
    squareBottom->Owner().SetActive(show);
}

} // namespace qeld
