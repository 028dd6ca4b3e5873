/*
 * Works out where a drone is drawn and how it is turned at a given simulated time. MoveTo and Pet
 * set the end points and hand over to Play, which stores the state, start time and length of the
 * motion; PoseAt then derives the pose from these without changing anything. The end position
 * leaves out the flight height, which the caller passes in with the query. Once a motion has run
 * out, the drone rests at its end position and end rotation.
 */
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
    // Fast at first, then slowing: t = 0.5 gives 1 - 0.125 = 0.875.
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

engine::Quat Turns(float turns, Vec3 axis) {
    return engine::AngleAxis(turns * 360, axis);
}

const DroneSO& Curves() {
    return ResourceManager::GetDrone();
}

} // namespace

void DroneAnimation::Play(DroneState state, Duration now, Duration duration) {
    droneState = state;
    actionStartTime = now;
    animDuration = duration;
}

void DroneAnimation::MoveTo(Vec3 destination, Duration now, Duration duration) {
    // The old destination becomes the start, so a new move begins where the last one was to end,
    // even if that one is still under way.
    startPosition = std::exchange(endPosition, destination);
    Play(DroneState::moving, now, duration);
}

void DroneAnimation::Pet(Vec3 home, Vec3 piggyBank, Duration now, Duration duration) {
    // The trip starts and ends at home; the start position holds its far point instead.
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
    // A length of zero counts as idle, which keeps Progress from dividing by zero.
    return animDuration <= Duration{} || now - actionStartTime > animDuration;
}

DroneAnimation::Pose DroneAnimation::PoseAt(Duration now, float flyHeight) const {
    return {PositionAt(now, flyHeight), RotationAt(now)};
}

Vec3 DroneAnimation::PositionAt(Duration now, float flyHeight) const {
    const Vec3 rest = endPosition + UP * flyHeight;
    if (IsIdle(now))
        return rest;

    const float t = Progress(now);
    switch (droneState) {
    case DroneState::moving: return glm::mix(startPosition, endPosition, t) + UP * flyHeight;
    case DroneState::action: return rest - UP * ACTION_DIP * Curves().actionZCurve.Evaluate(t);
    case DroneState::flipping: return rest + UP * GESTURE_RISE * Curves().flipZCuve.Evaluate(t);
    case DroneState::printing:
        return rest + SIDEWAYS * printWidth * Curves().printXCurve.Evaluate(t) +
               UP * GESTURE_RISE * Curves().printZCurve.Evaluate(t);
    case DroneState::petting: {
        const float across = Curves().petMoveXYCurve.Evaluate(t);
        // Height follows its own curve, apart from the movement across. A curve value of 0 is the
        // resting place, 1 the piggy bank.
        return glm::mix(rest, startPosition, Vec3(across, across, Curves().petMoveZCurve.Evaluate(t)));
    }
    case DroneState::idle: break;
    }
    return rest;
}

engine::Quat DroneAnimation::RotationAt(Duration now) const {
    if (IsIdle(now))
        return endRotation;

    const float t = Progress(now);
    switch (droneState) {
    case DroneState::moving: return glm::slerp(startRotation, endRotation, t);
    case DroneState::flipping: return Turns(EaseOut(t), SIDEWAYS);
    case DroneState::printing: return Turns(Curves().printRotationCurve.Evaluate(t), -UP);
    case DroneState::action:
    case DroneState::petting:
    case DroneState::idle: break;
    }
    return endRotation;
}

float DroneAnimation::Progress(Duration now) const {
    // Clamped below for a time before the start; IsIdle has already ruled out values above 1.
    return static_cast<float>(std::max(0.0, (now - actionStartTime) / animDuration));
}

} // namespace qeld
