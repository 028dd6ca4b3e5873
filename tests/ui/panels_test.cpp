/*
 * Opens a sample panel, the warning popup and the cloud notice on simulated devices and checks how
 * they stack, close and fit the screen. The Panels fixture creates the panel closed and fetches
 * the popup that the app already has; its Ask method shows the popup and records in `answers`
 * which button was pressed. Several tests also save screenshots to be looked at. The last test
 * computes popup widths from numbers alone.
 */
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "ui/panels/cloud_save_notice.h"
#include "ui/panels/full_screen_panel.h"
#include "ui/panels/game_warning_popup.h"
#include "ui/panels/window_stack.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

// One of each shared widget.
class SamplePanel : public FullScreenPanel {
public:
    // A frame of at least 900 units counts as wide, which the tablet test relies on.
    SamplePanel() : FullScreenPanel("general", {.wideFrom = 900}) {}

    // Counts the calls of OnLayoutChanged, so that a test can tell a needed layout from a
    // superfluous one.
    int layouts = 0;

protected:
    void OnCreated() override {
        // The base has to run first, as the list below is placed inside the panel's frame.
        FullScreenPanel::OnCreated();
        const Node list = AddScrollList(Node(Frame()).Child("List").Flexible(Y));
        const Node icons = list.Child("Icons").Row({.spacing = style::GAP});
        for (const Icon icon : {Icon::Run, Icon::Step, Icon::Research, Icon::Info}) {
            AddIconButton(icons.Child("Flat"), icon);
            Node(AddIconButton(icons.Child("Raised"), icon)).Add<RaisedColoredButton>();
        }
        for (const ButtonLook look : {ButtonLook::Primary, ButtonLook::Regular, ButtonLook::Secondary})
            AddTextButton(list.Child("Button"), "option_language", look);
        // Takes the first 25 options as filler to make the list long enough to scroll, so the
        // catalogue must hold at least that many.
        for (const OptionSO& option : OptionHolder::Catalogue().first(25))
            AddLabel(list.Child("Option"), option.displayName);
    }
    void OnLayoutChanged() override { ++layouts; }
};

class Panels : public InterfaceTest {
protected:
    using InterfaceTest::InterfaceTest;

    // Puts the view on a canvas of its own, where `order` decides what it covers. The scene owns
    // the view, so the reference is valid only until that object is destroyed.
    template <class View>
    View& Create(int order) {
        return AddPortCanvas(Scene(), "View", order).Add<View>();
    }

    void Ask(std::vector<std::string> keys) {
        std::vector<WarningPopup::ButtonData> buttons;
        for (const std::string& key : keys)
            buttons.push_back({key, [this, key] {
                                   answers.push_back(key);
                                   popup.Close();
                               }});
        popup.ShowPopup(u"Delete the window \"main\" and all the code in it?", buttons);
        // Gives the popup a frame to lay itself out before a test measures or taps it.
        Step();
    }

    void ExpectPopupCentred() {
        const Rect frame = Scene().GetInChildren<GameWarningPopup>()->Frame().WorldRect();
        const Rect safe = runtime->device.SafeArea();
        EXPECT_NEAR(glm::distance(frame.Center(), safe.Center()), 0, 0.01f);
        // The intersection equals the frame only if no part of it reaches outside the safe area.
        EXPECT_EQ(frame.Intersection(safe), frame);
    }

    SamplePanel& panel = Create<SamplePanel>(style::PANEL_ORDER);
    WarningPopup& popup = *WarningPopup::Inst();
    std::vector<std::string> answers;
};

struct TabletPanels : Panels {
    TabletPanels() : Panels(DeviceProfile::Tablet()) {}
};

TEST_F(Panels, APopupOverAPanelStaysCentredAndTakesOneBackPress) {
    panel.Open();
    Ask({"delete", "cancel"});
    EXPECT_TRUE(panel.Covered());
    // Cancel is passed second but stands on the left, so the popup orders its buttons by itself.
    EXPECT_LT(PointOf("Cancel").x, PointOf("Delete").x);
    ExpectPopupCentred();
    SaveScreenshot("popup_phone_upright");
    Rotate();
    ExpectPopupCentred();
    SaveScreenshot("popup_phone_sideways");

    // Skips the popup's deaf first moment. The first Escape then answers with cancel and leaves
    // the panel open; the second one reaches the panel.
    Wait(0.3f);
    Press(KeyCode::Escape);
    EXPECT_THAT(answers, testing::ElementsAre("cancel"));
    EXPECT_TRUE(panel.IsOpen() && !panel.Covered());
    Press(KeyCode::Escape);
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(Panels, APopupIgnoresItsFirstMomentAndBackWithoutACancel) {
    Ask({"ok", "delete"});
    // This tap comes too early and must be lost. As both taps aim at the same button, the single
    // "ok" in the answers proves it.
    Tap("OK");
    Wait(0.3f);
    // Without a cancel button there is no answer that back could stand for, so the popup stays
    // open.
    Press(KeyCode::Escape);
    EXPECT_TRUE(WarningPopup::BlocksHotkeys());
    Tap("OK");
    Step();
    EXPECT_THAT(answers, testing::ElementsAre("ok"));
    EXPECT_FALSE(WarningPopup::BlocksHotkeys());
}

TEST_F(Panels, AButtonMayOpenThePopupAnewAndLongLabelsStandInAColumn) {
    const std::string longLabel = "Keep the farm on this phone";
    // The handler opens the popup again while it is itself running as one of the old buttons. It
    // reads its captured label after Ask has replaced those buttons, so the popup must keep the
    // handler alive until it returns.
    popup.ShowPopup(u"first", {{"ok", [this, longLabel] {
                                    Ask({longLabel, "cancel"});
                                    answers.push_back(longLabel);
                                }}});
    Wait(0.4f);
    Scene().GetInChildren<GameWarningPopup>()->Owner().GetInChildren<SimpleButton>()->onClick.Raise();
    // The entry was added by the first handler after Ask returned; no button of the second popup
    // has been pressed.
    EXPECT_THAT(answers, testing::ElementsAre(longLabel));
    EXPECT_FALSE(ShowsText("OK"));
    EXPECT_FLOAT_EQ(PointOf("Cancel").x, PointOf(longLabel).x);
    Step();
    SaveScreenshot("popup_column");
}

TEST_F(Panels, TheMenuIsHiddenWhileAnyViewIsOpen) {
    auto& menu = AddPortCanvas(Scene(), "Menu", 0).Add<CanvasGroup>();
    int changes = 0;
    const auto listening = WindowStack::OverMenuBackdropChanged.Subscribe([&] { ++changes; });
    WindowStack::SetMenuUi(&menu);
    panel.Open();
    Ask({"ok"});
    popup.Close();
    EXPECT_TRUE(menu.Alpha() == 0 && !menu.blocksRays);
    // Destroying an open panel must count like closing it, or the menu would stay hidden. `panel`
    // may not be used from here on.
    panel.Owner().Destroy();
    EXPECT_TRUE(menu.Alpha() == 1 && menu.blocksRays && menu.Interactable());
    // One change when the first view opens and one when the last is gone. The popup coming and
    // going above the panel adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(Panels, NobodyWaitsForEverForANotice) {
    auto& notice = Create<CloudSaveNotice>(style::POPUP_ORDER);
    const auto show = [&] {
        return notice.ShowAsync(CloudSaveNotice::ELook::Warning, u"Not saved online",
                                u"The cloud is out of reach.", u"Your farm is safe on this device.");
    };
    // The three tasks stand for the three ways a wait can end: replaced by a newer notice,
    // answered with the button, or cut off because the notice is destroyed.
    const Task<bool> replaced = show();
    const Task<bool> answered = show();
    Wait(0.4f);
    SaveScreenshot("notice");
    EXPECT_TRUE(!replaced.IsRunning() && answered.IsRunning());
    Tap("OK");
    const Task<bool> destroyed = show();
    notice.Owner().Destroy();
    Step(2);
    EXPECT_FALSE(answered.IsRunning() || destroyed.IsRunning());
}

TEST_F(Panels, APanelKeepsItsMarginsAndClearsABottomCover) {
    panel.Open();
    EXPECT_EQ(panel.Frame().OffsetMin(), Vec2(5, 10));
    EXPECT_EQ(panel.Frame().OffsetMax(), Vec2(-5, -13));
    // The cover is given in screen pixels, so 300 units are converted and added to the bottom of
    // the safe area. The frame then starts 5 units above the cover, at 305, instead of keeping its
    // usual bottom margin of 10.
    EXPECT_TRUE(
        panel.SetBottomCover(panel.SafeRect().WorldRect().min.y + 300 * UIScale::PortPixelsPerUnit()));
    EXPECT_NEAR(panel.Frame().OffsetMin().y, 305, 0.01f);
}

TEST_F(Panels, EveryThemeCanBeLookedAt) {
    panel.Open();
    for (const ThemePtr& theme : ThemeManager::Inst()->AvailableThemes().first(5)) {
        OptionHolder::SetOptionForTheRun("color theme", theme->themeName);
        Step();
        const Bitmap picture = SaveScreenshot("theme_" + theme->themeName);
        // The pixel lies in the margin around the panel's frame, where only the backdrop shows.
        EXPECT_EQ(picture.At(2, 2), PortPalette::Get(*theme, PortColor::MenuBackdrop).ToColor32());
    }
}

TEST_F(TabletPanels, APanelIsCappedAndWideOnlySideways) {
    panel.Open();
    EXPECT_FLOAT_EQ(panel.Frame().Size().x, 1000);
    EXPECT_TRUE(panel.Wide());
    Step();
    SaveScreenshot("panel_tablet_sideways");
    Rotate();
    EXPECT_FALSE(panel.Wide());
    // One layout for opening and one for the rotation. The step between them must not cause
    // another.
    EXPECT_EQ(panel.layouts, 2);
    Ask({"ok"});
    ExpectPopupCentred();
    SaveScreenshot("popup_tablet_upright");
}

// In portrait 500 units leave 464, which is 36 less, unless the limit of 300 is tighter. In
// landscape 600 units give 432, or 72 percent. For a square the last argument decides whether the
// width stops at 520 or grows to 602.
TEST(PopupWidths, FollowTheShape) {
    const PopupMetrics metrics;
    EXPECT_EQ(metrics.FrameWidth(EShape::Portrait, 500, UNLIMITED, 1), 464);
    EXPECT_EQ(metrics.FrameWidth(EShape::Portrait, 500, 300, 1), 300);
    EXPECT_FLOAT_EQ(metrics.FrameWidth(EShape::Landscape, 600, UNLIMITED, 1), 432);
    EXPECT_EQ(metrics.FrameWidth(EShape::Square, 836, UNLIMITED, 1), 520);
    EXPECT_EQ(metrics.FrameWidth(EShape::Square, 836, UNLIMITED, UNLIMITED), 602);
}

} // namespace
} // namespace qeld
