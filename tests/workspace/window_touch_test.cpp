#include "editor/editor_game.h"
#include "platform/display_metrics.h"
#include "ui/scale/ui_scale.h"
#include "workspace/every_way_up.h"

namespace qeld {
namespace {

constexpr float TOUCH_TARGET_MM = 7;

class WindowsEveryWayUp : public EditorGame<HeldGame> {
protected:
    static float Millimetres(float pixels) {
        return pixels / DisplayMetrics::Dpi() * DisplayMetrics::MM_PER_INCH;
    }
    static engine::Rect PartRect(const Window& window, std::string_view name) {
        return engine::RectOf(*window.Owner().FindDescendant(name))->WorldRect();
    }
};

INSTANTIATE_TEST_SUITE_P(, WindowsEveryWayUp, EveryWayUp(), testing::PrintToStringParamName());

// On a phone at zoom 1, on a tablet where it frames a small farm: the size option, which draws a sideways
// phone's whole game screen smaller, undone.
TEST_P(WindowsEveryWayUp, TheHeaderButtonsAndTheGripSuitAFinger) {
    const float zoom = UIScale::IsPhone() ? 1 : workspace->framing.FarmClosestZoom() * UIScale::Setting();
    workspace->view.SetZoom(zoom / UIScale::Setting());
    Window& code = *Open("main", "harvest()", {0.02f, 0.7f}).HostWindow();
    Window& docs = workspace->AddNewDocsWindow("docs/home.md");
    Step(2);
    SaveScreenshot("window_buttons_" + GetParam().name);

    const std::pair<const Window*, std::vector<std::string_view>> headers[] = {
        {&code, {"Run", "Step", "Minimize", "Fullscreen", "Close"}},
        {&docs, {"Home", "Minimize", "Fullscreen", "Close"}}};
    for (const auto& [window, names] : headers) {
        for (const std::string_view name : names)
            EXPECT_GE(Millimetres(PartRect(*window, name).Height()), TOUCH_TARGET_MM - 0.01f) << name;
    }
    EXPECT_GE(Millimetres(PartRect(code, "ResizeHandle").Height()), TOUCH_TARGET_MM - 0.01f);

    code.EnterFullscreen();
    Step(2);
    for (const std::string_view name : {"Run", "Step", "Minimize", "Fullscreen"})
        EXPECT_GE(Millimetres(PartRect(code, name).Height()), TOUCH_TARGET_MM - 0.01f)
            << "fullscreen " << name;
    code.ExitFullscreen();
    Step(2);

    docs.Close();
    Step();
    const engine::Rect minimize = PartRect(code, "Minimize");
    Tap(minimize.Center() + engine::Vec2(0, minimize.Height() / 2 - 1));
    EXPECT_TRUE(code.IsMinimized());
}

} // namespace
} // namespace qeld
