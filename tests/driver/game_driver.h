#pragma once

#include "driver/screen_driver.h"

#include <memory>
#include <optional>

namespace qeld {

class CloudSaveBridge;

// Plays the whole game. Nothing runs before Launch, so a test can put files into `data` first.
class GameDriver : public ScreenDriver {
public:
    using ScreenDriver::ScreenDriver;

    // A new save on a phone or tablet starts the tutorial, and later shows its tips, only when a test asks
    // for it before Launch; otherwise the option "tutorial for new saves" is "disabled" and every tip is used
    // up.
    bool playsTutorial = false;
    // The screen that the app starts on where it is no longer held as the profile has it, as after a turn:
    // in pixels, both sides.
    std::optional<engine::Vec2i> heldAs;

    // Starts the app, anew if it ran before, and waits for the title.
    void Launch();
    // Starts the app and returns at once, while the boot scene may still wait for the cloud.
    void Boot();
    // The same, and presses Play.
    void LaunchAndPlay();
    // For a test that types on the PC's keys on a phone: the game's keyboard stays away, as the option
    // "Keyboard type" "system" has it.
    void UseSystemKeyboard();
    // Steps until the open windows and the view have stood still for a few frames, so that a click right
    // after a start, a window's opening or a camera move lands where the window comes to rest.
    void WaitForWindowsAtRest();
    // Closes the app as a player does.
    void Quit();
    // Ends the app without letting it save.
    void Kill();

    // The screen pixels that the first drone covers, from the farm's own picture; its propellers and hat
    // stand above the point it flies at.
    engine::Rect DroneDrawnRect() const;
    // Those of the farm's ground with the top of the dirt beneath it.
    engine::Rect FarmDrawnRect() const;

    // Leaves an option that the test set itself as it stands.
    void WriteOptionBeforeLaunch(std::string_view name, std::string_view value);

    // The cloud of the run that the app plays now; the test fails when none is running.
    CloudSaveBridge& Cloud() const;

private:
    std::weak_ptr<CloudSaveBridge> cloud;
};

} // namespace qeld
