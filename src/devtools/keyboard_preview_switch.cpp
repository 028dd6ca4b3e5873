#include "devtools/keyboard_preview_switch.h"

#include "engine/base/files/json_view.h"
#include "keyboard/preview/keyboard_preview.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

// Above the game's own keyboard.
constexpr int PREVIEW_ORDER = style::MENU_ORDER - 5;

} // namespace

bool KeyboardPreviewSwitch::IsOn() {
    return engine::JsonView::LoadAsset("Dev/keyboard.json").Get("showPreview", false);
}

void KeyboardPreviewSwitch::AddTo(engine::Object& scene) {
    if (IsOn())
        KeyboardPreview::Create(scene, PREVIEW_ORDER).Show();
}

} // namespace qeld
