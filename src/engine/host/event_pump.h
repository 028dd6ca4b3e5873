#pragma once

#include "engine/base/math/math.h"
#include "engine/input/input.h"

#include <optional>

union SDL_Event;

namespace qeld::engine {

class Runtime;

// Turns the window's events into those of the device that the host plays.
class EventPump {
public:
    explicit EventPump(Runtime& runtime) : runtime(runtime) {}

    void Pump();

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    bool PlugsInADevice(const SDL_Event& event);
    void HandleTouchScreen(const SDL_Event& event, TouchPhase phase);
    void HandleMouse(const SDL_Event& event);
    void HandleMouseAsFinger(const SDL_Event& event);
    void MoveFingers(TouchPhase phase, Vec2 mouse);
    Vec2 ToScreen(int x, int y) const;

    Runtime& runtime;
    bool fingerDown = false;
    // As of the event in hand, which is not yet the system's state when several came in one frame.
    bool controlHeld = false;
    // A second finger mirrors the mouse about this point.
    std::optional<Vec2> pinchCenter;
    // The system's ids of the fingers on a real touch screen; a place in the list is the game's id.
    std::vector<std::optional<std::int64_t>> touchIds;
};

} // namespace qeld::engine
