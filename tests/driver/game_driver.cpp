#include "driver/game_driver.h"

#include "app/game.h"
#include "core/options/option_holder.h"
#include "engine/base/files/file_system.h"
#include "saves/tutorial_progress.h"
#include "tutorial/tips/tutorial_tips.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld {

void GameDriver::WriteOptionBeforeLaunch(std::string_view name, std::string_view value) {
    // Into the file, before the run reads it: the run's options are not loaded yet. An entry of the same name
    // that a store of the test wrote is replaced.
    const engine::Path options = data.path / "options.txt";
    std::string text =
        engine::FileSystem::FileExists(options) ? engine::FileSystem::ReadText(options) : std::string();
    const std::string entry = fmt::format("{} = {}", name, value);
    const std::string prefix = fmt::format("{} =", name);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (std::string_view(text).substr(start, end - start).starts_with(prefix)) {
            if (std::string_view(text).substr(start, end - start) != entry) {
                text.replace(start, end - start, entry);
                engine::FileSystem::Write(options, text);
            }
            return;
        }
        start = end + 1;
    }
    const std::string_view separator = text.empty() || text.ends_with('\n') ? "" : "\n";
    engine::FileSystem::Append(options, fmt::format("{}{}\n", separator, entry));
}

void GameDriver::Boot() {
    if (!playsTutorial)
        WriteOptionBeforeLaunch(TutorialProgress::NewSavesOption, "disabled");
    runtime.emplace(profile, services, data.path, audioOutput);
    StartGame(*runtime);
}

void GameDriver::Launch() {
    Boot();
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
    if (runtime)
        OptionHolder::SetOption("Keyboard type", std::string("system"));
    else
        WriteOptionBeforeLaunch("Keyboard type", "system");
}

void GameDriver::Quit() {
    runtime->Quit();
    runtime.reset();
}

void GameDriver::Kill() {
    runtime.reset();
}

} // namespace qeld
