#include "driver/game_driver.h"

#include "app/game.h"
#include "core/options/option_holder.h"
#include "saves/tutorial_progress.h"
#include "tutorial/tips/tutorial_tips.h"

namespace qeld {

void GameDriver::Launch() {
    runtime.emplace(profile, services, data.path, audioOutput);
    if (!playsTutorial)
        OptionHolder::SetOption(TutorialProgress::NewSavesOption, std::string("disabled"));
    StartGame(*runtime);
    WaitUntil([&] { return Scene().name == "MainScene"; });
    Step(2);
    // The tips follow the tutorial: a test that does not play it sees none of them either.
    if (!playsTutorial) {
        for (const std::string_view tip : TutorialTips::NAMES)
            TutorialProgress::MarkTipDone(tip);
    }
}

void GameDriver::LaunchAndPlay() {
    Launch();
    Tap("Play");
}

void GameDriver::UseSystemKeyboard() {
    OptionHolder::SetOption("Keyboard type", std::string("system"));
}

void GameDriver::Quit() {
    runtime->Quit();
    runtime.reset();
}

void GameDriver::Kill() {
    runtime.reset();
}

} // namespace qeld
