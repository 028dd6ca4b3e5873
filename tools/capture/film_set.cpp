/*
 * Plays a program in a driven game and turns the screen into a still or a video. The constructor
 * does the shared part: it saves the program, launches, hides the interface, starts the program
 * and waits for its first output before it frames the farm. Photograph or Film carries on from
 * that moment, so a FilmSet serves one picture or one film of one run.
 */
#include "capture/film_set.h"

#include "capture/shrink.h"
#include "core/options/option_holder.h"
#include "driver/game_driver.h"
#include "driver/late_game.h"
#include "editor/window/code_window.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "render/camera/camera_controller.h"
#include "render/effects/piggy/piggy_bank.h"
#include "script/runtime/logger.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "video_encoder/video_encoder.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr int SUPERSAMPLING = 2;
constexpr engine::Vec2i PICTURE_SIZE{640, 400};
constexpr int STEPS_PER_FRAME = 2;
// Bounds the film of a program that doesn't end: 600 frames are 1200 steps.
constexpr size_t MAX_FRAMES = 600;
constexpr engine::Vec2 BESIDE_THE_FARM{10, 250};
constexpr float FOCUS_HEIGHT = 0.6f;
constexpr float MARGIN_CELLS = 2.3f;
constexpr float MAX_SETUP_SECONDS = 300;
// For the crops to ripen and the effects to fade.
constexpr float SETTLE_SECONDS = 15;
// A farm that a program has made smaller gets its size back when the program ends.
constexpr const char* HOLD_STILL = "\nquick_print(0)\nwhile True:\n\tpass\n";

class FilmSet : public GameDriver {
public:
    explicit FilmSet(const std::string& code) : GameDriver(Screen()) {
        audioOutput = engine::AudioOutput::Recording;
        // Written before the launch, so that the game starts with the program in its save.
        LateGameSave{.main = code, .programs = {}}.WriteTo(data);
        LaunchAndPlay();
        OptionHolder::SetOptionForTheRun("music volume", 0.0f);
        OptionHolder::SetOptionForTheRun("mobile graphics", std::string("high"));
        HideInterface();
        // The finger's last place would mark a cell and lure the piggy bank.
        Tap(BESIDE_THE_FARM);
        View().HoldCameraOnRun = true;
        CodeWindowNamed(*this, "main").StartExecution(false);
        // Output marks the end of a program's setup. The quick_print in HOLD_STILL gets a
        // photographed program past this wait even if it prints nothing itself, while a filmed one
        // has to print.
        WaitUntil([] { return !MainSim::Inst()->GetLogger().GetOutputString().empty(); }, MAX_SETUP_SECONDS);
        FrameFarm();
    }

    engine::Bitmap Photograph() {
        // It would hide a part of what the picture is about.
        for (PiggyBank* piggyBank : Scene().GetAllInChildren<PiggyBank>())
            piggyBank->Owner().SetActive(false);
        Wait(SETTLE_SECONDS);
        return Shoot();
    }

    Footage Film() {
        // Drops the sound of the launch and setup, so that the footage's sound begins with its
        // frames.
        runtime->audio.TakeRecording();
        Footage footage{.framesPerSecond = engine::RoundToInt(1 / (FRAME_SECONDS * STEPS_PER_FRAME))};
        while (footage.frames.size() < MAX_FRAMES) {
            Step(STEPS_PER_FRAME);
            engine::Bitmap frame = Shoot();
            // Checked after the steps and before the frame is kept, so a frame taken once the
            // program has ended, when the farm may have changed its size, is left out.
            if (!MainSim::Inst()->IsExecuting())
                break;
            footage.frames.push_back(std::move(frame));
        }
        footage.sound = {engine::AudioDevice::LOOPBACK_FORMAT, runtime->audio.TakeRecording()};
        return footage;
    }

private:
    static engine::DeviceProfile Screen() {
        engine::DeviceProfile screen = engine::DeviceProfile::Tablet();
        // Gives a screen of 1280 by 800, which Shoot averages down to 640 by 400.
        screen.screenSize = PICTURE_SIZE * SUPERSAMPLING;
        return screen;
    }

    WorkspaceView& View() { return Scene().GetInChildren<Workspace>()->view; }
    engine::Bitmap Shoot() { return Shrink(Screenshot(), SUPERSAMPLING); }

    void FrameFarm() {
        Step();
        const engine::Vec2 cells(MainSim::Inst()->GetRenderPackage()->groundData.sizexy);
        // Only the y size sets the zoom: 10 cells ask for room for 12.3. The jump below is worked
        // out after this zoom has had a step to apply.
        View().SetZoom(View().camera.ZoomShowingCells(cells.y + MARGIN_CELLS));
        Step();
        // Columns run towards negative x, and cell centers lie on whole numbers, so the middle of
        // a farm of 5 by 5 is (-2, 2).
        View().JumpTo(
            View().ContentPositionFocusingLocal({-(cells.x - 1) / 2, (cells.y - 1) / 2, FOCUS_HEIGHT}));
        Step();
    }

    void HideInterface() {
        for (engine::Canvas* canvas : Scene().GetAllInChildren<engine::Canvas>()) {
            engine::Object& object = canvas->Owner();
            // Only the alpha changes and the objects stay active, since the constructor still has
            // to start the program from its code window.
            auto* group = object.Get<engine::CanvasGroup>();
            (group ? *group : object.Add<engine::CanvasGroup>()).SetAlpha(0);
        }
    }
};

} // namespace

engine::Bitmap PhotographProgram(const std::string& code) {
    return FilmSet(code + HOLD_STILL).Photograph();
}

std::string FilmProgram(const std::string& code) {
    return EncodeVideo(FilmSet(code).Film());
}

} // namespace qeld
