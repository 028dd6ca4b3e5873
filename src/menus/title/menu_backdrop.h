#pragma once

#include "engine/base/math/math.h"
#include "engine/base/singleton.h"
#include "engine/scene/component.h"
#include "ui/theme/color_theme.h"

#include <span>
#include <string_view>

namespace qeld {

namespace engine {
class Image;
}

class TitleCodeWindow;

inline constexpr const char* LOGO_SPRITE = "Sprites/Logo";
inline constexpr engine::Vec2 LOGO_SIZE{360, 170};

// The theme that a player's choice names, whatever the letter case. A name that no theme has, or none, gets
// the theme named "Default", and without one the first. Null only when there are no themes.
ThemePtr ChooseTheme(std::span<const ThemePtr> themes, std::string_view chosenName);

// What stands behind the menus, made once for the whole run: the sky in the theme's colour, which covers
// the screen while there is no farm to see, and the little code window of the title screen.
//
// The sky is painted before any theme manager exists, as the boot scene comes up, from the player's choice
// read straight from the options and the built-in themes. Once a manager runs, its current theme decides.
class MenuBackdrop : public engine::Component, public engine::Singleton<MenuBackdrop> {
public:
    MenuBackdrop() { Register(); }
    ~MenuBackdrop() override { Unregister(); }

    enum class Part { Sky, CodeWindow };

    static MenuBackdrop& Ensure();

    void Show(Part part, bool shown) const;
    TitleCodeWindow& CodeWindow() const { return *codeWindow; }

    // The player's choice of theme. The options are trusted only once the platform has started, since it
    // may still bring them from elsewhere; until then this answers the default without keeping it.
    ThemePtr SelectedTheme();
    // Only when the theme has changed since the last painting.
    void PaintSky();

private:
    void OnCreated() override;
    void LateUpdate() override { PaintSky(); }

    engine::Image* sky = nullptr;
    TitleCodeWindow* codeWindow = nullptr;
    ThemePtr paintedTheme;
    bool painted = false;
    ThemePtr selectedTheme;
    bool selectedThemeRead = false;
};

// Shows a part of the backdrop for as long as it is enabled.
class MenuBackdropMarker : public engine::Component {
public:
    explicit MenuBackdropMarker(MenuBackdrop::Part part) : part(part) {}

private:
    void OnEnable() override { MenuBackdrop::Ensure().Show(part, true); }
    void OnDisable() override { MenuBackdrop::Ensure().Show(part, false); }

    MenuBackdrop::Part part;
};

} // namespace qeld
