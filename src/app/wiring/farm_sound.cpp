/*
 * Creates the sound manager on a child of the root and hands the simulation runner the object
 * through which it reports what should be heard. One-off sounds go on to the sound manager,
 * interface sounds to the interface's own player, and drones, game speed and the above-ground
 * state to the audio event manager as parameters.
 */
#include "app/wiring/farm_sound.h"

#include "render/farm_stage.h"
#include "sim/runners/main_sim.h"
#include "ui/sound/sound_manager.h"

namespace qeld {
namespace {

class FarmAudio : public IFarmAudio {
public:
    void EnqueueSound(SoundEffectType sound, engine::Vec3 localPosition) override {
        if (!SoundManager::IsThrottled())
            SoundManager::EnqueueSound(sound, localPosition);
    }

    void PlayInterfaceSound(SoundEffectType sound) override { UISounds::Play(sound); }

    void UpdateDrones(std::span<const DroneSound> drones, float gameSpeed) override {
        // The member vector is emptied and refilled on each call, so its storage is reused and no
        // drone of the previous call lingers.
        placedDrones.clear();
        for (const DroneSound& drone : drones)
            placedDrones.push_back(
                {drone.speed, SoundManager::ZoomAdjustedPosition(drone.localPosition), drone.digging});
        AudioEventManager::UpdateDroneParams(placedDrones);
        AudioEventManager::SetGameSpeedParam(gameSpeed);
    }

    void SetIsAboveGround(bool isAboveGround) override {
        AudioEventManager::SetIsAboveGroundParam(isAboveGround);
    }

private:
    std::vector<DroneSoundParams> placedDrones;
};

} // namespace

void AddFarmSound(engine::Object& root, MainSim& runner, const FarmView& view) {
    root.CreateChild("SoundManager").Add<SoundManager>(view.sceneScaler, view.camera.Owner());
    runner.audio = std::make_unique<FarmAudio>();
}

} // namespace qeld
