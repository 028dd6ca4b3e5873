#pragma once

namespace qeld::engine {
class Object;
class Preferences;
} // namespace qeld::engine

namespace qeld {

// Before the first scene, since everything reads them: the platform, the options, the language and the
// input services, which last for the whole run. The platform keeps its stats in the preferences.
void StartInterfaceServices(engine::Object& persistent, engine::Preferences& preferences);

// Before a scene's first widget: its themes and its warning popup.
void AddSceneInterface(engine::Object& root);

} // namespace qeld
