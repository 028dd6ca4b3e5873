#include "editor/editor_game.h"
#include "platform/display_metrics.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"
#include "workspace/every_way_up.h"

namespace qeld {
namespace {

// Of a rectangle that is exactly as tall.
constexpr float AT_LEAST_MM = style::TOUCH_TARGET_MM - 0.01f;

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
    workspace->view.SetZoom(UIScale::IsPhone() ? 1 / UIScale::Setting()
                                               : workspace->framing.FarmClosestZoom());
    Window& code = *Open("main", "harvest()", {0.02f, 0.7f}).HostWindow();
    Window& docs = workspace->AddNewDocsWindow("docs/home.md");
    Step(2);
    SaveScreenshot("window_buttons_" + GetParam().name);

    const std::pair<const Window*, std::vector<std::string_view>> headers[] = {
        {&code, {"Run", "Step", "Minimize", "Fullscreen", "Close"}},
        {&docs, {"Home", "Minimize", "Fullscreen", "Close"}}};
    for (const auto& [window, names] : headers) {
        for (const std::string_view name : names)
            EXPECT_GE(Millimetres(PartRect(*window, name).Height()), AT_LEAST_MM) << name;
    }
    EXPECT_GE(Millimetres(PartRect(code, "ResizeHandle").Height()), AT_LEAST_MM);

    code.EnterFullscreen();
    Step(2);
    for (const std::string_view name : {"Run", "Step", "Minimize", "Fullscreen"})
        EXPECT_GE(Millimetres(PartRect(code, name).Height()), AT_LEAST_MM) << "fullscreen " << name;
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
