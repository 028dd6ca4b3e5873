#include "driver/game_driver.h"

#include "app/game.h"
#include "app/run_state.h"
#include "core/options/option_holder.h"
#include "engine/base/files/file_system.h"
#include "engine/gfx/camera.h"
#include "render/effects/piggy/piggy_bank.h"
#include "saves/tutorial_progress.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "tutorial/tips/tutorial_tips.h"
#include "workspace/view/view_frustum.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld {

void GameDriver::WriteOptionBeforeLaunch(std::string_view name, std::string_view value) {
    // Into the file, before the run reads it: the run's options are not loaded yet. An entry of the same name
    // that a store of the test wrote is replaced.
    const engine::Path options = data.path / "options.txt";
    std::string text =
        engine::FileSystem::FileExists(options) ? engine::FileSystem::ReadText(options) : std::string();
    const std::string entry = fmt::format("{} = {}", name, value);
    const std::string prefix = fmt::format("{} =", name);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (std::string_view(text).substr(start, end - start).starts_with(prefix)) {
            if (std::string_view(text).substr(start, end - start) != entry) {
                text.replace(start, end - start, entry);
                engine::FileSystem::Write(options, text);
            }
            return;
        }
        start = end + 1;
    }
    const std::string_view separator = text.empty() || text.ends_with('\n') ? "" : "\n";
    engine::FileSystem::Append(options, fmt::format("{}{}\n", separator, entry));
}

namespace {

// Where the farm's camera draws points of the farm's space, and the rectangle around them.
class FarmPicture {
public:
    explicit FarmPicture(const engine::Object& root)
        : farm(*root.FindDescendant("Farm")),
          farmSpace(*farm.GetInChildren<PiggyBank>()->GetTransform().Parent()),
          view(farm.GetInChildren<engine::Camera>()->CurrentView()) {}

    void Add(engine::Vec3 point) {
        const engine::Vec2 pixel(view.WorldToScreen(farmSpace.TransformPoint(point)));
        drawn = drawn ? drawn->Union({pixel, pixel}) : engine::Rect{pixel, pixel};
    }
    engine::Rect Drawn() const { return *drawn; }

private:
    const engine::Object& farm;
    const engine::Transform& farmSpace;
    engine::View view;
    std::optional<engine::Rect> drawn;
};

} // namespace

engine::Rect GameDriver::DroneDrawnRect() const {
    FarmPicture picture(runtime->world.Root());
    const engine::Mat4& drone = MainSim::Inst()->GetRenderPackage()->droneMeshes.at(0).transform;
    // The body's width, from below its eyes to the top of its propellers.
    for (const float x : {-0.6f, 0.6f}) {
        for (const float z : {-0.4f, 0.85f})
            picture.Add(engine::Vec3(drone * engine::Vec4(x, 0, z, 1)));
    }
    return picture.Drawn();
}

engine::Rect GameDriver::FarmDrawnRect() const {
    FarmPicture picture(runtime->world.Root());
    const auto [min, max] = ViewFrustum::Footprint(MainSim::Inst()->GetWorldSize());
    // The ground's surface and half a cell of the dirt beneath it.
    for (const engine::Vec2& corner : {min, max, engine::Vec2(min.x, max.y), engine::Vec2(max.x, min.y)}) {
        for (const float z : {0.0f, -0.5f})
            picture.Add({corner, z});
    }
    return picture.Drawn();
}

void GameDriver::Boot() {
    if (!playsTutorial)
        WriteOptionBeforeLaunch(TutorialProgress::NewSavesOption, "disabled");
    runtime.emplace(profile, services, data.path, audioOutput);
    if (heldAs)
        runtime->device.SetScreenSize(*heldAs);
    // The bridge lives as long as the run's state, which the world's scenes hold.
    const std::shared_ptr<RunState> run = StartGame(*runtime).lock();
    cloud = std::shared_ptr<CloudSaveBridge>(run, &run->cloud);
}

CloudSaveBridge& GameDriver::Cloud() const {
    const std::shared_ptr<CloudSaveBridge> running = cloud.lock();
    if (!running || !runtime)
        throw std::runtime_error("The test looked into the cloud of an app that does not run.");
    return *running;
}

void GameDriver::Launch() {
    Boot();
    WaitUntil([&] { return Scene().name == "MainScene"; });
    Step(2);
    // The tips follow the tutorial: a test that does not play it sees none of them either.
    if (!playsTutorial) {
        for (const std::string_view tip : TutorialTips::NAMES)
            TutorialProgress::MarkTipDone(tip);
    }
}

void GameDriver::LaunchAndPlay() {
    Launch();
    Tap("Play");
}

void GameDriver::WaitForWindowsAtRest() {
    const Workspace* workspace = Scene().GetInChildren<Workspace>();
    if (!workspace)
        return;
    // A camera move that waits, as behind the research tree, leaves them at rest too.
    const auto places = [&] {
        std::vector<engine::Rect> placed{
            {workspace->view.ContentPosition(), engine::Vec2(workspace->ZoomFactor())}};
        for (const Window* window : workspace->OpenWindows())
            placed.push_back(window->GetRect().WorldRect());
        return placed;
    };
    // A move that starts in a frame shows only in the next.
    constexpr int STILL_FRAMES = 3;
    int still = 0;
    std::vector<engine::Rect> before = places();
    WaitUntil([&] {
        std::vector<engine::Rect> now = places();
        still = now == std::exchange(before, now) ? still + 1 : 0;
        return still > STILL_FRAMES;
    });
}

void GameDriver::UseSystemKeyboard() {
    if (runtime)
        OptionHolder::SetOptionForTheRun("Keyboard type", std::string("system"));
    else
        WriteOptionBeforeLaunch("Keyboard type", "system");
}

void GameDriver::Quit() {
    // As the host quits: going to the background first, and what that began may end within its time.
    GoToBackground();
    StayInBackground(engine::BackgroundWork::QUIT_SECONDS);
    runtime->Quit();
    runtime.reset();
}

void GameDriver::Kill() {
    runtime.reset();
}

} // namespace qeld
