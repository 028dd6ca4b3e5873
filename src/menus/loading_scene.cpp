/*
 * Draws the logo and a plate with the title and a turning gear, and, when its scene is the active
 * one, brings in the main scene. Start makes that choice once and hands over to SwitchToGame,
 * which runs on across frames. Meanwhile LateUpdate names the plate's canvas group to WindowStack
 * as the menu's UI, and OnDisable takes it back.
 */
#include "menus/loading_scene.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/world.h"
#include "menus/title/menu_backdrop.h"
#include "ui/panels/window_stack.h"
#include "ui/widgets/motions.h"
#include "ui/widgets/templates.h"

namespace qeld {

using engine::Anchor;
using engine::Node;

namespace {

// One full turn takes 360 / 90 = 4 seconds.
constexpr float GEAR_DEGREES_PER_SECOND = -90;

} // namespace

void LoadingSceneController::LoadAsBackdrop() {
    engine::World::Inst()->LoadSceneAdditively(SCENE_NAME);
}

void LoadingSceneController::OnCreated() {
    Owner().Add<MenuBackdropMarker>(MenuBackdrop::Part::Sky);

    const Node canvas = AddPortCanvas(Owner(), "LoadingCanvas", style::MENU_ORDER);
    canvas.Child("Logo").At(Anchor::MiddleCenter, {0, 70}, LOGO_SIZE).AddIcon(LOGO_SPRITE);
    const Node plate = canvas.Child("TitleAndGear").At(Anchor::MiddleCenter, {0, -90}, {250, 64});
    titleAndGear = &plate.Add<engine::CanvasGroup>();
    AddCard(plate);
    AddLabel(plate.Child("Title").Stretch({.left = 72}), "loading_screen", style::TITLE);
    const Node gear = plate.Child("Gear").At(Anchor::MiddleCenter, {-87, 0}, {36, 36});
    AddIcon(gear, Icon::Gear, PortColor::Accent);
    gear.Add<SpinMotion>(GEAR_DEGREES_PER_SECOND);
}

// Loaded additively, this scene is not the active one, so nothing is switched and it stays a
// backdrop.
void LoadingSceneController::Start() {
    if (Owner().IsInside(engine::World::Inst()->ActiveScene()))
        SwitchToGame();
}

// Scenes build in one step at the end of a frame, so the game is ready to come in as soon as the wait is
// over.
engine::Task<> LoadingSceneController::SwitchToGame() {
    engine::World& world = *engine::World::Inst();
    // Held, the new scene does not take over until ActivateHeldScene, which leaves time for the
    // wait and for setting the flag.
    world.LoadScene(MAIN_SCENE, engine::World::Activation::Held);
    co_await engine::RealDelay(MinDisplaySeconds());
    // Set before the activation, so that the arriving game can already read it.
    playOnArrival = true;
    world.ActivateHeldScene();
}

void LoadingSceneController::LateUpdate() {
    engine::CanvasGroup* group = titleAndGear.Get();
    if (!group || !group->Owner().IsActiveInHierarchy() || group == namedTitleAndGear.Get())
        return;
    // Remembering the group makes this a single call per group instead of one each frame.
    namedTitleAndGear = group;
    WindowStack::SetMenuUi(group);
}

void LoadingSceneController::OnDisable() {
    if (const engine::CanvasGroup* named = namedTitleAndGear.Get())
        WindowStack::ClearMenuUi(named);
    // Forgetting the group lets LateUpdate name it again if the component is enabled once more.
    namedTitleAndGear = nullptr;
}

} // namespace qeld
