/*
 * Turns the configured keys into actions on the workspace once per frame. Update first decides
 * whether input counts at all, then lets the wheel or pinch act, and after that handles the back
 * key, editing, panning, running and hiding the interface. GoBack does one thing per press,
 * choosing the first that applies. The keys are looked up by option name on every call, so no
 * bindings are stored here.
 */
#include "workspace/input/input_boss.h"

#include "core/options/option_holder.h"
#include "engine/canvas/events/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/panels/warning_popup.h"
#include "workspace/screen_metrics.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Vec2;

namespace {

// Canvas units per second.
constexpr float WASD_SPEED = 900;
// So that one press of the back key cannot both leave fullscreen and open the menu.
constexpr double MENU_GUARD_SECONDS = 0.25;

bool Pressed(std::string_view option) {
    return GameInput::IsKeyPressed(OptionHolder::GetKeyCombination(option), true);
}

// A number, so that two opposite keys held together cancel out.
float Held(std::string_view option) {
    return GameInput::IsKeyPressed(OptionHolder::GetKeyCombination(option), false) ? 1 : 0;
}

// Only a mouse that has been used can be off the screen; a phone's back key must work without one.
bool MouseIsOffScreen() {
    // Clamping changes only a point outside the screen; one exactly on the edge still counts as
    // inside.
    const Vec2 pointer = GameInput::PointerPosition();
    return CustomStandaloneInputModule::LastPointerInput() == InputSource::Mouse &&
           glm::clamp(pointer, Vec2(0), ScreenSize()) != pointer;
}

} // namespace

void InputBoss::Update() {
    // This runs before the early return so that `wasComposing` is kept up while hotkeys are
    // blocked. The exchange must stay on the left of the `||`, or it would be skipped during a
    // composition. If text is composed in frame 1 and gone in frame 2, Escape is ignored in both
    // and works from frame 3.
    const bool composing = !engine::Input::Inst()->Composition().empty();
    // The Escape that cancels a composition arrives in the frame in which that ends.
    const bool escapeIsTaken = std::exchange(wasComposing, composing) || composing;
    if (MouseIsOffScreen() || WarningPopup::BlocksHotkeys())
        return;

    zoomInput.Update();
    if (Pressed("menu") && !escapeIsTaken)
        GoBack();
    HandleEditingKeys();
    PanByKeys();
    HandleRunKeys();
    if (Pressed("hide UI"))
        ToggleUI();
}

void InputBoss::GoBack() {
    const Overlays& overlays = workspace.overlays;
    // The order decides what closes: with the completion list and the menu both open, one press
    // closes only the list and the next one the menu.
    IOverlay* const topmostFirst[] = {overlays.codeCompleter, overlays.menu, overlays.researchMenu,
                                      overlays.leaderboardScreen, overlays.searchBox};
    if (const auto open = std::ranges::find_if(topmostFirst, IsOpen); open != std::end(topmostFirst)) {
        (*open)->Close();
    } else if (Window* fullscreen = Window::ActiveFullscreenWindow()) {
        fullscreen->ExitFullscreenReleasingFocus();
    } else if (engine::Time::UnscaledNow() - workspace.lastFullscreenExitTime > MENU_GUARD_SECONDS) {
        // Reached only with nothing open and no window fullscreen. A press 0.1 s after leaving
        // fullscreen does nothing, one after 0.3 s opens the menu.
        engine::EventSystem::Inst()->SetSelected(nullptr);
        if (overlays.menu)
            overlays.menu->Open();
    }
}

void InputBoss::HandleEditingKeys() {
    const Overlays& overlays = workspace.overlays;
    if (Pressed("search") && overlays.searchBox && !IsOpen(overlays.researchMenu))
        overlays.searchBox->SearchForSelection();

    // Redo is tested first, so a press that matches both redo and undo only redoes.
    if (Pressed("redo 1") || Pressed("redo 2"))
        workspace.Redo();
    else if (Pressed("undo"))
        workspace.Undo();

    if (Pressed("save") && overlays.menu && !overlays.menu->IsOpen())
        overlays.menu->Save();
}

void InputBoss::PanByKeys() {
    const engine::Object* selected = engine::EventSystem::Inst()->Selected();
    const Overlays& overlays = workspace.overlays;
    // While a text entry is selected, the movement keys belong to typing.
    if (selected && (selected->Get<ITextEntry>() || IsOpen(overlays.menu) || IsOpen(overlays.researchMenu)))
        return;
    // The content moves against the view.
    const Vec2 direction(Held("move left") - Held("move right"), Held("move down") - Held("move up"));
    // Scaled by the frame's time to keep the speed independent of the frame rate: 900 units per
    // second make 15 units in a frame of 1/60 s. A diagonal moves the full step on both axes.
    workspace.container.SetAnchoredPosition(workspace.view.ContentPosition() +
                                            direction * WASD_SPEED * engine::Time::DeltaTime());
}

void InputBoss::HandleRunKeys() {
    MainSim& sim = workspace.sim;
    if (Pressed("start execution"))
        StartExecution();
    if (Pressed("stop execution") && sim.IsExecuting())
        sim.StopMainExecution();
    if (Pressed("next step") && sim.StepByStepMode())
        sim.NextExecutionStep();
    // Pausing is the step-by-step mode; StartExecution leaves it again.
    if (Pressed("pause execution"))
        sim.SetStepByStepMode(true);
}

void InputBoss::StartExecution() {
    Window* window = workspace.activeWindow;
    if (!window)
        return;
    engine::EventSystem& events = *engine::EventSystem::Inst();
    // Focus within the code window is dropped first, so that the keys that follow are not typed
    // into the code.
    if (events.Selected() && events.Selected()->IsInside(window->Owner()))
        events.SetSelected(nullptr);

    MainSim& sim = workspace.sim;
    if (sim.IsExecuting() && sim.StepByStepMode()) {
        // Resumes a paused program instead of starting it anew. The mode is switched off before
        // the step is requested, so the program does not go on in stepping mode.
        sim.SetStepByStepMode(false);
        sim.NextExecutionStep();
    } else {
        window->Content<ICodeWindowContent>()->RunFromHotkey();
    }
}

void InputBoss::ToggleUI() {
    // Each part's own state is flipped, so parts that differ keep differing. Parts that no longer
    // exist are skipped.
    for (engine::Object* part : UIsToHide) {
        if (part)
            part->SetActive(!part->IsActive());
    }
}

} // namespace qeld
