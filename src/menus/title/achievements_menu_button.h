#pragma once

#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace qeld {

namespace engine {
class Graphic;
}

class Menu;
class SimpleButton;

// Opens the platform's achievements, signing the player in first when nobody is. It shows only where the
// platform has an achievements screen, and takes no second press until the first has been handled.
class AchievementsMenuButton : public engine::Component {
public:
    AchievementsMenuButton(Menu& menu, SimpleButton& button) : menu(menu), button(button) {}

    void OnTapped() { OpenAsync(); }
    engine::Task<> OpenAsync();

private:
    void OnCreated() override;
    void Start() override;
    void LateUpdate() override;

    Menu& menu;
    SimpleButton& button;
    // The button's face takes the finger; it reaches past the drawn button where the title is shrunk to fit.
    engine::Graphic* face = nullptr;
};

} // namespace qeld
