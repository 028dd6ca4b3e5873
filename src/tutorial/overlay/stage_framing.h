// Moves the workspace camera so that the stage (the farm, and in most steps the main code window) fits the
// stage region of the screen, keeps it there while the layout settles, and gives up once the player moves
// the view. It also hides a code window and fades it back in, and frames the start of a game whose player
// declined the tutorial.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <functional>
#include <optional>

namespace qeld {

namespace engine {
class CanvasGroup;
}

class CodeWindow;
class Window;
class Workspace;
struct TutorialSettings;

class StageFraming {
public:
    // Calls in a row in which the stage must stay still before its fit is tested.
    static constexpr int SETTLE_FRAMES = 4;
    // Pixels by which the stage may overhang its region on each side and still fit.
    static constexpr float FIT_TOLERANCE_PX = 4;

    using Easing = std::function<float(float)>;

    // `farmOnly` tells whether the stage is the farm alone.
    StageFraming(const TutorialSettings& root, Workspace& workspace, std::function<bool()> farmOnly);

    engine::Rect RegionPx() const;

    void Frame(CodeWindow* main);
    void Frame(CodeWindow* main, float seconds, Easing easing);
    // Frames and starts keeping the stage in view.
    void FrameKeptInView(CodeWindow* main);
    // Frames again, without taking the view back from a player who took it over.
    void FrameAgain(CodeWindow* main);
    // Every frame while a script waits.
    void KeepInView(CodeWindow* main);
    // The window hangs centred below the farm.
    void HangWindowBelowFarm(CodeWindow& main);
    // Every frame of a chapter: once a phone turns, a window that still hangs where it was hung below the
    // farm hangs again, over the dirt upright or clear of it sideways, and the stage is framed again.
    void HangAgainIfTurned(CodeWindow* main);

    void SetWindowHidden(CodeWindow* cw, bool hidden);
    // Every frame: a window being shown again fades in over a third of a second.
    void UpdateHiddenWindowFade();
    void ShowHiddenWindowNow();
    bool FadingInHiddenWindow() const { return _hiddenWindow && _fadeInHiddenWindow; }

    int StillFrames = 0;

    // For a player who declined the tutorial: the page above the farm and the code below it.
    static void FrameStartWithoutTutorial(Workspace& workspace, Window* docs, CodeWindow* main);
    static bool PlayerTouching();

    static bool Fits(const engine::Rect& inner, const engine::Rect& outer);
    // The corners are less than half a pixel apart.
    static bool SameRect(const engine::Rect& a, const engine::Rect& b);

private:
    const TutorialSettings& _root;
    Workspace& _workspace;
    std::function<bool()> _farmOnly;
    engine::Ref<engine::CanvasGroup> _hiddenWindow;
    bool _fadeInHiddenWindow = false;
    std::optional<engine::Rect> _seen;
    std::optional<engine::Rect> _framedAt;
    engine::Rect _regionFramedAt{};
    bool _framePending = false;
    bool _leftToPlayer = false;
    // The window last hung below the farm, and whether it hung over the dirt.
    engine::Ref<Window> _hungWindow;
    bool _hungOverDirt = false;
};

} // namespace qeld
