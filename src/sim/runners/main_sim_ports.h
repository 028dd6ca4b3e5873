// How the player's farm reaches the screen and the speakers. The defaults do nothing, so the
// runner works with any of them missing. They are called with the simulation's lock held, on the
// main thread unless a method says otherwise.
#pragma once

#include "core/sound_effect_type.h"
#include "engine/base/math/math.h"

#include <span>

namespace qeld {

class CodeFile;

// The code windows, each known by its file.
class IExecutionDisplay {
public:
    virtual ~IExecutionDisplay() = default;

    // These concern every window.
    virtual void StopExecutionMode() {}
    virtual void CloseErrors() {}
    // The windows in execution mode show their step controls, or lose them and close their errors.
    virtual void SwitchStepByStepMode(bool /*stepByStep*/) {}

    // The program has come to this file: its window enters execution mode and moves to the front.
    virtual void FollowExecution(const CodeFile& /*file*/, bool /*stepByStep*/) {}
    // The file runs on a second farm: its window enters execution mode and closes its error.
    virtual void ShowSecondFarmRun(const CodeFile& /*file*/) {}
    // Called every frame for the file that the main drone is in.
    virtual void SetExecutionColor(const CodeFile& /*file*/) {}
};

struct DroneSound {
    float speed;
    engine::Vec3 localPosition;
    bool digging;
};

class IFarmAudio {
public:
    virtual ~IFarmAudio() = default;

    // On the simulation's thread. It may drop the sound when too many are waiting.
    virtual void EnqueueSound(SoundEffectType /*sound*/, engine::Vec3 /*localPosition*/) {}
    virtual void PlayInterfaceSound(SoundEffectType /*sound*/) {}

    // Every frame. The game speed is the drones' speed factor times their number.
    virtual void UpdateDrones(std::span<const DroneSound> /*drones*/, float /*gameSpeed*/) {}
    virtual void SetIsAboveGround(bool /*isAboveGround*/) {}
};

} // namespace qeld
