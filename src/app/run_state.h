#pragma once

#include "app/wiring/cloud_bridge.h"
#include "cloud/cloud_save_bridge.h"
#include "core/localization/localizer_texts.h"
#include "core/options/option_store.h"
#include "keyboard/keyboard_state.h"
#include "render/camera/shader_grading.h"
#include "render/world_visibility.h"
#include "saves/files/saves_at_start.h"
#include "saves/tutorial_progress.h"
#include "sim/achievements.h"
#include "ui/panels/window_stack.h"

namespace qeld {

// What one run of the game keeps beside its scenes, from the boot scene to the last frame: the record that
// replaces static state. The game makes a fresh one for each run and the wiring hands each part to what
// reads it; a test makes its own. Each part is a plain record of the layer that uses it.
//
// The static services whose calls keep their names (`TutorialProgress`, `Achievements`, `ShaderGrading`,
// `OptionHolder`, `Localizer`, `WindowStack`) read the part that the record hands them for as long as it
// lives.
struct RunState {
    RunState();
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // First, so that everything after them may read them as it goes.
    OptionStore options;
    LocalizerTexts texts;
    WindowStackState windows;
    TutorialState tutorial;
    // Counted on the simulation thread; the research screen closes its gate.
    AchievementsState achievements;
    GradingState grading;
    WorldVisibility visibility;
    // The keys that the tutorial lets the game keyboard act on, and a card's selection for its Copy key.
    KeyboardState keyboard;
    // What the start mended in the saves, told to the player when the farm opens.
    SavesAtStart savesAtStart;
    // Set by the loading scene for the game that it loads, and taken by the menu on its arrival.
    bool playOnArrival = false;
    // The cloud code's hooks, filled before the platform reads them, and the bridge behind them.
    CloudSaveHooks cloudHooks;
    CloudSaveBridge cloud{GameCloudPorts()};
};

} // namespace qeld
