#pragma once

#include "engine/base/math/math.h"
#include "engine/input/input.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace qeld::engine {

class Runtime;

// Where the system says the mouse is while it lies outside the window that it went down in.
struct MouseOutside {
    // The system's mask of the buttons held, SDL_BUTTON(SDL_BUTTON_LEFT) and the others.
    std::uint32_t buttons = 0;
    // In the window's pixels, from its top left corner, as the window's own events give them.
    Vec2i position{0};
};

// Turns the window's events into those of the device that the host plays.
//
// A mouse that leaves the window with a button held stays the window's until that button comes up, as a
// finger that slides past a phone's edge stays on the screen's until it lifts: a drag past the edge ends in
// a drop where the button came up. The system does not always send the events of a mouse outside the
// window, though it says that it holds the mouse for the window: after a release outside the window, the
// next drag past its edge was seen to send one move outside and then nothing, not even the release, so that
// the game went on dragging until the next click. The pump therefore asks the system where the mouse is
// while a button is held, and where the mouse is outside the window plays the moves and the release that
// the system tells it of, once each.
class EventPump {
public:
    explicit EventPump(Runtime& runtime) : runtime(runtime) {}

    void Pump();

    // What the pump does with the system's word of a mouse outside the window while a button that went
    // down in it is held: the moves, and the release of each button that came up.
    void FollowMouseOutside(const MouseOutside& outside);

private:
    void NoteWhereTheWindowIs();
    // None while the mouse is over the window, whose events then come, while no button that went down in it
    // is held, and while the system's word of the mouse stays as it was.
    std::optional<MouseOutside> AskWhereTheMouseIs();
    void HandleMouseButton(const SDL_Event& event);
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    bool PlugsInADevice(const SDL_Event& event);
    void HandleTouchScreen(const SDL_Event& event, TouchPhase phase);
    void HandleMouse(const SDL_Event& event);
    void HandleMouseAsFinger(const SDL_Event& event);
    void MoveFingers(TouchPhase phase, Vec2 mouse);
    Vec2 ToScreen(int x, int y);

    Runtime& runtime;
    bool fingerDown = false;
    // The mouse buttons that went down in the window and have not come up, as the system's mask.
    std::uint32_t heldButtons = 0;
    // Those that the pump let go outside the window, whose release the system may still send.
    std::uint32_t releasedOutside = 0;
    // The window that they went down in.
    std::uint32_t pressWindow = 0;
    // The system's last word of the mouse while a button is held; none since the last press.
    std::optional<MouseOutside> lastReading;
    // The window's top left corner on the display, once a mouse that stood still over it told it.
    std::optional<Vec2i> windowCorner;
    // Where the system last said the mouse was, on the display.
    Vec2i stillAt{-1};
    // The last place of the mouse that the game was told, in the window's pixels.
    Vec2i lastMouse{0};
    // As of the event in hand, which is not yet the system's state when several came in one frame.
    bool controlHeld = false;
    // A second finger mirrors the mouse about this point.
    std::optional<Vec2> pinchCenter;
    // The system's ids of the fingers on a real touch screen; a place in the list is the game's id.
    std::vector<std::optional<std::int64_t>> touchIds;
};

} // namespace qeld::engine
