/*
 * Reads a fixed list of Python programs from the assets and opens them as code windows, stepping
 * the position after each one.
 */
#include "devtools/cheat_scripts.h"

#include "engine/base/files/assets.h"
#include "engine/base/text/unicode.h"
#include "sim/runners/main_sim.h"
#include "workspace/workspace.h"

#include <array>

namespace qeld::CheatScripts {
namespace {

// Each name is both the file name without its extension and the name of the window. The order here
// is the order of the cascade.
constexpr std::array NAMES{"cheat_config",   "cheat_main",           "cheat_utils",        "cheat_farming",
                           "cheat_pumpkin",  "cheat_cactus",         "cheat_sunflower",    "cheat_maze",
                           "cheat_dino",     "cheat_multi",          "cheat_mining_utils", "cheat_mining",
                           "cheat_dynamite", "cheat_bamboo",         "cheat_rice",         "cheat_soils",
                           "cheat_ores",     "cheat_mushroom",       "cheat_sweeper",      "cheat_treasure",
                           "cheat_pyramid",  "cheat_stress_farming", "cheat_stress_mining"};

constexpr engine::Vec2 CASCADE_STEP(80, -80);

} // namespace

void CreateAll(Workspace& workspace) {
    // Cancels the container's own offset, so the cascade starts from the same place however far
    // the container has been moved.
    engine::Vec2 position = -workspace.container.AnchoredPosition();
    for (const std::string name : NAMES) {
        std::string text = engine::Assets::ReadText("Dev/Programs/" + name + ".py");
        // Lines end at the line feed alone, so a carriage return would stay behind as the last
        // character of its line.
        std::erase(text, '\r');
        workspace.OpenCodeWindow(name, engine::ToUtf16(text), position);
        position += CASCADE_STEP;
    }
    workspace.sim.SetDirty();
}

} // namespace qeld::CheatScripts
