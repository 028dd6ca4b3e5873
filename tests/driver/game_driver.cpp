#include "driver/game_driver.h"

#include "app/game.h"
#include "core/options/option_holder.h"
#include "engine/base/files/file_system.h"
#include "saves/tutorial_progress.h"
#include "tutorial/tips/tutorial_tips.h"

#include <fmt/format.h>

namespace qeld {

void GameDriver::Launch() {
    if (!playsTutorial) {
        // Into the file, before the run reads it: the run's options are not loaded yet.
        const engine::Path options = data.path / "options.txt";
        const std::string text =
            engine::FileSystem::FileExists(options) ? engine::FileSystem::ReadText(options) : std::string();
        if (text.find(TutorialProgress::NewSavesOption) == std::string::npos) {
            const std::string_view separator = text.empty() || text.ends_with('\n') ? "" : "\n";
            engine::FileSystem::Append(
                options, fmt::format("{}{} = disabled\n", separator, TutorialProgress::NewSavesOption));
        }
    }
    runtime.emplace(profile, services, data.path, audioOutput);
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
