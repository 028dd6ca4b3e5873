#pragma once

#include "docs/research/unlock_box_look.h"
#include "engine/scene/task.h"
#include "ui/widgets/tooltip_info.h"

namespace qeld {

class ConnectorLines;
class MainSim;

// One research in the tree. A tap opens its tooltip, and the button in there buys the next level.
//
// It keeps nothing of its own: the menu tells it every frame how the farm stands, and it repaints when
// that has changed.
class UnlockBox : public engine::Widget, public ITooltipHandler {
public:
    UnlockBox(const UnlockSO& research, MainSim& sim, ConnectorLines& lines)
        : unlockSO(research), lines(lines), sim(sim) {}

    const UnlockSO& unlockSO;
    // To its children. They lie behind all boxes, and so on an object of their own.
    ConnectorLines& lines;

    // `unlockable` says that all of its ancestors are owned, `awaitedOwned` that the research it also
    // waits for, if any, has the level it needs. True when its state or level has changed.
    bool Refresh(const ColorTheme& theme, int level, bool unlockable, bool awaitedOwned,
                 const ItemBlock& inventory);
    // Has the next refresh repaint it.
    void InvalidateVisuals() { shown.state = UnlockState::None; }

    UnlockState State() const { return shown.state; }
    bool IsAffordable() const { return affordable; }

    // Buys a level, or takes every research that is too high back to its highest level. False when the farm
    // refuses.
    bool PerformUnlock();

    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override;
    void TooltipGone() override { updateTooltipCallback = nullptr; }
    TouchTriggerMode GetTouchTriggerMode() const override { return TouchTriggerMode::TapToToggle; }
    TouchTriggerMode GetMouseTriggerMode() const override { return TouchTriggerMode::TapToToggle; }

protected:
    void OnCreated() override { look.emplace(*this, unlockSO); }

private:
    void Rebuild(const ColorTheme& theme);
    std::optional<TooltipAction> CreateTooltipAction();
    // On the screen: what its tooltip best leaves in sight.
    std::vector<engine::Rect> OtherBoxRects() const;
    void PlayPulse();

    MainSim& sim;
    std::optional<UnlockBoxLook> look;
    UnlockBoxLook::Progress shown;
    ItemBlock currentCost;
    bool affordable = false;
    std::function<void()> updateTooltipCallback;
    engine::Task<> pulse;
};

} // namespace qeld
