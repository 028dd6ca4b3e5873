#pragma once

#include "core/duration.h"
#include "engine/base/math/math.h"

namespace qeld {

// Where a drone appears to be. The rules move a drone at once; this lets the picture follow over
// the simulated time that the action takes. Nothing here affects the rules.
class DroneAnimation {
public:
    enum class DroneState { idle, moving, action, flipping, printing, petting };

    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };

    explicit DroneAnimation(engine::Vec3 position) : endPosition(position) {}

    // Starts a motion that returns to where the drone is.
    void Play(DroneState state, Duration now, Duration duration);
    void MoveTo(engine::Vec3 destination, Duration now, Duration duration);
    void Pet(engine::Vec3 home, engine::Vec3 piggyBank, Duration now, Duration duration);

    // The next move turns the drone.
    void TurnTo(engine::Quat rotation);
    void ResetRotation();

    // Printing sweeps sideways, the further the longer the text is.
    void FitPrintWidth(std::size_t textLength);

    bool IsIdle(Duration now) const;
    Pose PoseAt(Duration now, float flyHeight) const;
    // The position of the pose, for what needs no rotation.
    engine::Vec3 PositionAt(Duration now, float flyHeight) const;

private:
    static constexpr engine::Quat UNTURNED{1, 0, 0, 0};

    engine::Quat RotationAt(Duration now) const;
    // From 0 at the start of the motion to 1 at its end.
    float Progress(Duration now) const;

    DroneState droneState = DroneState::idle;
    Duration actionStartTime;
    Duration animDuration;
    engine::Vec3 startPosition{0};
    engine::Vec3 endPosition;
    engine::Quat startRotation = UNTURNED;
    engine::Quat endRotation = UNTURNED;
    float printWidth = 0;
};

} // namespace qeld
