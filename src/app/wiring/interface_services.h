#pragma once

namespace qeld::engine {
class Object;
class Preferences;
} // namespace qeld::engine

namespace qeld {

struct RunState;

// Before the first scene, since everything reads them: the platform, the options, the language and the
// input services, which last for the whole run. The platform keeps its stats in the preferences; the run's
// options and texts are those of `run`, which must outlive the persistent objects.
void StartInterfaceServices(engine::Object& persistent, engine::Preferences& preferences, RunState& run);

// Before a scene's first widget: its themes and its warning popup.
void AddSceneInterface(engine::Object& root);

} // namespace qeld
