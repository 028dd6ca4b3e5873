#include "menus/load_screen/load_screen_rules.h"

#include "engine/base/text/format.h"

#include <cmath>

namespace qeld::LoadScreenRules {

std::u16string CardNumber(int number, std::string_view textColor) {
    return engine::Format(u"<color={0}><size=107%><b>{1}</b></size></color>", textColor, number);
}

std::optional<size_t> NeighbourOf(size_t index, size_t count) {
    if (index + 1 < count)
        return index + 1;
    if (index > 0 && index <= count)
        return index - 1;
    return std::nullopt;
}

float CentredMenuWidth(EShape shape, float panelWidth, const Tuning& tuning) {
    if (shape == EShape::Landscape)
        return std::min(tuning.landscapeMenuWidth, panelWidth * tuning.landscapeMenuMaxFraction);
    return std::min(tuning.squareMenuWidth, panelWidth - 2 * tuning.squareMenuMargin);
}

float NewGamePadding(float room, const Tuning& tuning) {
    return std::clamp(std::floor(room / 2), tuning.newGameLeastPadding, tuning.newGamePadding);
}

float SheetBottomPadding(float padding, float overhang, float safeBottom) {
    // The default rounding mode sends halves to the even neighbour.
    return padding + std::nearbyint(overhang + safeBottom);
}

std::optional<std::string_view> RefusalKey(LoadScreenSaves::ERenameRefusal refusal) {
    using enum LoadScreenSaves::ERenameRefusal;
    switch (refusal) {
    case Empty: return "load_screen_rename_empty";
    case Taken: return "load_screen_rename_taken";
    default: return std::nullopt;
    }
}

std::string_view GoKey(bool chosenIsCurrent) {
    return chosenIsCurrent ? "load_screen_play" : "load";
}

} // namespace qeld::LoadScreenRules
