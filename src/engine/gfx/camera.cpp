/*
 * Enabled cameras stand in the list of Graphics in the order of enabling, which decides who fills
 * the screen.
 */
#include "engine/gfx/camera.h"

#include "engine/gfx/graphics.h"
#include "engine/scene/transform.h"

namespace qeld::engine {

View Camera::CurrentView() const {
    View view{.position = GetTransform().Position(), .rotation = GetTransform().Rotation(), .lens = lens};
    // With neither a target nor a Graphics, pixelSize keeps the default of View.
    if (target)
        view.pixelSize = target->Size();
    else if (const Graphics* graphics = Graphics::Inst())
        view.pixelSize = graphics->ScreenSize();
    return view;
}

void Camera::OnEnable() {
    if (Graphics* graphics = Graphics::Inst())
        graphics->cameras.push_back(this);
}

void Camera::OnDisable() {
    if (Graphics* graphics = Graphics::Inst())
        std::erase(graphics->cameras, this);
}

} // namespace qeld::engine
