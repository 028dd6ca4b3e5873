#pragma once

#include "engine/base/math/math.h"
#include "engine/base/singleton.h"
#include "engine/scene/component.h"

namespace qeld {

class TitleCodeWindow;

inline constexpr const char* LOGO_SPRITE = "Sprites/Logo";
inline constexpr engine::Vec2 LOGO_SIZE{360, 170};

// What stands behind the menus, made once for the whole run: the sky in the theme's colour, which covers
// the screen while there is no farm to see, and the little code window of the title screen.
class MenuBackdrop : public engine::Component, public engine::Singleton<MenuBackdrop> {
public:
    MenuBackdrop() { Register(); }
    ~MenuBackdrop() override { Unregister(); }

    enum class Part { Sky, CodeWindow };

    static MenuBackdrop& Ensure();

    void Show(Part part, bool shown) const;
    TitleCodeWindow& CodeWindow() const { return *codeWindow; }

private:
    void OnCreated() override;

    engine::Object* sky = nullptr;
    TitleCodeWindow* codeWindow = nullptr;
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
