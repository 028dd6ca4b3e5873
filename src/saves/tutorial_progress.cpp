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

void TutorialProgress::ResetStatics(bool tutorialCanRun) {
    canRun = tutorialCanRun;
    Load({});
}

void TutorialProgress::Load(std::string_view serialized) {
    MainSection = Done;
    doneTips.clear();
    for (const std::string_view piece : engine::Split(serialized, ";")) {
        if (piece.starts_with(MAIN_KEY)) {
            const auto section = engine::ParseInteger(piece.substr(MAIN_KEY.size()));
            if (section && std::in_range<int>(*section))
                MainSection = static_cast<int>(*section);
        } else if (piece.starts_with(DONE_KEY)) {
            for (const std::string_view tip : engine::Split(piece.substr(DONE_KEY.size()), ","))
                MarkTipDone(tip);
        }
    }
    doneTips.erase("");
}

std::string TutorialProgress::Serialize() {
    return fmt::format("{}{};{}{}", MAIN_KEY, MainSection, DONE_KEY, fmt::join(doneTips, ","));
}

void TutorialProgress::StartNewGame() {
    doneTips.clear();
    MainSection = canRun && OptionHolder::IsEnabled(NewSavesOption, "enabled") ? 0 : Done;
}

void TutorialProgress::FinishMain() {
    MainSection = Done;
    OptionHolder::SetOption(NewSavesOption, std::string("disabled"));
}

} // namespace qeld
