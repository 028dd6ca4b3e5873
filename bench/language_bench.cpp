// What a language costs on the main thread: reading its tables and its home page from nothing, and the whole
// frame in which the player switches to it, in which every open screen takes on its texts.
//
// German stands for every translation; where it does not ship yet, English with a mark before every text
// plays it, which reads as much and changes every label.

#include "core/localization/localizer.h"
#include "core/localization/localizer_texts.h"
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "driver/game_driver.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/file_system.h"
#include "engine/base/text/strings.h"
#include "engine/canvas/draw/label.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <ranges>

namespace qeld {
namespace {

using Clock = std::chrono::steady_clock;
using engine::Assets;

constexpr std::string_view TRANSLATION = "DE";

// The shipped files, with German among them.
class WithTranslation {
public:
    WithTranslation() {
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "Languages")
                std::filesystem::create_symlink(entry.path(), assets.path / entry.path().filename());
        }
        const engine::Path languages = shipped / "Languages";
        std::filesystem::create_directory(assets.path / "Languages");
        for (const auto& entry : std::filesystem::directory_iterator(languages))
            std::filesystem::create_symlink(entry.path(),
                                            assets.path / "Languages" / entry.path().filename());
        if (!std::filesystem::exists(languages / TRANSLATION))
            WriteMarkedEnglish(languages / "EN", assets.path / "Languages" / TRANSLATION);
        Assets::SetRoot(assets.path);
    }
    ~WithTranslation() { Assets::SetRoot(shipped); }

private:
    static void WriteMarkedEnglish(const engine::Path& english, const engine::Path& folder) {
        std::filesystem::create_directories(folder / "Strings");
        std::filesystem::create_directory_symlink(english / "docs", folder / "docs");
        for (const auto& table : std::filesystem::directory_iterator(english / "Strings")) {
            const std::string text = engine::FileSystem::ReadText(table.path());
            engine::FileSystem::Write(folder / "Strings" / table.path().filename(),
                                      engine::ReplaceAll(text, " = ", " = ¡"));
        }
    }

    const engine::Path shipped = std::filesystem::canonical(Assets::Root());
    TempFolder assets;
};

template <class Work>
void Time(benchmark::State& state, Work work) {
    const auto start = Clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// English is read too, for the keys that a translation lacks.
void LoadLanguage(benchmark::State& state) {
    const WithTranslation assets;
    const OptionStore options;
    const std::string language(state.range(0) ? TRANSLATION : "EN");
    for (auto _ : state) {
        const LocalizerTexts texts;
        Time(state, [&] {
            Localizer::LoadLang(language);
            benchmark::DoNotOptimize(Localizer::Localize("play"));
            benchmark::DoNotOptimize(Localizer::LoadDoc("docs/home.md"));
        });
    }
    state.SetLabel(language);
}
BENCHMARK(LoadLanguage)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame in which the language changes on the game screen, against a frame with nothing changed.
void SwitchFrame(benchmark::State& state, engine::DeviceProfile profile) {
    const WithTranslation assets;
    const LogCapture quiet;
    GameDriver game(std::move(profile));
    game.LaunchAndPlay();
    game.Step(10);
    bool translated = false;
    for (auto _ : state) {
        if (state.range(0))
            translated = !translated;
        Time(state, [&] {
            if (state.range(0))
                OptionHolder::SetOptionForTheRun("language", std::string(translated ? TRANSLATION : "EN"));
            game.Step();
        });
    }
    // How many labels a switch changes, to show that the frame relabelled the screen. The others show code,
    // names, numbers and pages that are the same in both languages.
    const auto texts = [&] {
        std::vector<std::u16string> shown;
        for (const engine::Label* label : game.Scene().GetAllInChildren<engine::Label>())
            shown.push_back(label->Text());
        return shown;
    };
    OptionHolder::SetOptionForTheRun("language", "EN");
    game.Step();
    const std::vector<std::u16string> english = texts();
    OptionHolder::SetOptionForTheRun("language", std::string(TRANSLATION));
    game.Step();
    const std::vector<std::u16string> german = texts();
    state.counters["labels"] = static_cast<double>(english.size());
    state.counters["changed"] =
        static_cast<double>(english.size() == german.size()
                                ? std::ranges::count_if(std::views::iota(size_t(0), english.size()),
                                                        [&](size_t at) { return english[at] != german[at]; })
                                : -1);
    state.SetLabel(state.range(0) ? "switching" : "unchanged");
}
BENCHMARK_CAPTURE(SwitchFrame, Phone, engine::DeviceProfile::Phone())
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SwitchFrame, Tablet, engine::DeviceProfile::Tablet())
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
