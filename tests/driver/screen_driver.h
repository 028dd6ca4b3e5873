#pragma once

#include "engine/host/runtime.h"
#include "support/temp_folder.h"

#include <functional>
#include <optional>

namespace qeld {

// Runs the real engine frame by frame, on a temporary data folder, with the clock, the fingers and the keys
// in the caller's hands. Frames are rasterised only for a screenshot. Tests and benchmarks both use it; what
// cannot be done (no such button, a wait that never ends) throws.
class ScreenDriver {
public:
    using Vec2 = engine::Vec2;
    using KeyCode = engine::KeyCode;

    static constexpr float FRAME_SECONDS = 1.0f / 60;

    // A place on the screen: a point, or the middle of an object, or of the first one that a pointer can
    // reach among those with that name or that label.
    struct Target {
        Target(Vec2 point) : place(point) {}
        Target(const engine::Object& object) : place(&object) {}
        Target(const engine::Component& component) : place(&component.Owner()) {}
        Target(const char* name) : place(std::string(name)) {}
        Target(std::string name) : place(std::move(name)) {}

        std::variant<Vec2, const engine::Object*, std::string> place;
    };

    explicit ScreenDriver(engine::DeviceProfile profile = engine::DeviceProfile::Tablet());
    virtual ~ScreenDriver();

    engine::Object& Scene() { return runtime->world.ActiveScene(); }
    Vec2 ScreenSize() const { return runtime->device.ScreenSize(); }

    void Step(int frames = 1);
    void Wait(float seconds);
    // Steps until the condition holds. When `seconds` of game time have passed it goes on for some real
    // time, since other threads may be behind.
    void WaitUntil(const std::function<bool()>& condition, float seconds = 20);

    // Null unless it is active and a pointer would reach it.
    engine::Object* FindReachable(std::string_view nameOrLabel);
    // Whether a pointer at its middle reaches it, or the button that holds it.
    bool CanReach(const engine::Object& object) const;
    // Whether an active label on the screen holds this text, tags aside.
    bool ShowsText(std::string_view text);
    Vec2 PointOf(const Target& target);

    // With the mouse where the profile has one, else with a finger.
    void Tap(const Target& target);
    void Hold(const Target& target, float seconds);
    void Drag(const Target& from, Vec2 offset, int frames = 10);
    // The same, held still before it is let go, so that a view that slides on after a drag stays where the
    // finger left it.
    void DragAndHold(const Target& from, Vec2 offset, int frames = 10);
    void PointerDown(const Target& target);
    void PointerMove(Vec2 position);
    // Evenly, one step a frame.
    void PointerMoveBy(Vec2 offset, int frames);
    void PointerUp();

    void Finger(int id, engine::TouchPhase phase, Vec2 position);
    void Pinch(Vec2 center, float startGap, float endGap, int frames = 10);
    void Hover(const Target& target);
    void RightClick(const Target& target);
    void Wheel(const Target& target, float notches);

    void Press(KeyCode key, engine::KeyModifiers modifiers = {});
    // One character a frame; "\n" and "\t" are their keys.
    void Type(std::string_view text);

    void Rotate();
    void GoToBackground();
    void ComeBack();
    // As the host keeps an app in the background: the work claimed there goes on in real time, and nothing
    // else. Answers once no work is claimed or the time is up, whether work is still claimed.
    bool StayInBackground(float realSeconds);

    engine::Bitmap Screenshot();
    // Writes screenshots/<name>.png beside the test program, for a person to look at.
    engine::Bitmap SaveScreenshot(std::string_view name);

    const engine::DeviceProfile profile;
    TempFolder data;
    engine::DeviceServices services;
    // To hear the game, set it to Recording before Launch and call `runtime->audio.TakeRecording()`.
    engine::AudioOutput audioOutput = engine::AudioOutput::None;
    std::optional<engine::Runtime> runtime;
    // Every frame that Step ran, over all runs, for a long test to tell how far it went.
    std::int64_t framesStepped = 0;

private:
    void Report(engine::InputReport report);
    void SetModifiers(engine::KeyModifiers modifiers, bool down);

    Vec2 pointer{};
};

} // namespace qeld
