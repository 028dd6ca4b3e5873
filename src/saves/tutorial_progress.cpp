/*
 * Moves the tutorial state between the running game and the text in its save, and sets it for a
 * new game or a finished tutorial. The functions share the pointer `current`; while it is null,
 * Load, StartNewGame and MarkTipDone do nothing and Serialize writes a finished tutorial.
 */
#include "saves/tutorial_progress.h"

#include "core/options/option_holder.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"

#include <fmt/format.h>

namespace qeld {
namespace {

constexpr std::string_view MAIN_KEY = "main=";
constexpr std::string_view DONE_KEY = "done=";

} // namespace

void TutorialProgress::Load(std::string_view serialized) {
    if (!current)
        return;
    // Reset first, so a missing or unreadable piece leaves its default: "main=x;done=a" gives Done
    // and the tip a.
    current->mainSection = Done;
    current->doneTips.clear();
    for (const std::string_view piece : engine::Split(serialized, ";")) {
        if (piece.starts_with(MAIN_KEY)) {
            const auto section = engine::ParseInteger(piece.substr(MAIN_KEY.size()));
            // A number too large for int counts as unreadable instead of being cut down.
            if (section && std::in_range<int>(*section))
                current->mainSection = static_cast<int>(*section);
        } else if (piece.starts_with(DONE_KEY)) {
            for (const std::string_view tip : engine::Split(piece.substr(DONE_KEY.size()), ","))
                MarkTipDone(tip);
        }
    }
    // No empty id stays, whatever Split makes of "done=" with nothing after it.
    current->doneTips.erase("");
}

std::string TutorialProgress::Serialize() {
    if (!current)
        return fmt::format("{}{};{}", MAIN_KEY, Done, DONE_KEY);
    return fmt::format("{}{};{}{}", MAIN_KEY, current->mainSection, DONE_KEY,
                       fmt::join(current->doneTips, ","));
}

void TutorialProgress::StartNewGame() {
    if (!current)
        return;
    current->doneTips.clear();
    current->mainSection = current->canRun && OptionHolder::IsEnabled(NewSavesOption, "enabled") ? 0 : Done;
}

void TutorialProgress::FinishMain() {
    if (current)
        current->mainSection = Done;
    // Set even without a state in use.
    OptionHolder::SetOptionForTheRun(NewSavesOption, std::string("disabled"));
}

void TutorialProgress::MarkTipDone(std::string_view tip) {
    if (current)
        current->doneTips.emplace(tip);
}

} // namespace qeld
