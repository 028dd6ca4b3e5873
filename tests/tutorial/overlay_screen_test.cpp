/*
 * Shows tutorial steps over a played phone or tablet game and checks what the player would see and
 * be able to tap. The fixture adds an OverlayHarness to the game's scene, and tests drive it
 * either through Show or by writing step.Focus directly. Frames then have to pass before anything
 * is checked, because targets, dimming and bubble motion are updated in the harness's late pass. A
 * few tests build their own Lifts or StageFraming and call those by hand, as the harness does not
 * drive them.
 */
#include "core/localization/localizer.h"
#include "editor/field/code_input_field.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/overlay_harness.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/window/window.h"

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// Declares both keys that the farm tests show. The harness keeps only a pointer to it, so it has
// to outlive the games.
const Part FARM_PART(BubbleContext::Farm,
                     {"achievement_run_your_first_code_descr", Message::WithChoices("ok", {"ok", "cancel"})});

// The base depends on the template parameter, so inherited members are reached through this-> in
// here.
template <class Game>
class OverlayOverGame : public Game {
protected:
    void SetUp() override {
        Game::SetUp();
        workspace = this->Scene().template GetInChildren<Workspace>();
        overlay = &this->Scene()
                       .CreateChild("Tutorial")
                       .template Add<OverlayHarness>(*workspace, std::vector<const Part*>{&FARM_PART});
        // Lets the overlay go through a first frame before the test body starts.
        this->Step();
    }

    ColoredButton& Button(MainButton which) {
        return *this->Scene().template GetInChildren<ButtonRow>()->Find(which);
    }
    // Returns null for a missing button where Button would dereference it, so a finder can keep
    // running after its button is gone.
    UiRef RectOfButton(MainButton which) {
        ColoredButton* button = this->Scene().template GetInChildren<ButtonRow>()->Find(which);
        return button ? &button->GetRect() : nullptr;
    }
    // Looks the button up on each evaluation instead of binding to the one present when the step
    // was made.
    TargetFinder Only(MainButton which) {
        return [this, which](UiList& into) { into.push_back(RectOfButton(which)); };
    }

    // A step that talks about the research button: raised, framed and tapped by the fingertip.
    void ShowResearchStep(BlockerMode mode = BlockerMode::Block) {
        // StepFocus takes its targets by position: after the mode comes the raised one, the fourth
        // argument is framed, the fifth is the scroll view that takes drags, the sixth is locked
        // and the last gives the gesture.
        overlay->Show(
            FARM_PART, "achievement_run_your_first_code_descr",
            StepFocus(mode, Only(MainButton::Research), {}, Only(MainButton::Research), {}, {}, {},
                      [this] { return std::optional(GesturePath{RectOfButton(MainButton::Research)}); }));
    }
    // The tests compare this directly with ScreenSize and with the world rectangles of buttons.
    Rect BubbleOnScreen() const { return overlay->tree.bubble.WorldRect(); }

    engine::Ref<Workspace> workspace;
    // Owned by the scene, and null until SetUp has run.
    OverlayHarness* overlay = nullptr;
};

using PhoneOverlay = OverlayOverGame<PhoneGame>;
using TabletOverlay = OverlayOverGame<TabletGame>;

TEST_F(PhoneOverlay, AStepDimsTheFarmFramesItsButtonAndTalksClearOfIt) {
    SaveScreenshot("tutorial_overlay_phone_before");
    ShowResearchStep();
    // Long enough for the dim to reach its full alpha and the bubble to settle before either is
    // measured.
    this->Wait(1);
    SaveScreenshot("tutorial_overlay_phone");
    EXPECT_NEAR(overlay->blocker.DimAlpha(), overlay->settings.farmDimAlpha, 1e-4f);
    // Asserted rather than expected, since the next line reads the first element.
    ASSERT_EQ(overlay->outlines.All().size(), 1u);
    EXPECT_TRUE(overlay->outlines.All()[0].Image->Owner().IsActive());
    EXPECT_TRUE(overlay->hint.Showing());
    const Rect bubble = BubbleOnScreen();
    EXPECT_FALSE(bubble.Overlaps(Button(MainButton::Research).GetRect().WorldRect()));
    // Upright on a phone the bubble rests in the top 42 % of the band.
    EXPECT_GT(bubble.min.y, ScreenSize().y * 0.4f);

    // No new Show is needed: placement runs each frame and follows the turned screen, where the
    // bubble is expected in the right half.
    Rotate();
    this->Wait(0.5f);
    SaveScreenshot("tutorial_overlay_phone_sideways");
    EXPECT_GT(BubbleOnScreen().Center().x, ScreenSize().x / 2);
    EXPECT_FALSE(BubbleOnScreen().Overlaps(Button(MainButton::Research).GetRect().WorldRect()));
}

TEST_F(TabletOverlay, ChoicesShowUnderlinedAndActOnlyOnceReadable) {
    int chosen = 0;
    overlay->Show(FARM_PART, "ok", StepFocus(BlockerMode::Clear),
                  {{Localizer::Localize("ok"), [&] { ++chosen; }}, {Localizer::Localize("cancel"), [] {}}});
    // After a single frame the text is not readable yet, so the first tap must leave chosen at 0.
    // The same label tapped half a second later counts, which shows that readability is asked at
    // the tap and not fixed when the labels are drawn.
    Step();
    EXPECT_FALSE(overlay->motion.Readable());
    Tap(*overlay->view.ChoiceLabels[0]);
    EXPECT_EQ(chosen, 0);
    this->Wait(0.5f);
    SaveScreenshot("tutorial_overlay_tablet_choices");
    Tap(*overlay->view.ChoiceLabels[0]);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(overlay->view.ChoiceLabels[0]->Text(), u"<u>" + Localizer::Localize("ok") + u"</u>");
}

TEST_F(TabletOverlay, BlockKeepsTapsFromTheGameButARaisedButtonWorksThroughIt) {
    // This step raises nothing, so the tap meant for the research button ends at the blocker. The
    // second step differs in raising that button above it.
    overlay->Show(FARM_PART, "ok", StepFocus(BlockerMode::Block));
    this->Wait(0.5f);
    Tap(Button(MainButton::Research));
    EXPECT_FALSE(IsOpen(workspace->overlays.researchMenu));

    ShowResearchStep();
    this->Wait(0.5f);
    Tap(Button(MainButton::Research));
    EXPECT_TRUE(IsOpen(workspace->overlays.researchMenu));
}

TEST_F(TabletOverlay, LeavingBlockFadesTheDimWithoutCatchingTaps) {
    ShowResearchStep();
    this->Wait(0.5f);
    // Going from Block to None stops the blocker from taking rays at once, while its image stays
    // enabled until the dim has faded to 0. Checking after one frame catches the state in between.
    overlay->Show(FARM_PART, "ok", StepFocus(BlockerMode::None));
    Step();
    EXPECT_GT(overlay->blocker.DimAlpha(), 0);
    EXPECT_TRUE(overlay->tree.blocker.IsEnabled());
    EXPECT_FALSE(overlay->tree.blocker.rayTarget);
    Tap(Button(MainButton::Info));
    this->Wait(0.5f);
    EXPECT_EQ(overlay->blocker.DimAlpha(), 0);
    EXPECT_FALSE(overlay->tree.blocker.IsEnabled());
}

TEST_F(TabletOverlay, PassTurnsOffTheTreesButtonsAndGivesBackOnlyThoseItTurnedOff) {
    // Already off before the blocker acts, so it must still be off at the end.
    Button(MainButton::Plus).SetInteractable(false);
    overlay->blocker.Set(BlockerMode::Pass, nullptr);
    // The repeated call must not lose the record of what the first one turned off, or the buttons
    // would stay off after None.
    overlay->blocker.Set(BlockerMode::Pass, nullptr);
    for (MainButton which : {MainButton::Research, MainButton::Info, MainButton::Search, MainButton::Plus})
        EXPECT_FALSE(Button(which).Interactable());
    // The menu button is exempt from Pass and stays usable.
    EXPECT_TRUE(Button(MainButton::Menu).Interactable());
    overlay->blocker.Set(BlockerMode::None, nullptr);
    EXPECT_TRUE(Button(MainButton::Research).Interactable());
    EXPECT_TRUE(Button(MainButton::Search).Interactable());
    EXPECT_FALSE(Button(MainButton::Plus).Interactable());
}

TEST_F(TabletOverlay, RaisedAndLockedControlsGetBackWhatTheyHadAndADestroyedOneIsForgotten) {
    engine::RectTransform& research = Button(MainButton::Research).GetRect();
    // Without a canvas at the start, finding none after the release proves that the raised one was
    // removed.
    ASSERT_EQ(research.Owner().Get<engine::Canvas>(), nullptr);
    overlay->step.Focus = StepFocus(BlockerMode::Block, Only(MainButton::Research),
                                    Only(MainButton::Research), {}, {}, Only(MainButton::Info));
    Step(2);
    engine::Canvas* raised = research.Owner().Get<engine::Canvas>();
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->SortingOrder(), SortingOrders::OVERLAY + SortingOrders::INTERACTIVE);
    EXPECT_TRUE(raised->receivesRays);
    EXPECT_FALSE(Button(MainButton::Info).Interactable());
    // Stands for the game enabling the button during the lock. The next frame must turn it off
    // again, and the later release must still leave it on.
    Button(MainButton::Info).SetInteractable(true);
    Step();
    EXPECT_FALSE(Button(MainButton::Info).Interactable());

    overlay->step.Focus = StepFocus(BlockerMode::Block);
    Step(2);
    EXPECT_EQ(research.Owner().Get<engine::Canvas>(), nullptr);
    EXPECT_TRUE(Button(MainButton::Info).Interactable());

    // The button is destroyed while locked and its finder keeps running. The lock's entry has to
    // go, leaving a count of 0.
    overlay->step.Focus = StepFocus(BlockerMode::Block, {}, {}, {}, {}, Only(MainButton::Info));
    Step();
    Button(MainButton::Info).Owner().Destroy();
    Step(2);
    EXPECT_EQ(overlay->locks.Count(), 0u);
}

TEST_F(TabletOverlay, AFrameSlidesToANeighbourAndFadesOverToAFarTarget) {
    overlay->step.Focus = StepFocus(BlockerMode::Clear, {}, {}, Only(MainButton::Plus));
    this->Wait(0.5f);
    // Plus and Info are close enough for the one outline to travel between them, so the list still
    // holds one entry, with its slide started.
    overlay->step.Focus = StepFocus(BlockerMode::Clear, {}, {}, Only(MainButton::Info));
    Step(2);
    ASSERT_EQ(overlay->outlines.All().size(), 1u);
    EXPECT_GE(overlay->outlines.All()[0].SlideStart, 0);
    this->Wait(0.5f);

    // The main window is too far for a slide. Two frames later the old outline is still fading out
    // beside the new one, hence two entries.
    overlay->step.Focus = StepFocus(BlockerMode::Clear, {}, {}, [this](UiList& into) {
        into.push_back(&workspace->GetOpenWindow("main")->GetRect());
    });
    Step(2);
    EXPECT_EQ(overlay->outlines.All().size(), 2u);
}

TEST_F(TabletOverlay, TheGameMenuHidesTheOverlayAndPutsBackTheTimeScale) {
    // None keeps the blocker from catching the tap on the menu button further down.
    ShowResearchStep(BlockerMode::None);
    overlay->visibility.SetStepTimeScale(0.15f, true);
    Step(2);
    EXPECT_NE(Button(MainButton::Research).Owner().Get<engine::Canvas>(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.15f);
    Tap(Button(MainButton::Menu));
    Step(2);
    ASSERT_TRUE(IsOpen(workspace->overlays.menu));
    // The harness refreshes visibility but never applies the time scale, so the test does it by
    // hand. With the menu open the scale must be 1 and not the step's 0.15.
    overlay->visibility.ApplyTimeScale(true);
    EXPECT_FALSE(overlay->visibility.Visible);
    EXPECT_EQ(Button(MainButton::Research).Owner().Get<engine::Canvas>(), nullptr);
    EXPECT_FALSE(overlay->hint.Showing());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    // The time scale is global, so it is put back before other tests run.
    overlay->visibility.RestoreTimeScale();
}

TEST_F(TabletOverlay, DragsOnTheBlockerPanOnlyTheScrollViewTheStepNames) {
    overlay->Show(FARM_PART, "ok", StepFocus(BlockerMode::Block));
    this->Wait(0.5f);
    // The first drag names no scroll view and must leave this position exactly as it is.
    const Vec2 before = workspace->view.ContentPosition();
    Drag(ScreenSize() * Vec2(0.3f, 0.5f), {200, 0});
    this->Wait(0.5f);
    EXPECT_EQ(workspace->view.ContentPosition(), before);

    // Show passes the scroll view to the blocker immediately, so the drag can follow without a
    // frame in between. The check asks for more than 100 of the 200 dragged, so it does not depend
    // on an exact ratio.
    overlay->Show(FARM_PART, "ok", StepFocus(BlockerMode::Block, {}, {}, {}, &workspace->scrollRect));
    Drag(ScreenSize() * Vec2(0.3f, 0.5f), {200, 0});
    this->Wait(0.5f);
    EXPECT_GT(workspace->view.ContentPosition().x, before.x + 100);
}

TEST_F(PhoneOverlay, TheStageIsFramedInItsRegionAndAHiddenWindowFadesBackIn) {
    CodeWindow& main = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    StageFraming stage(overlay->settings, *workspace, [] { return false; });
    stage.FrameKeptInView(&main);
    // This StageFraming belongs to the test, so KeepInView has to be called each frame until the
    // view has settled.
    for (int frame = 0; frame < 90; ++frame) {
        stage.KeepInView(&main);
        Step();
    }
    const Rect region = stage.RegionPx();
    EXPECT_TRUE(StageFraming::Fits(workspace->framing.FarmAndWindowScreenRect(main.OwnerWindow()), region));
    EXPECT_FALSE(workspace->view.IsPanningCamera());
    // Framing a stage that already fits must not start another pan.
    stage.Frame(&main);
    EXPECT_FALSE(workspace->view.IsPanningCamera());

    engine::CanvasGroup& fade = *main.OwnerWindow()->Owner().Get<engine::CanvasGroup>();
    // Hiding takes effect at once, whereas showing again fades in over the following frames, and
    // only as long as UpdateHiddenWindowFade is called.
    stage.SetWindowHidden(&main, true);
    EXPECT_EQ(fade.Alpha(), 0);
    stage.SetWindowHidden(&main, false);
    EXPECT_TRUE(stage.FadingInHiddenWindow());
    for (int frame = 0; frame < 30; ++frame) {
        stage.UpdateHiddenWindowFade();
        Step();
    }
    EXPECT_EQ(fade.Alpha(), 1);
    EXPECT_FALSE(stage.FadingInHiddenWindow());
}

TEST_F(TabletOverlay, ARaisedChildSortsAboveItsRaisedParentAndALayerThatSortsHigherKeepsItsOwn) {
    const engine::Node layer = engine::Node::RootCanvas(this->Scene(), "Under", 10);
    const engine::Node parent = layer.Child("Parent").CatchRays();
    const engine::Node child = parent.Child("Child").CatchRays();
    const engine::Node high = parent.Child("High").CatchRays();
    // This canvas already sorts above the overlay. Lifts must leave its order of 5000 alone and
    // only switch its rays on, then restore them to false on release.
    engine::Canvas& own = high.Add<engine::Canvas>(5000);
    own.receivesRays = false;
    // Separate from the harness's own lifts. No frame passes in this test, so only the calls below
    // change the canvases.
    Lifts lifts(overlay->tree.canvas, *workspace);
    const UiList interactive{&parent.GetRect(), &child.GetRect(), &high.GetRect()};

    lifts.Sync(interactive, {}, true);
    // A raised target sorts 2 above its nearest raised ancestor, or above the overlay if it has
    // none: the parent gets o + 2 and its child o + 2 + 2 = o + 4. A target that is only to be
    // seen adds 1, so the same child later gets o + 3.
    const int o = overlay->tree.canvas.SortingOrder();
    EXPECT_EQ(parent.GetObject().Get<engine::Canvas>()->SortingOrder(), o + 2);
    EXPECT_EQ(child.GetObject().Get<engine::Canvas>()->SortingOrder(), o + 4);
    EXPECT_EQ(own.SortingOrder(), 5000);
    EXPECT_TRUE(own.receivesRays);

    // Only to be seen: drawn above the blocker, but rays pass.
    lifts.Sync({&parent.GetRect()}, {&child.GetRect()}, true);
    EXPECT_EQ(child.GetObject().Get<engine::Canvas>()->SortingOrder(), o + 3);
    EXPECT_FALSE(child.GetObject().Get<engine::Canvas>()->receivesRays);

    lifts.ReleaseAll();
    EXPECT_EQ(parent.GetObject().Get<engine::Canvas>(), nullptr);
    EXPECT_EQ(child.GetObject().Get<engine::Canvas>(), nullptr);
    EXPECT_EQ(own.SortingOrder(), 5000);
    EXPECT_FALSE(own.receivesRays);
}

// What the tutorial answers the workspace, as a test sets it.
class PanningGate : public engine::Component, public ITutorialOverlay {
public:
    bool BlocksPanning() const override { return blocks; }
    bool blocks = true;
};

TEST_F(PhoneOverlay, TheRecenterButtonStaysAwayWhileTheTutorialBlocksPanning) {
    PanningGate& gate = this->Scene().CreateChild("Gate").Add<PanningGate>();
    workspace->overlays.tutorial = &gate;
    // Moves the view twenty screens away, so that only the gate can be what keeps the button from
    // showing.
    workspace->view.Pan({}, ScreenSize() * 20.0f);
    this->Wait(1);
    EXPECT_FALSE(FindReachable("Recenter"));
    gate.blocks = false;
    this->Wait(1);
    EXPECT_TRUE(FindReachable("Recenter"));
}

// The flag sets HoldsLow.
const Part TYPING_PART(BubbleContext::Fullscreen, true, {"achievement_run_your_first_code_descr"});

TEST_F(PhoneOverlay, OverTheKeyboardTheBubbleStandsClearOfTheFramedKeyAndTheTypedLine) {
    CodeWindow& main = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    this->Wait(1);
    Tap(PointOfCharacter(main.CodeInput(), 0));
    WaitUntil([] { return CodeKeyboardHost::VisibleKeyboard() != nullptr; }, 5);
    // Looks for the visible keyboard on each call, so it follows a keyboard that changes when the
    // phone turns. With no keyboard it adds nothing, unlike Only, which adds a null entry.
    const auto keyH = [](UiList& into) {
        if (Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard()) {
            for (KeyboardKey* key : keyboard->ActiveKeys()) {
                if (key->Key() == EKeyboardKey::H)
                    into.push_back(&key->GetRect());
            }
        }
    };
    overlay->Show(TYPING_PART, "achievement_run_your_first_code_descr",
                  StepFocus(BlockerMode::Clear, keyH, {}, keyH));
    this->Wait(1);
    SaveScreenshot("tutorial_overlay_phone_keyboard");

    const Rect bubble = BubbleOnScreen();
    // Screen y grows upwards, so the bubble's lower edge has to be at or above the keyboard's
    // height.
    EXPECT_GE(bubble.min.y, Window::CurrentKeyboardPx());
    UiList framed;
    // Runs the step's own finder again to get the key that was framed, and makes sure there is
    // exactly one.
    keyH(framed);
    ASSERT_EQ(framed.size(), 1u);
    EXPECT_FALSE(bubble.Overlaps(framed[0]->WorldRect()));
    EXPECT_EQ(overlay->outlines.All().size(), 1u);

    Rotate();
    this->Wait(1);
    SaveScreenshot("tutorial_overlay_phone_keyboard_sideways");
    EXPECT_GE(BubbleOnScreen().min.y, Window::CurrentKeyboardPx() - 1);
}

} // namespace
} // namespace qeld
