#pragma once

namespace qeld {

namespace engine {
class Object;
}

// The developer's switch "showPreview" in Dev/keyboard.json: it shows the keyboard settings preview over the
// game screen, as the settings screen's keyboard page will.
namespace KeyboardPreviewSwitch {

bool IsOn();
void AddTo(engine::Object& scene);

} // namespace KeyboardPreviewSwitch

} // namespace qeld
