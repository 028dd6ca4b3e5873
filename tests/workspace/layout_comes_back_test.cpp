#include "driver/game_test.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include "engine/base/files/file_system.h"
#include <fmt/format.h>

namespace qeld {
namespace {

struct Seen {
    float zoom;
    engine::Vec2 farmOffset;
    std::vector<std::pair<std::string, engine::Rect>> windows;
};

Seen Look(GameDriver& game) {
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    Seen seen{workspace.ZoomFactor(), workspace.view.FarmOffset(), {}};
    for (const Window* window : workspace.OpenWindows())
        seen.windows.emplace_back(window->windowName + (window->IsMinimized() ? " (min)" : "") +
                                      fmt::format(" set {} {} anch {} {}", window->playerSetSize.x,
                                                  window->playerSetSize.y, window->GetRect().AnchoredPosition().x,
                                                  window->GetRect().AnchoredPosition().y),
                                  window->GetRect().WorldRect());
    return seen;
}

void Print(const Seen& seen) {
    fmt::print("zoom {} offset {} {}\n", seen.zoom, seen.farmOffset.x, seen.farmOffset.y);
    for (const auto& [name, rect] : seen.windows)
        fmt::print("  {} ({}, {}) {} x {}\n", name, rect.min.x, rect.min.y, rect.Width(), rect.Height());
}

class LayoutComesBack : public GameTest {
protected:
    LayoutComesBack() : GameTest(engine::DeviceProfile::Tablet()) {}
};

TEST_F(LayoutComesBack, Explore) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    Wheel(ScreenSize() * 0.5f, -3);
    Wait(0.5f);
    Drag(ScreenSize() * engine::Vec2(0.5f, 0.9f), {-100, -60});
    Wait(0.5f);
    for (int i = 0; i < 4; ++i)
        Tap("Plus");
    Wait(0.5f);
    Window& page = *workspace.GetOpenWindow("docs0");
    page.playerSetSize = {700, 500};
    page.UpdateSize();
    workspace.GetOpenWindow("f1")->SetMinimized(true);
    workspace.GetOpenWindow("f2")->DockOnto(workspace.GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    SaveScreenshot("lcb_before");
    const Seen before = Look(*this);
    Print(before);
    Quit();
    fmt::print("{}\n", engine::FileSystem::ReadText(data.path / "Saves/Save0/save.json"));
    LaunchAndPlay();
    WaitForWindowsAtRest();
    SaveScreenshot("lcb_after");
    Print(Look(*this));
    Quit();
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Print(Look(*this));
}

} // namespace
} // namespace qeld
