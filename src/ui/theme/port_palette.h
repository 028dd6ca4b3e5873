#pragma once

#include "ui/theme/color_theme.h"

namespace qeld {

// Colours by what they are for. Panels and popups paint with these, so they follow every theme without
// keys of their own.
enum class PortColor {
    // Straight from the theme.
    Button,
    ButtonText,
    WindowFrame,
    Title,
    Content,
    Text,
    // From a built-in theme's entry in assets/PortPalette.json, and otherwise mixed from the above.
    Accent,
    AccentInk,
    MutedText,
    Card,
    Raised,
    Divider,
    Well,
    Track,
    Handle,
    MenuBackdrop,
};

namespace PortPalette {

engine::Color Get(const ColorTheme& theme, PortColor role);

// In the current theme; white while there is none.
engine::Color Current(PortColor role);

// "#RRGGBB".
std::string CurrentHex(PortColor role);

// The shade of a colour under a mouse: lighter in a dark theme and darker in a light one, unless the
// colour is already near that end.
engine::Color Hover(const engine::Color& color);

// The faint cover that shows the hover of an element without a fill.
engine::Color HoverWash();

// The darker shade of a face, for its lip and for a flat button that is pressed.
engine::Color ShadowOf(const engine::Color& face);

} // namespace PortPalette

} // namespace qeld
