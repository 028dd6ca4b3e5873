#pragma once

#include "saves/slots/load_screen_saves.h"
#include "saves/transfer/save_transfer.h"
#include "ui/scale/ui_scale.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The decisions of the slot screen that need no widget: its measures, what a card says, where the actions
// menu goes and which slot takes over from a deleted one.
namespace qeld::LoadScreenRules {

struct Tuning {
    float columnSpacing = 15.4f;
    float listSpacing = 12.8f;
    float rowSpacing = 15.4f;
    float newGamePadding = 30;
    float newGameLeastPadding = 12;
    float greyedAlpha = 0.45f;
    float landscapeMenuWidth = 520;
    float landscapeMenuMaxFraction = 0.72f;
    float squareMenuWidth = 602;
    float squareMenuMargin = 18;
    // From this inner width of the panel the cards go two to a row.
    float wideFrom = 900;
};

// A count on a card: bold, a little larger, in the theme's text colour ("#RRGGBB").
std::u16string CardNumber(int number, std::string_view textColor);

// The slot after the deleted one in list order, else the one before it.
std::optional<size_t> NeighbourOf(size_t index, size_t count);

// The width of the actions menu when it is centred rather than a bottom sheet.
float CentredMenuWidth(EShape shape, float panelWidth, const Tuning& tuning = {});

// The side padding of the new-game button when the bar has `room` to spare beyond both buttons' content.
float NewGamePadding(float room, const Tuning& tuning = {});

// The bottom padding of the sheet, which reaches under the screen's edge and its safe inset. Halves round
// to even.
float SheetBottomPadding(float padding, float overhang, float safeBottom);

// The line that the name popup shows for a refusal; none for those that typing cannot cause.
std::optional<std::string_view> RefusalKey(LoadScreenSaves::ERenameRefusal refusal);

// The headline and body of an import's refusal. Without folders to pick, the bodies speak of zips alone.
std::pair<std::string_view, std::string_view> ImportRefusalKeys(SaveTransfer::ERefusal refusal,
                                                                bool picksFolders);

// One line for each change that a clean-up made, in a fixed order.
std::vector<std::string_view> ChangeKeys(unsigned changes);

// "load_screen_play" for the current slot, else "load".
std::string_view GoKey(bool chosenIsCurrent);

} // namespace qeld::LoadScreenRules
