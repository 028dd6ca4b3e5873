/*
 * Decides from an option's category and name, and from whether a keyboard host exists, if the
 * option is offered.
 */
#include "menus/settings/settings_offer.h"

#include "workspace/window/keyboard_host.h"

#include <algorithm>

namespace qeld::SettingsOffer {
namespace {

// These act on the game's own on-screen keyboard and its selection bar.
constexpr std::string_view NEED_KEYBOARD_HOST[] = {"Selection menu"};

bool Lists(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace

bool OfferedNow(const OptionSO& option) {
    const bool needsHost =
        option.category == KEYBOARD_CATEGORY || Lists(NEED_KEYBOARD_HOST, option.optionName);
    // The host is looked up at each call and not remembered, so the answer can change while the
    // game runs.
    return !needsHost || IKeyboardHost::Inst() != nullptr;
}

bool ShapesCustomKeyboard(const OptionSO& option) {
    return option.category == KEYBOARD_CATEGORY && option.optionName != KEYBOARD_TYPE_OPTION;
}

} // namespace qeld::SettingsOffer
