/*
 * Each refresh compares the research's standing with the one last shown and repaints on a
 * difference, so the box follows the farm without being told of purchases. Rebuild caches the cost
 * that Refresh then checks against the inventory. The tooltip holds the way back: its action calls
 * PerformUnlock, which changes the farm and leaves the repaint to the next refresh.
 */
#include "docs/research/unlock_box.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "docs/research/connector_lines.h"
#include "engine/scene/tween.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/sound/audio_event_manager.h"
#include "ui/theme/color_theme.h"
#include "workspace/tooltip/tooltip_utils.h"

namespace qeld {
namespace {

constexpr float PULSE_SECONDS = 0.1f;
constexpr float PULSE_SCALE = 1.5f;
// The share of the way to that scale at which the pulse turns back.
constexpr float PULSE_PEAK = 0.2f;

float EaseOutAndBack(float t) {
    // A parabola that is 0 at both ends and PULSE_PEAK at t = 0.5. With a target scale of 1.5, a
    // box of scale 1 grows to 1 + 0.5 * 0.2 = 1.1 and returns.
    return PULSE_PEAK * 4 * t * (1 - t);
}

} // namespace

bool UnlockBox::Refresh(const ColorTheme& theme, int level, bool unlockable, bool awaitedOwned,
                        const ItemBlock& inventory) {
    const UnlockBoxLook::Progress now{UnlockStateOf(level, unlockSO.maxUnlockLevel, unlockable), level,
                                      unlockable};
    // After InvalidateVisuals the stored state is None, which UnlockStateOf never gives, so this
    // differs even at the same level.
    const bool changed = std::exchange(shown, now) != now;
    // Comes before the check of the inventory, which needs the cost of the new level.
    if (changed)
        Rebuild(theme);

    // A research that waits for another one cannot be bought yet, so its button greys like an unpaid one.
    const bool canPay = IsForSale(now.state) && awaitedOwned && inventory.Contains(currentCost);
    // The exchange stands first so that it runs even when `changed` is true; PaintFrame reads the
    // new value.
    if (std::exchange(affordable, canPay) != canPay || changed)
        look->PaintFrame(theme, now.state, affordable);

    // A copy, since the tooltip asks again and so replaces the callback.
    if (const std::function<void()> update = changed ? updateTooltipCallback : nullptr)
        update();
    return changed;
}

void UnlockBox::Rebuild(const ColorTheme& theme) {
    currentCost = sim.GetUnlockCost(unlockSO);
    look->Paint(theme, shown);
    lines.SetColor(shown.level > 0 ? theme.unlocks.lineUnlocked : theme.unlocks.lineLocked);
    // A simulated farm may have any levels, and leaves no box behind that could switch them on again.
    if (shown.state == UnlockState::TooHigh && !sim.IsSimulating())
        Achievements::SetCounted(false);
}

bool UnlockBox::PerformUnlock() {
    // Strictly above: at exactly the highest level the farm itself decides below.
    if (sim.NumUnlocked(unlockSO.unlockName) > unlockSO.maxUnlockLevel) {
        if (sim.IsSimulating())
            return false;
        Achievements::SetCounted(true);
        sim.ResetUnlocksToMax();
        return true;
    }
    if (!sim.UnlockOrUpgrade(unlockSO))
        return false;
    AudioEventManager::PlaySound(SoundEffectType::Unlock, engine::Vec3(0));
    if (const HatSO* hat = ResourceManager::GetHat(unlockSO.unlockedHat))
        sim.UnlockHat(*hat);
    return true;
}

std::optional<TooltipInfo> UnlockBox::GetTooltipInfo(std::function<void()> updateTooltip) {
    // A callback still set means that the tooltip is open and merely asks again, so the box pulses
    // once per opening. TooltipGone clears it.
    if (!updateTooltipCallback)
        PlayPulse();
    updateTooltipCallback = std::move(updateTooltip);

    std::optional<TooltipInfo> info = TooltipUtils::UnlockTooltip(sim, unlockSO.unlockName);
    if (info) {
        info->action = CreateTooltipAction();
        info->pulsing = &GetRect();
        // Holds a reference that can turn null, since the tooltip may outlast the box.
        info->neighbours = [box = engine::Ref<UnlockBox>(this)] {
            return box ? box->OtherBoxRects() : std::vector<engine::Rect>{};
        };
    }
    return info;
}

std::optional<TooltipAction> UnlockBox::CreateTooltipAction() {
    // A locked research gets a button too, greyed because it is not affordable.
    const std::string_view labelKey = ActionLabelKey(shown.state, shown.level);
    if (labelKey.empty())
        return std::nullopt;
    const engine::Ref<UnlockBox> box = this;
    return TooltipAction{
        .labelKey = std::string(labelKey),
        .interactable = [box] { return box && (box->affordable || box->State() == UnlockState::TooHigh); },
        .onClick =
            [box] {
                if (box)
                    box->PerformUnlock();
            }};
}

std::vector<engine::Rect> UnlockBox::OtherBoxRects() const {
    std::vector<engine::Rect> rects;
    for (const std::unique_ptr<engine::Object>& child : Owner().Parent()->Children()) {
        if (child.get() != &Owner() && child->IsActive() && child->Get<UnlockBox>())
            rects.push_back(engine::RectOf(*child)->WorldRect());
    }
    return rects;
}

void UnlockBox::PlayPulse() {
    if (!pulse.IsRunning()) {
        pulse = engine::TweenScale(Owner(), {PULSE_SCALE, PULSE_SCALE, 1},
                                   {.seconds = PULSE_SECONDS, .ease = EaseOutAndBack, .unscaledTime = true});
    }
}

} // namespace qeld
