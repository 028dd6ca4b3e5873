// The keyboard settings preview and its test field.

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "engine/base/files/preferences.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/device/device.h"
#include "keyboard/preview/keyboard_feedback_switcher.h"
#include "keyboard/preview/keyboard_layout_switcher.h"
#include "keyboard/preview/keyboard_preview.h"
#include "keyboard/preview/keyboard_test_field.h"
#include "keyboard/preview/test_field_text.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "keyboard/widget/word_label.h"
#include "support/temp_folder.h"
#include "ui/widgets/simple_button.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace qeld {
namespace {

// Tests the text field's buffer and the breaking of word labels on their own, and the rest on a
// live preview that the fixture builds on a phone-sized game. Those tests follow one pattern: set
// an option for the run, step or wait so that the preview takes it up, then read the keys, the
// field, the screen or the device. Keys are looked up again for each reading, since an option can
// move or rebuild them. Positions, sizes and colours are compared with values taken earlier in the
// same test, so those readings must stay ahead of the change they are compared with.
TEST(TestFieldText, KeepsOneLineAndItsOwnHistory) {
    TestFieldText field;
    // The line break's two characters become one space and the tab another, so six characters go
    // in as five and the caret ends at 5.
    field.Replace({0, 0}, u"a\r\nb\tc");
    EXPECT_EQ(field.Text(), u"a b c");
    EXPECT_EQ(field.Selection(), (TextSpan{5, 0}));
    // A negative length collapses to a caret at the start given; it doesn't reach backwards.
    field.Select({2, -3}, false);
    EXPECT_EQ(field.Selection(), (TextSpan{2, 0}));
    EXPECT_TRUE(field.Clear());
    // Clearing an empty field reports false and leaves no step in the history, so the single Undo
    // below brings the text back.
    EXPECT_FALSE(field.Clear());
    field.Undo();
    EXPECT_EQ(field.Text(), u"a b c");
    EXPECT_TRUE(field.CanRedo());
    // A new edit after an undo drops what could have been redone.
    field.Replace({0, 0}, u"x");
    EXPECT_FALSE(field.CanRedo());

    TestFieldText many;
    // One edit more than the history holds: 100 can be undone, and the first "k" stays because its
    // step was dropped. Neighbouring insertions count as separate steps.
    for (int i = 0; i < 101; ++i)
        many.Replace({i, 0}, u"k");
    int undone = 0;
    while (many.Undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(many.Text(), u"k");
}

class PreviewOnPhone : public PhoneGame {
protected:
    void SetUp() override {
        // Has to come first, as the preview is created in the scene that the game sets up.
        PhoneGame::SetUp();
        preview = &KeyboardPreview::Create(Scene(), 2000);
        preview->Show();
        Step(3);
    }

    // Throws instead of returning null, so a missing key fails the test at once. Call it again
    // after an option change instead of keeping the reference.
    KeyboardKey& KeyOf(EKeyboardKey wanted) {
        for (KeyboardKey* key : preview->PreviewKeyboard().ActiveKeys()) {
            if (key->Key() == wanted)
                return *key;
        }
        throw std::runtime_error("The preview has no such key.");
    }
    void TapKey(EKeyboardKey key) {
        Tap(KeyOf(key).Background());
        Step(2);
    }

    KeyboardPreview* preview = nullptr;
};

TEST_F(PreviewOnPhone, TypesIntoItsFieldAndFollowsTheOptionsAtOnce) {
    TapKey(EKeyboardKey::Q);
    TapKey(EKeyboardKey::Parenthesis);
    EXPECT_EQ(preview->Field().Text(), u"q()");
    // The preview must reach higher than its keyboard, which leaves room for the field above the
    // keys.
    EXPECT_GT(preview->TopScreenY(), preview->PreviewKeyboard().RenderedHeightPixels());
    SaveScreenshot("keyboard_preview_phone");
    // Return empties the field, which holds a single line, instead of adding a line to it.
    TapKey(EKeyboardKey::Return);
    EXPECT_EQ(preview->Field().Text(), u"");

    // A squish set while a finger is down, as on its slider, waits for the finger to lift.
    const float tall = KeyOf(EKeyboardKey::Q).GetRect().WorldRect().Height();
    // Screen y runs upwards, so this point lies 20 pixels below the top edge, well away from the
    // keys.
    const Vec2 slider(ScreenSize().x / 2, ScreenSize().y - 20);
    Finger(1, engine::TouchPhase::Began, slider);
    Step(1);
    OptionHolder::SetOptionForTheRun("Keyboard squish", 100.0f);
    Step(2);
    // Compared exactly: until the finger lifts, the keys mustn't have begun to shrink.
    EXPECT_EQ(KeyOf(EKeyboardKey::Q).GetRect().WorldRect().Height(), tall);
    Finger(1, engine::TouchPhase::Ended, slider);
    Step(2);
    EXPECT_LT(KeyOf(EKeyboardKey::Q).GetRect().WorldRect().Height(), tall * 0.75f);

    // Taken before the switch: qwertz swaps Y and Z, so Z must land within a pixel of where Y was.
    const Vec2 y = PointOf(KeyOf(EKeyboardKey::Y).Background());
    OptionHolder::SetOptionForTheRun("Keyboard layout", std::string("qwertz"));
    Step(2);
    EXPECT_NEAR(glm::distance(PointOf(KeyOf(EKeyboardKey::Z).Background()), y), 0, 1);
}

TEST_F(PreviewOnPhone, LabelsItsWordKeysInThePlayersLanguage) {
    EXPECT_EQ(KeyOf(EKeyboardKey::Undo).LabelString(), u"undo");
    OptionHolder::SetOptionForTheRun("language", "DE");
    Step(2);
    EXPECT_EQ(KeyOf(EKeyboardKey::Undo).LabelString(), u"rückgängig");
    EXPECT_EQ(KeyOf(EKeyboardKey::Paste).LabelString(), u"einfügen");
    const std::vector<engine::Label*> fieldLabels =
        preview->Field().Owner().GetAllInChildren<engine::Label>();
    EXPECT_TRUE(std::ranges::any_of(fieldLabels, [](const engine::Label* label) {
        return label->Text() == u"Probier die Tasten hier aus";
    })) << "the field's placeholder";
    // The comment key is labelled as the table gives it, and shows its own icon, unlike the hash key.
    EXPECT_EQ(KeyOf(EKeyboardKey::Comment).LabelString(), u"#");
    EXPECT_TRUE(KeyOf(EKeyboardKey::Comment).LabelText().Text().empty());
    EXPECT_EQ(KeyOf(EKeyboardKey::Hashtag).LabelText().Text(), u"#");
    SaveScreenshot("keyboard_preview_phone_de");
}

// On the upright phone the word keys are narrow: the row's words share one size, on one line while each fits
// there at the smallest share of the key's size; a longer word takes two lines where its translation marks a
// break, and is never cut elsewhere. Every label stays inside its key.
TEST_F(PreviewOnPhone, LongWordKeysReadAtAGlanceInEveryLanguage) {
    // A letter key's font size is the measure that the smallest share is taken from.
    const float keySize = KeyOf(EKeyboardKey::Q).LabelText().FontSize();
    for (const std::string& language :
         {"EN", "DE", "CZ", "ES", "PT", "FR", "IT", "PL", "RU", "UA", "JA", "KO", "ZH", "TW"}) {
        OptionHolder::SetOptionForTheRun("language", language);
        Step(2);
        std::set<float> sizes;
        for (const EKeyboardKey word :
             {EKeyboardKey::Undo, EKeyboardKey::Redo, EKeyboardKey::Copy, EKeyboardKey::Paste}) {
            // Dereferenced unchecked, so each word in this list must have a text key; a key
            // without one can't be added here.
            const std::string textKey(*KeyboardKeyUtil::LabelTextKey(word));
            const std::u16string marked = Localizer::Localize(textKey);
            engine::Label& label = KeyOf(word).LabelText();
            const std::string text = language + " " + engine::ToUtf8(label.Text());
            EXPECT_GE(label.FontSize(), keySize * KeyboardKey::SMALLEST_WORD_SCALE - 0.5f) << text;
            EXPECT_TRUE(label.Text() == WordLabel::OneLine(marked) ||
                        label.Text() == WordLabel::TwoLines(marked))
                << text;
            // The drawn lines must match the line breaks in the text, so the layout hasn't wrapped
            // by itself: "kopie-\nren" has one break and must show two lines.
            EXPECT_EQ(label.Layout().LineCount(), std::ranges::count(label.Text(), u'\n') + 1) << text;
            const Vec2 room = label.GetRect().Size();
            const Vec2 used = label.Layout().RenderedSize();
            EXPECT_LE(used.x, room.x + 0.5f) << text;
            EXPECT_LE(used.y, room.y + 0.5f) << text;
            // Rounded to a tenth so that float noise doesn't count as a second size: 20.01 and
            // 19.98 both become 20.
            sizes.insert(std::round(label.FontSize() * 10) / 10);
        }
        EXPECT_EQ(sizes.size(), 1u) << language;
        if (language == "EN" || language == "DE" || language == "FR" || language == "RU" ||
            language == "KO" || language == "JA")
            SaveScreenshot("keyboard_word_keys_phone_" + language);
    }
    // Still in the loop's last language, so TW has to stay at the end of the list above.
    EXPECT_EQ(KeyOf(EKeyboardKey::Paste).LabelString(), u"貼上");
    OptionHolder::SetOptionForTheRun("language", "DE");
    Step(2);
    EXPECT_EQ(KeyOf(EKeyboardKey::Copy).LabelString(), u"kopieren");
    // The key's label string keeps the word whole, while the drawn text carries the hyphen and the
    // break.
    EXPECT_EQ(KeyOf(EKeyboardKey::Copy).LabelText().Text(), u"kopie-\nren");
    // Where every word fits on one line at the smallest share, none breaks beside the others.
    OptionHolder::SetOptionForTheRun("language", "FR");
    Step(2);
    for (const EKeyboardKey word :
         {EKeyboardKey::Undo, EKeyboardKey::Redo, EKeyboardKey::Copy, EKeyboardKey::Paste})
        EXPECT_EQ(KeyOf(word).LabelText().Text().find(u'\n'), std::u16string::npos)
            << engine::ToUtf8(KeyOf(word).LabelText().Text());
}

TEST(WordLabel, BreaksOnlyWhereItsTranslationMarksMostEvenly) {
    // A soft hyphen leaves a hyphen at the break; a space or a zero-width space vanishes there. Of
    // several marks the most even split wins: "kopieren" parts 5 and 3 rather than 2 and 6, and "a
    // bcdef" parts after "a b", not at its space. A mark at either end of a word gives no break,
    // since one half would be empty.
    const std::pair<std::u16string, std::u16string> cases[] = {{u"ko\u00ADpie\u00ADren", u"kopie-\nren"},
                                                               {u"ein\u00ADfügen", u"ein-\nfügen"},
                                                               {u"paste", u"paste"},
                                                               {u"\u00ADend\u00AD", u"end"},
                                                               {u"다시 실행", u"다시\n실행"},
                                                               {u"붙여\u200B넣기", u"붙여\n넣기"},
                                                               {u"a b\u00ADcdef", u"a b-\ncdef"}};
    for (const auto& [word, twoLines] : cases) {
        EXPECT_EQ(WordLabel::TwoLines(word), twoLines);
        // Both invisible marks must be gone from the one-line form, or they would be left in the
        // label's text.
        EXPECT_EQ(WordLabel::OneLine(word).find_first_of(u"\u00AD\u200B"), std::u16string::npos);
        EXPECT_EQ(WordLabel::CanBreak(word), twoLines.find(u'\n') != std::u16string::npos);
    }
}

// The glow is drawn by its shader, so the test reads the screen in the gap just above a key.
TEST_F(PreviewOnPhone, TheBacklightGlowsInARainbowRipplesFromKeysAndFadesOut) {
    // Takes a new screenshot on each call, so two calls compare two moments. The sample lies 2
    // pixels above the key's top edge, where the key's own face doesn't cover the glow.
    const auto glow = [&](EKeyboardKey key) {
        const engine::Rect face = KeyOf(key).Background().GetRect().WorldRect();
        const engine::Bitmap screen = Screenshot();
        // The picture's rows run up from the bottom, as the screen's y does.
        const engine::Color32 pixel =
            screen.At(static_cast<int>(face.Center().x), static_cast<int>(face.max.y + 2));
        return glm::vec3(pixel.r, pixel.g, pixel.b);
    };
    // The unlit colour, read before any backlight is on; both the brightening and the final fade
    // are measured against it.
    const glm::vec3 dark = glow(EKeyboardKey::Q);
    OptionHolder::SetOptionForTheRun("Keyboard backlight", std::string("RGB"));
    Wait(0.5f);
    EXPECT_GT(glm::length(glow(EKeyboardKey::Q)), glm::length(dark) + 30);
    // Q and P sit at opposite ends of the row, where the rainbow's hues should differ most
    // clearly.
    EXPECT_GT(glm::distance(glow(EKeyboardKey::Q), glow(EKeyboardKey::P)), 20) << "a rainbow across the keys";
    // Read just before the press and at the same key, so the difference below comes from the
    // ripple and not from another place in the rainbow.
    const float resting = glm::length(glow(EKeyboardKey::B));
    Finger(1, engine::TouchPhase::Began, PointOf(KeyOf(EKeyboardKey::B).Background()));
    Step(2);
    EXPECT_GT(glm::length(glow(EKeyboardKey::B)), resting + 20) << "a ripple from the pressed key";
    SaveScreenshot("keyboard_preview_rgb");
    Finger(1, engine::TouchPhase::Ended, PointOf(KeyOf(EKeyboardKey::B).Background()));

    OptionHolder::SetOptionForTheRun("Keyboard backlight", std::string("white"));
    Wait(0.5f);
    const glm::vec3 white = glow(EKeyboardKey::Q);
    // Near-equal red and blue tell white from the rainbow's tints.
    EXPECT_NEAR(white.r, white.b, 8);
    SaveScreenshot("keyboard_preview_white");
    OptionHolder::SetOptionForTheRun("Keyboard backlight", std::string("off"));
    Wait(1);
    EXPECT_LT(glm::distance(glow(EKeyboardKey::Q), dark), 6) << "faded out";
    // With the light off, the label must also be back without a material of its own.
    EXPECT_EQ(KeyOf(EKeyboardKey::Q).LabelText().GetMaterial(), nullptr);
}

class PreviewHeard : public PreviewOnPhone {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, where the game is brought
    // up.
    PreviewHeard() { audioOutput = engine::AudioOutput::Recording; }
};

TEST_F(PreviewHeard, SoundsVolumeAndVibrationFollowTheOptionsAtOnce) {
    int ticks = 0;
    // The handler writes to `ticks`, which is declared first and so outlives the subscription.
    const engine::Subscription counting =
        runtime->device.vibrated.Subscribe([&](const engine::VibrationRequest&) { ++ticks; });
    const engine::KeyFeedbackPlugin& plugin = runtime->device.keyFeedback;
    const Vec2 key = PointOf(KeyOf(EKeyboardKey::K).Background());
    // Returns how many "key_down" sounds play one frame after the touch and how many "key_up"
    // sounds one frame after the lift. The first count is stored before the finger lifts.
    const auto press = [&] {
        Finger(1, engine::TouchPhase::Began, key);
        Step(1);
        const int down = runtime->audio.CountPlaying("key_down");
        Finger(1, engine::TouchPhase::Ended, key);
        Step(1);
        return std::pair(down, runtime->audio.CountPlaying("key_up"));
    };

    OptionHolder::SetOptionForTheRun("Keyboard sound", std::string("mechanical"));
    OptionHolder::SetOptionForTheRun("Keyboard volume", 0.4f);
    OptionHolder::SetOptionForTheRun("Keyboard vibration", std::string("disabled"));
    Step(1);
    ASSERT_TRUE(plugin.KeySound().has_value());
    EXPECT_FALSE(plugin.KeySound()->systemClick);
    const float quieter = plugin.KeySound()->volume;
    EXPECT_EQ(press(), std::pair(1, 1)) << "a key going down and coming up";
    EXPECT_EQ(ticks, 0) << "no vibration request";

    OptionHolder::SetOptionForTheRun("Keyboard volume", 1.0f);
    OptionHolder::SetOptionForTheRun("Keyboard vibration", std::string("enabled"));
    Step(1);
    // The volume goes from 0.4 to 1, a factor of 2.5 if it passes straight through, so more than
    // double is a loose bound.
    EXPECT_GT(plugin.KeySound()->volume, quieter * 2);
    press();
    // One tick for the whole press: the finger going down and coming up mustn't both vibrate.
    EXPECT_EQ(ticks, 1);

    OptionHolder::SetOptionForTheRun("Keyboard sound", std::string("silent"));
    // Lets the sounds of the last press die away, or they would still be counted as playing below.
    Wait(0.5f);
    EXPECT_FALSE(plugin.KeySound().has_value());
    EXPECT_EQ(press(), std::pair(0, 0));
    // Three presses typed three letters, so the silent one worked as well.
    EXPECT_EQ(preview->Field().Text(), u"kkk");
}

// The developer's panels over the preview: a feedback profile picked by hand is remembered, and the layout
// and mode buttons rebuild the keys, with a report of the screen in the test field.
TEST_F(PreviewOnPhone, TheSwitchersPickAProfileALayoutAndAModeAndReportIntoTheField) {
    // Declared before the preferences, so the folder is removed after they are gone.
    const TempFolder folder;
    const engine::Path file = folder.path / "switchers.txt";
    engine::Preferences preferences(file);
    preferences.SetString(KeyboardFeedbackSwitcher::PREF_PROFILE, "no such profile");
    const engine::Node top = engine::Node(preview->Owner()).Child("Panels").Top(200, engine::Edges::All(40));
    Keyboard& keyboard = preview->PreviewKeyboard();
    KeyboardFeedbackSwitcher& feedback =
        KeyboardFeedbackSwitcher::AddTo(top.Child("Feedback").Top(44), keyboard, &preferences);
    KeyboardLayoutSwitcher::AddTo(top.Child("Layouts").Bottom(100), keyboard);
    Step(3);
    SaveScreenshot("keyboard_switchers");

    const auto& options = feedback.Options();
    ASSERT_EQ(options.size(), keyboard.look.feedbackProfiles.size());
    EXPECT_EQ(keyboard.Feedback(), options.front().profile) << "an unknown stored name picks the first";
    // The profile in use has its button disabled; picking another one enables it again.
    EXPECT_FALSE(options.front().button->Interactable());
    // Relies on the look having at least three feedback profiles.
    Tap(*options[2].button);
    Step(2);
    EXPECT_EQ(keyboard.Feedback(), options[2].profile);
    // Read through a second Preferences on the same file, which proves that the choice reached the
    // disk and not just the first object's memory.
    EXPECT_EQ(engine::Preferences(file).GetString(KeyboardFeedbackSwitcher::PREF_PROFILE),
              options[2].profile->assetName);
    EXPECT_TRUE(options.front().button->Interactable());

    EXPECT_TRUE(preview->Field().Text().starts_with(u"[portrait]  screen=")) << "the report";
    // Q's place on qwerty: azerty must put A there, and Reset must bring Q back to it.
    const Vec2 q = PointOf(KeyOf(EKeyboardKey::Q).Background());
    Tap("keyboard_switch_azerty");
    Step(2);
    EXPECT_NEAR(glm::distance(PointOf(KeyOf(EKeyboardKey::A).Background()), q), 0, 1);
    const std::u16string report = preview->Field().Text();
    Tap("Reset");
    Step(2);
    EXPECT_NEAR(glm::distance(PointOf(KeyOf(EKeyboardKey::Q).Background()), q), 0, 1);
    // Holds only if the report replaces the field's text instead of adding to it, and doesn't
    // change with the layout.
    EXPECT_EQ(preview->Field().Text(), report) << "the same screen reports the same";
}

} // namespace
} // namespace qeld
