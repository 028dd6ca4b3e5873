#pragma once

namespace qeld {

namespace engine {
class Object;
}

class MainSim;
struct FarmView;

// Starts the game's sound, and lets the player's farm be heard from its camera.
void AddFarmSound(engine::Object& root, MainSim& runner, const FarmView& view);

} // namespace qeld
