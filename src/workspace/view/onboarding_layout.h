#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <optional>

namespace qeld {

class Window;
class Workspace;

// The window's rectangle in the units of the container.
engine::Rect WindowContainerRect(const Window& window);

// A first game's portrait screen: the docs window above the farm and the code window below it, zoomed so
// that all three fit.
class OnboardingLayout {
public:
    // The clearance that the farm normally keeps below itself, in cells.
    static constexpr float ONBOARDING_CLEARANCE_BELOW_CELLS = 0.6f;

    explicit OnboardingLayout(Workspace& workspace) : workspace(workspace) {}

    // Only records the windows; FarmFraming::CenterCameraOnFarm applies the layout.
    void BeginOnboardingLayout(Window* docsWindow, Window* codeWindow, bool asTitlePage);
    // False when either window is gone, fullscreen or minimised.
    bool TryFrameOnboardingLayout();
    // Sideways there is no room to stack them: the two windows are only moved wholly into view.
    void KeepInView();

    // Hangs the window centred below the farm.
    void PlaceBelowFarm(Window& window, bool overDirt);
    // To within a unit, where PlaceBelowFarm put it at the current zoom.
    bool HangsBelowFarm(const Window& window, bool overDirt) const;
    // The farm with its clearance, in the units of the container at the current zoom.
    engine::Rect OnboardingFarmBounds(float belowCells = ONBOARDING_CLEARANCE_BELOW_CELLS) const;

private:
    float FittingZoom(float barHeight) const;
    void CenterStack(float barHeight);

    Workspace& workspace;
    engine::Ref<Window> docs;
    engine::Ref<Window> code;
    bool onboardingAsTitlePage = false;
    std::optional<float> titlePageBarHeight;
};

} // namespace qeld
