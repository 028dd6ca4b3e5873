/*
 * Checks key combinations as text and the option table that is kept in options.txt. The Options
 * fixture owns a temporary data folder and an OptionStore; tests change options through the static
 * OptionHolder, look at the file itself, and build a new store to see what survives. Several tests
 * tell three outcomes apart: the value from the file, the option's own default, and the fallback
 * passed to the getter.
 */
#include "core/options/keyboard_options.h"
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <thread>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::KeyCode;
using testing::HasSubstr;

class Options : public testing::Test {
protected:
    // As at the next start of the game: a fresh store, loaded from the file.
    void Restart() {
        // The old store ends before the next one is built, so two never exist together and what
        // follows must come from the file.
        store.reset();
        store.emplace();
    }
    void RestartWith(std::string_view file) {
        data.Write("options.txt", file);
        Restart();
    }
    std::string File() const { return FileSystem::ReadText(data.path / "options.txt"); }

    // Declared before the store, so the folder and the log capture exist before it and outlive it.
    TempDataFolder data;
    LogCapture log;
    std::optional<OptionStore> store{std::in_place};
};

TEST(KeyCombinationText, ParsesAndPrints) {
    // The flags after the key are Alt, Ctrl and Shift. Cmd counts as Ctrl and the key may be a
    // small letter, but a small "ctrl" is no modifier and is skipped, which leaves plain S. A
    // number names a key by its code, and a text without a key gives nothing.
    const std::pair<const char*, std::optional<KeyCombination>> cases[] = {
        {"Ctrl Shift F5", KeyCombination{KeyCode::F5, false, true, true}},
        {"Cmd s", KeyCombination{KeyCode::S, false, true, false}},
        {"ctrl S", KeyCombination{KeyCode::S}},
        {"Alt 99999", KeyCombination{KeyCode{99999}, true}},
        {"Ctrl", std::nullopt},
        {"Ctrl ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KeyCombination::TryParse(text), expected) << text;
    EXPECT_EQ((KeyCombination{KeyCode::Mouse3, true, true, true}).ToString(), "Ctrl Alt Shift Mouse3");

    // A code whose printed text were empty, or the same as another code's, would not come back
    // here.
    for (int code = 1; code < engine::KEY_CODE_COUNT; ++code) {
        const KeyCombination binding{KeyCode{code}};
        EXPECT_EQ(KeyCombination::TryParse(binding.ToString()), binding) << code;
    }
}

TEST_F(Options, EveryDefaultHasTheTypeOfItsOption) {
    // Without this, an empty catalogue would pass the loop unchecked.
    ASSERT_THAT(OptionHolder::Catalogue(), testing::Not(testing::IsEmpty()));
    for (const OptionSO& option : OptionHolder::Catalogue()) {
        SCOPED_TRACE(option.optionName);
        if (option.kind == OptionKind::KeyBind)
            EXPECT_NE(OptionHolder::GetKeyCombination(option.optionName).key, KeyCode::None);
        else if (option.kind == OptionKind::Cycle)
            EXPECT_THAT(option.options, testing::Contains(option.defaultValue));
        else if (option.ValueType() == OptionValueType::Float)
            EXPECT_THAT(OptionHolder::GetFloat(option.optionName, -1),
                        testing::AllOf(testing::Ge(option.min), testing::Le(option.max)));
    }
    EXPECT_EQ(OptionHolder::GetKeyCombination("menu"), KeyCombination{KeyCode::Escape});
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(Options, AWriteSavesTheWholeTableAndSurvivesARestart) {
    RestartWith("from an old version = 7\n");
    OptionHolder::SetOptionForTheRun("code font size", 22.5f);
    OptionHolder::SetOptionForTheRun("undo", KeyCombination{KeyCode::U, true});
    // "SFX volume" was never set, so its line shows that a write puts out defaults too. The line
    // that came with the file is kept as well.
    EXPECT_THAT(File(), HasSubstr("\nSFX volume = 1\n"));
    EXPECT_THAT(File(), testing::EndsWith("\nfrom an old version = 7\ncode font size = 22.5\n"));

    Restart();
    EXPECT_EQ(OptionHolder::GetFloat("code font size", 0), 22.5f);
    EXPECT_EQ(OptionHolder::GetKeyCombination("undo"), (KeyCombination{KeyCode::U, true}));
}

TEST_F(Options, OnlyPlainNumbersAreNumbers) {
    RestartWith("volume = 0.5");
    EXPECT_EQ(OptionHolder::GetFloat("volume", 9), 0.5f);
    // Signs, commas, exponents and stray characters make a value no number, so GetFloat gives the
    // fallback 9, while GetString still returns the text as it stands in the file.
    for (const std::string text : {"-0.5", "0,5", "1e-1", "0.5\r", "inf", "1.2.3", ""}) {
        RestartWith("volume = " + text + "\n");
        EXPECT_EQ(OptionHolder::GetFloat("volume", 9), 9) << text;
        EXPECT_EQ(OptionHolder::GetString("volume", "?"), text);
    }
    RestartWith("volume = 0.5 = 0.25\n");
    // The second " = " keeps this line from setting the volume at all. The result is therefore the
    // option's default 1, not 9, which is for a value that is there but is no number.
    EXPECT_EQ(OptionHolder::GetFloat("volume", 9), 1);
}

TEST_F(Options, AnySlotNameSurvivesARestartAndNoValueAddsLines) {
    // "a = b" holds the file's own separator and must still come back whole.
    for (const char* slot : {"2", "Home", "Farm 2", "a = b"}) {
        OptionHolder::SetOptionForTheRun("activeSave", slot);
        Restart();
        EXPECT_EQ(OptionHolder::GetString("activeSave"), slot);
    }
    // Written as it is, the line break would start a second line that switches another option on
    // at the next load.
    OptionHolder::SetOptionForTheRun("color theme", "Mine\nallow locked features = enabled");
    Restart();
    EXPECT_FALSE(OptionHolder::IsEnabled("allow locked features"));
}

TEST_F(Options, AFailingDiskLosesNeitherTheFileNorTheChange) {
    RestartWith("volume = 0.5\n");
    std::string announced;
    const auto subscription = OptionHolder::OnOptionChanged.Subscribe([&](auto name) { announced = name; });
    {
        // Writes fail only inside these braces. The new value must still be in memory and
        // announced, and the old file must stay whole.
        const engine::FileFaults faults(
            [](auto operation, auto&) { return operation == engine::FileOperation::Write; });
        OptionHolder::SetOptionForTheRun("volume", 0.25f);
    }
    EXPECT_EQ(OptionHolder::GetFloat("volume", 9), 0.25f);
    EXPECT_EQ(announced, "volume");
    EXPECT_EQ(File(), "volume = 0.5\n");

    Restart();
    // The store reads its file at the first lookup, not when it is built, so faults set up after
    // Restart still hit that read. The volume is then the default 1 instead of the 0.5 in the
    // file.
    const engine::FileFaults faults(
        [](auto, const engine::Path& path) { return path.filename() == "options.txt"; });
    EXPECT_EQ(OptionHolder::GetFloat("volume", 9), 1);
    // One error for the failed write and one for the failed read.
    EXPECT_THAT(log.TakeErrors(), testing::SizeIs(2));
}

TEST_F(Options, ALineThatNamesNoOptionIsSaid) {
    RestartWith("keyboard type = system\ncolor theme = Dusk\n");
    // Names are compared with their capitals, so "keyboard type" leaves "Keyboard type" at its
    // default.
    EXPECT_EQ(OptionHolder::GetString("Keyboard type"), "custom");
    EXPECT_EQ(OptionHolder::GetString("color theme"), "Dusk");
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings.front(), HasSubstr("\"keyboard type\""));
}

// A value that its option does not offer and a line that is no "name = value" do nothing; each is said, and
// stays in the file for the player to mend.
TEST_F(Options, AValueTheOptionLacksAndALineWithoutEqualsAreSaidAndKept) {
    RestartWith("vibration = sometimes\nvibration off\nvolume = 0.5\n");
    EXPECT_EQ(OptionHolder::GetString("vibration"), "sometimes");
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 2u);
    // The order isn't that of the file: the line without equals is reported first, although it
    // comes second.
    EXPECT_THAT(warnings[0], HasSubstr("\"vibration off\""));
    EXPECT_THAT(warnings[1], HasSubstr("no value \"sometimes\""));
    // Saving another option rewrites the whole file, which is where the two bad lines could get
    // lost.
    ASSERT_TRUE(OptionHolder::SetOption("volume", 0.25f));
    EXPECT_THAT(File(), HasSubstr("vibration = sometimes\n"));
    EXPECT_THAT(File(), testing::EndsWith("\nvibration off\n"));
}

TEST_F(Options, TheKeyboardLayoutFallsBackToTheLocales) {
    OptionHolder::SetOptionForTheRun("Keyboard layout", " AZERTY ");
    // A known name wins over the locale, even with spaces around it. "dvorak" is not known, so the
    // locale decides: Qwertz for de-CH, and Qwerty for el.
    EXPECT_EQ(KeyboardLayoutOption::Current("de-CH"), EKeyboardLayout::Azerty);
    OptionHolder::SetOptionForTheRun("Keyboard layout", "dvorak");
    EXPECT_EQ(KeyboardLayoutOption::Current("de-CH"), EKeyboardLayout::Qwertz);
    EXPECT_EQ(KeyboardLayoutOption::Current("el"), EKeyboardLayout::Qwerty);
}

using OptionsAcrossThreads = Options;

TEST_F(OptionsAcrossThreads, AReaderSeesOnlyWholeValues) {
    // The two values differ much in length, so a half-copied one would match neither. The string
    // is declared before the thread that refers to it, so the thread is joined first.
    const std::string longValue(100, 'x');
    std::jthread reader([&](std::stop_token stop) {
        while (!stop.stop_requested())
            ASSERT_THAT(OptionHolder::GetString("print warnings"), testing::AnyOf("enabled", longValue));
    });
    for (int i = 0; i < 20; ++i)
        OptionHolder::SetOptionForTheRun("print warnings", i % 2 ? longValue : "enabled");
}

} // namespace
} // namespace qeld
