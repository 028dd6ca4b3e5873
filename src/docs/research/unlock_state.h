#pragma once

#include <string_view>

namespace qeld {

// Where a research stands. `None` is a box that has yet to look; `TooHigh` is a level above the highest,
// which no purchase gives.
enum class UnlockState { None, Unlocked, Locked, Unlockable, Upgradable, TooHigh };

// A research is `unlockable` when all of its ancestors are owned.
constexpr UnlockState UnlockStateOf(int level, int maxLevel, bool unlockable) {
    if (level >= maxLevel)
        return maxLevel > 1 && level > maxLevel ? UnlockState::TooHigh : UnlockState::Unlocked;
    if (!unlockable)
        return UnlockState::Locked;
    return level > 0 ? UnlockState::Upgradable : UnlockState::Unlockable;
}

constexpr bool IsForSale(UnlockState state) {
    return state == UnlockState::Unlockable || state == UnlockState::Upgradable;
}

// The label of the button in a research's tooltip; empty when it has none.
constexpr std::string_view ActionLabelKey(UnlockState state, int level) {
    if (state == UnlockState::None || state == UnlockState::Unlocked)
        return {};
    if (state == UnlockState::TooHigh)
        return "unlock_button_reset";
    return level > 0 ? "unlock_button_upgrade" : "unlock_button_unlock";
}

} // namespace qeld
