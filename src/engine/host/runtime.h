#pragma once

#include "engine/audio/audio_system.h"
#include "engine/base/files/preferences.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/events/event_system.h"
#include "engine/device/device.h"
#include "engine/gfx/graphics.h"
#include "engine/host/key_feedback_player.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace qeld::engine {

// The engine's services and the order of a frame. It has no clock and no window: the host's loop and the
// tests both drive it by handing in time and input, and draw its frames only when they want to see them.
class Runtime {
public:
    // Without a cache folder of its own, the app keeps its passing files in the data folder's "Cache".
    Runtime(const DeviceProfile& profile, DeviceServices& services, const Path& dataFolder,
            AudioOutput audioOutput, const Path& cacheFolder = {});
    // The objects go first, while every service is still there.
    ~Runtime();

    // Runs one frame and leaves its draws recorded in `graphics`.
    void Step(float realSeconds);

    // In the background: the tasks alone go on, on the clock of the real time that passed, and nothing is
    // updated or drawn.
    void StepInBackground(float realSeconds);

    void SetPaused(bool value);
    bool IsPaused() const { return paused; }
    void SetFocused(bool value);
    // Goes to the background first, as a phone's app does, so that nothing is lost.
    void Quit();

    Device device;
    Input input;
    Preferences preferences;
    AudioSystem audio;
    KeyFeedbackPlayer keyFeedback;
    Graphics graphics;
    CanvasSystem canvases;
    EventSystem events;
    World world;

private:
    bool paused = false;
};

} // namespace qeld::engine
