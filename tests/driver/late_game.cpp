/*
 * Writes the save slot of a finished game into a data folder, and finds a code window by name in a
 * running game. The two factories choose the code of "main" and the layout of the windows. WriteTo
 * turns that into script files and a save.json with stock, research and window places. The
 * programs are copied from Dev/Programs under the assets, so each name in the list needs a file
 * there.
 */
#include "driver/late_game.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "driver/game_driver.h"
#include "editor/window/code_window.h"
#include "engine/base/files/assets.h"
#include "saves/files/save_game.h"
#include "script_runner/script_farm.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using engine::Vec2;

constexpr double STOCK = 7.5e8;
constexpr Vec2 MAIN_POSITION{-1300, 600};
constexpr Vec2 FIRST_PROGRAM_POSITION{-3000, 1900};
constexpr Vec2 PROGRAM_SIZE{700, 600};
constexpr Vec2 PROGRAM_SPACING{-1600, -650};
constexpr int PROGRAMS_PER_ROW = 3;
constexpr Vec2 FIRST_GATHERED_POSITION{-900, 700};
constexpr Vec2 GATHERED_SPACING{500, -600};
constexpr int GATHERED_PER_ROW = 4;

ItemBlock PlentyOfEverything() {
    ItemBlock items;
    for (const ItemSO* item : ResourceManager::GetAllItems())
        items.SetNumber(item->itemId, STOCK);
    return items;
}

} // namespace

// Calling tend(0) comes last because tend never returns: any earlier, it would keep the other rows
// from getting their drones.
LateGameSave LateGameSave::Swarm() {
    return {R"(from cheat_stress_farming import *

def tend(row):
	while True:
		visit(row_tiles(row), farm_tile)

for row in range(1, max_drones()):
	spawn_drone(tend, row)
tend(0)
)"};
}

LateGameSave LateGameSave::Gathered() {
    LateGameSave save{"harvest()\n"};
    // With the nine default programs these make eleven, and "main" is the twelfth window.
    save.programs.insert(save.programs.end(), {"cheat_farming", "cheat_cactus"});
    save.gathered = true;
    return save;
}

void LateGameSave::WriteTo(const TempFolder& data) const {
    const engine::Path slot = "Saves/Save0";
    SaveGame save{.items = PlentyOfEverything().Serialize(),
                  .openFilePositions = {{"main", MAIN_POSITION}},
                  .unlocks = AllResearch(),
                  .version = SaveGame::CURRENT_VERSION};
    data.Write(slot / "main.py", main);
    for (int index = 0; const std::string& name : programs) {
        const std::string file = name + ".py";
        data.Write(slot / file, engine::FileSystem::ReadText(engine::Assets::Root() / "Dev/Programs" / file));
        // The windows fill rows of perRow cells. When not gathered, index 4 is cell (1, 1), which
        // lies at x = -3000 - 1600 = -4600 and y = 1900 - 650 = 1250.
        const int perRow = gathered ? GATHERED_PER_ROW : PROGRAMS_PER_ROW;
        const Vec2 cell(index % perRow, index / perRow);
        save.openFilePositions.push_back({name, gathered ? FIRST_GATHERED_POSITION + cell * GATHERED_SPACING
                                                         : FIRST_PROGRAM_POSITION + cell * PROGRAM_SPACING});
        save.openFileSizes.push_back({name, PROGRAM_SIZE});
        ++index;
    }
    data.Write(slot / "save.json", save.ToJson());
}

CodeWindow& CodeWindowNamed(GameDriver& game, std::string_view name) {
    for (CodeWindow* window : game.Scene().GetInChildren<Workspace>()->ContentsOf<CodeWindow>()) {
        if (window->FileName() == name)
            return *window;
    }
    throw std::runtime_error(fmt::format("No code window is called \"{}\".", name));
}

} // namespace qeld
