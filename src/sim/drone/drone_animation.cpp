#include "sim/drone/drone_animation.h"

#include "content/catalogue/drone_so.h"
#include "content/catalogue/resource_manager.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::Vec3;

constexpr float ACTION_DIP = 0.4f;
constexpr float GESTURE_RISE = 1;
constexpr Vec3 UP{0, 0, 1};
constexpr Vec3 SIDEWAYS{1, 0, 0};

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

engine::Quat Turns(float turns, Vec3 axis) {
    return engine::AngleAxis(turns * 360, axis);
}

} // namespace

void DroneAnimation::Play(DroneState state, Duration now, Duration duration) {
    droneState = state;
    actionStartTime = now;
    animDuration = duration;
}

void DroneAnimation::MoveTo(Vec3 destination, Duration now, Duration duration) {
    startPosition = std::exchange(endPosition, destination);
    Play(DroneState::moving, now, duration);
}

void DroneAnimation::Pet(Vec3 home, Vec3 piggyBank, Duration now, Duration duration) {
    startPosition = piggyBank;
    endPosition = home;
    ResetRotation();
    Play(DroneState::petting, now, duration);
}

void DroneAnimation::TurnTo(engine::Quat rotation) {
    startRotation = std::exchange(endRotation, rotation);
}

void DroneAnimation::ResetRotation() {
    startRotation = endRotation = UNTURNED;
}

void DroneAnimation::FitPrintWidth(std::size_t textLength) {
    const DroneSO& droneSO = ResourceManager::GetDrone();
    const auto characters = std::min(textLength, static_cast<std::size_t>(droneSO.charactersAtMaxPrintWidth));
    printWidth = droneSO.extraPrintWidth + droneSO.characterPrintWidth * static_cast<float>(characters);
}

bool DroneAnimation::IsIdle(Duration now) const {
    return animDuration <= Duration{} || now - actionStartTime > animDuration;
}

DroneAnimation::Pose DroneAnimation::PoseAt(Duration now, float flyHeight) const {
    const Vec3 rest = endPosition + UP * flyHeight;
    if (IsIdle(now))
        return {rest, endRotation};

    const DroneSO& curves = ResourceManager::GetDrone();
    const auto t = static_cast<float>(std::max(0.0, (now - actionStartTime) / animDuration));
    switch (droneState) {
    case DroneState::moving:
        return {glm::mix(startPosition, endPosition, t) + UP * flyHeight,
                glm::slerp(startRotation, endRotation, t)};
    case DroneState::action: return {rest - UP * ACTION_DIP * curves.actionZCurve.Evaluate(t), endRotation};
    case DroneState::flipping:
        return {rest + UP * GESTURE_RISE * curves.flipZCuve.Evaluate(t), Turns(EaseOut(t), SIDEWAYS)};
    case DroneState::printing:
        return {rest + SIDEWAYS * printWidth * curves.printXCurve.Evaluate(t) +
                    UP * GESTURE_RISE * curves.printZCurve.Evaluate(t),
                Turns(curves.printRotationCurve.Evaluate(t), -UP)};
    case DroneState::petting: {
        const float across = curves.petMoveXYCurve.Evaluate(t);
        return {glm::mix(rest, startPosition, Vec3(across, across, curves.petMoveZCurve.Evaluate(t))),
                endRotation};
    }
    case DroneState::idle: break;
    }
    return {rest, endRotation};
}

} // namespace qeld
