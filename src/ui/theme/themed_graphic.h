#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widget.h"
#include "ui/theme/port_palette.h"

#include <concepts>
#include <functional>

namespace qeld {

// Names a colour of whatever theme is current: a role, or `[](auto& theme) { return theme.ui.tooltip; }`.
class ThemeColor {
public:
    ThemeColor(PortColor role)
        : pick([role](const ColorTheme& theme) { return PortPalette::Get(theme, role); }) {}
    template <std::invocable<const ColorTheme&> Pick>
    ThemeColor(Pick pick) : pick(std::move(pick)) {}

    engine::Color In(const ColorTheme& theme) const { return pick(theme); }

private:
    std::function<engine::Color(const ColorTheme&)> pick;
};

// Base of the widgets that paint themselves: ApplyTheme runs whenever one becomes active, and on each
// change of theme while it is.
class ThemedWidget : public engine::Widget {
protected:
    virtual void ApplyTheme(const ColorTheme& theme) = 0;

    // For when something other than the theme has changed. Does nothing without one.
    void Repaint();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription themeChanged;
};

// Keeps the graphic of its object in one colour of the theme. The alpha that the graphic has when this
// is added scales the colour's.
class ThemedGraphic : public ThemedWidget {
public:
    enum class Shade { Plain, Shadow };

    explicit ThemedGraphic(ThemeColor color, Shade shade = Shade::Plain)
        : color(std::move(color)), shade(shade) {}

    void SetColor(ThemeColor value);

protected:
    void OnCreated() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    ThemeColor color;
    Shade shade;
    engine::Ref<engine::Graphic> graphic;
    float authoredAlpha = 1;
};

} // namespace qeld
