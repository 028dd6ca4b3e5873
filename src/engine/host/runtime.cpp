/*
 * Runs the engine's frame in a fixed order and carries the app through focus, pause and quit. Step
 * moves the clock, takes the input in, passes it to the events, updates the world and only then
 * records the canvases. SetFocused, SetPaused and Quit build on one another, so that quitting goes
 * through the pause, with its release of input and its save.
 */
#include "engine/host/runtime.h"

#include "engine/base/profiler.h"

namespace qeld::engine {
namespace {

constexpr std::string_view PREFERENCES_FILE = "preferences.json";

} // namespace

Runtime::Runtime(const DeviceProfile& profile, DeviceServices& services, const Path& dataFolder,
                 AudioOutput audioOutput, const Path& cacheFolder)
    : device(profile, services),
      preferences(dataFolder / PREFERENCES_FILE),
      audio(audioOutput, LoadSoundBank()) {
    FileSystem::SetDataFolder(dataFolder);
    FileSystem::SetCacheFolder(cacheFolder.empty() ? dataFolder / "Cache" : cacheFolder);
    graphics.BeginFrame(device.ScreenSize());
    canvases.SetScreenSize(device.ScreenSize());
}

Runtime::~Runtime() {
    world.Clear();
}

void Runtime::Step(float realSeconds) {
    // The last frame ends only now, because what it destroyed had to outlive its drawing.
    world.EndFrame();

    world.AdvanceTime(realSeconds);
    // The clock has moved by now, so a touch that begins here gets this frame's time as its start.
    input.BeginFrame(Time::UnscaledNow());
    keyFeedback.Step(input, device, audio);
    graphics.BeginFrame(device.ScreenSize());
    canvases.SetScreenSize(device.ScreenSize());
    CallLogged([&] {
        const ProfileSection section("Events.Process");
        events.Process(input, Time::UnscaledNow());
    });
    world.Update();
    audio.Update(realSeconds);
    CallLogged([&] {
        const ProfileSection section("Canvas.Draw");
        canvases.Update();
        canvases.Draw(graphics.overlay);
    });
}

void Runtime::StepInBackground(float realSeconds) {
    world.AdvanceTime(realSeconds);
    world.tasks.Resume();
}

void Runtime::SetPaused(bool value) {
    if (paused == value)
        return;
    paused = value;
    // Coming back does not restore the focus: that takes a call of SetFocused(true).
    if (paused)
        SetFocused(false);
    world.NotifyPause(paused);
    // A write that fails stays owed, for the next pause to try again.
    if (paused)
        static_cast<void>(preferences.Save());
}

void Runtime::SetFocused(bool value) {
    if (std::exchange(device.hasFocus, value) == value)
        return;
    // Only queued here: the keys are let go in the next Input::BeginFrame.
    if (!value)
        input.Report(report::ReleaseAll{});
    world.NotifyFocus(value);
}

void Runtime::Quit() {
    SetPaused(true);
    world.NotifyQuit();
    // Cleared before the last save, so that preferences changed by a quit hook or an OnDestroy are
    // still written.
    world.Clear();
    if (!preferences.Save())
        LogError("The app ends with changes to its preferences that did not reach the disk.");
}

} // namespace qeld::engine
