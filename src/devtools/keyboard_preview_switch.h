#pragma once

namespace qeld {

namespace engine {
class Object;
class Preferences;
} // namespace engine

// The developer's switch "showPreview" in Dev/keyboard.json: it shows the keyboard settings preview over the
// game screen, as the settings screen's keyboard page will.
namespace KeyboardPreviewSwitch {

bool IsOn();
// With "showSwitchers" also the panels that pick a feedback profile, a layout and a device mode by hand.
void AddTo(engine::Object& scene, engine::Preferences& preferences);

} // namespace KeyboardPreviewSwitch

} // namespace qeld
