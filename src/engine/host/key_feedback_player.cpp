/*
 * Compares each frame's touches with the ids kept in onKeys, so that a touch counts as one press
 * however many frames it lasts.
 */
#include "engine/host/key_feedback_player.h"

#include "engine/audio/audio_system.h"
#include "engine/device/device.h"
#include "engine/input/input.h"

#include <algorithm>

namespace qeld::engine {
namespace {

constexpr std::string_view KEY_GROUP = "keyboard";

// The plug-in's file names stand for the host's sound events.
std::string_view EventOf(const KeyFeedbackPlugin::Sound& sound, bool down) {
    // A system click is one sound for the whole press, so the lift names no event.
    if (sound.systemClick)
        return down ? "key_click" : "";
    return down ? "key_down" : "key_up";
}

} // namespace

void KeyFeedbackPlayer::Step(const Input& input, Device& device, AudioSystem& audio) {
    KeyFeedbackPlugin& plugin = device.keyFeedback;
    const auto screenHeight = static_cast<float>(device.ScreenSize().y);
    if (const auto& sound = plugin.KeySound())
        audio.SetGroupVolume(KEY_GROUP, std::clamp(sound->volume, 0.0f, 1.0f));
    for (const Touch& touch : input.Touches()) {
        const auto held = std::find(onKeys.begin(), onKeys.end(), touch.id);
        // The touch's y is flipped before the comparison: with a height of 800 and a top of 500, y
        // 200 gives 600 and is on the keyboard, while y 400 is not.
        if (touch.phase == TouchPhase::Began && held == onKeys.end() && plugin.IsInstalled() &&
            screenHeight - touch.position.y > plugin.RegionTop()) {
            onKeys.push_back(touch.id);
            if (plugin.HapticsEnabled())
                plugin.Tap();
            if (const auto& sound = plugin.KeySound())
                audio.Play(EventOf(*sound, true));
        } else if (!touch.IsDown() && held != onKeys.end()) {
            // Where the finger lifts does not matter, only that it went down on the keyboard.
            onKeys.erase(held);
            if (const auto& sound = plugin.KeySound())
                audio.Play(EventOf(*sound, false));
        }
    }
}

} // namespace qeld::engine
