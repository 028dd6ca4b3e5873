// The save of a player who has finished the research tree, for tests and benchmarks of the whole game.
#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace qeld {

class CodeWindow;
class GameDriver;

struct LateGameSave {
    // The code of the window "main", which lies beside the farm.
    std::string main;
    // The developers' programs that are open around it, for "main" to import.
    std::vector<std::string> programs = {"cheat_config",         "cheat_utils",    "cheat_mining_utils",
                                         "cheat_stress_farming", "cheat_maze",     "cheat_dino",
                                         "cheat_stress_mining",  "cheat_mushroom", "cheat_bamboo"};

    // Where the programs' windows lie: far around the farm, as on a large screen, or gathered over and beside
    // it, as a player who opened them one after another on a phone leaves them.
    bool gathered = false;

    // Every drone tends its own row of the largest farm, for ever.
    static LateGameSave Swarm();
    // A dozen windows over and beside the farm.
    static LateGameSave Gathered();

    // As the default slot, with all research and plenty of every item.
    void WriteTo(const TempFolder& data) const;
};

// Throws when no code window of that name is open.
CodeWindow& CodeWindowNamed(GameDriver& game, std::string_view name);

} // namespace qeld
