/*
 * Shows the button only where the platform supports it, widens its touch area to a finger's size,
 * and opens the achievements on a press. OnCreated finds the face, whose ray padding LateUpdate
 * recomputes from its current size in the world. A press runs OpenAsync, which locks the button
 * until the menu's task is done.
 */
#include "menus/title/achievements_menu_button.h"

#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "menus/menu.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "ui/widgets/simple_button.h"
#include "ui/widgets/templates.h"

namespace qeld {

void AchievementsMenuButton::OnCreated() {
    Keep(button.onClick.Subscribe([this] { OnTapped(); }));
    if (engine::Object* faceObject = Owner().FindDescendant("Face"))
        face = faceObject->Get<engine::Graphic>();
}

void AchievementsMenuButton::Start() {
    const PlatformHandler* handler = PlatformManager::Handler();
    Owner().SetActive(handler && handler->SupportsAchievementsUI());
}

// After the title has been fitted to the screen, which may shrink it below a finger's reach.
void AchievementsMenuButton::LateUpdate() {
    if (!face)
        return;
    const engine::RectTransform& rect = face->GetRect();
    const float localHeight = rect.LocalRect().Height();
    const float mmPerUnit = localHeight > 0 ? rect.WorldRect().Height() / localHeight /
                                                  DisplayMetrics::Dpi() * DisplayMetrics::MM_PER_INCH
                                            : 0;
    if (mmPerUnit <= 0)
        return;
    // Half of what is missing goes to each side: a target of 60 units on a face 40 high adds 10
    // above and 10 below. A side already long enough adds 0.
    const engine::Vec2 reach =
        glm::max(engine::Vec2(style::TOUCH_TARGET_MM / mmPerUnit) - rect.LocalRect().Size(),
                 engine::Vec2(0)) *
        0.5f;
    face->rayPadding = engine::Edges::Symmetric(-reach.x, -reach.y);
}

engine::Task<> AchievementsMenuButton::OpenAsync() {
    // Taken before the wait, so that a button destroyed meanwhile is not touched afterwards.
    const engine::Ref<SimpleButton> pressed = &button;
    button.SetInteractable(false);
    co_await menu.OpenAchievementsAsync();
    if (pressed)
        pressed->SetInteractable(true);
}

} // namespace qeld
