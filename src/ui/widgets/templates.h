#pragma once

#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "ui/theme/themed_graphic.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/simple_button.h"

// The look that all screens share: its measures, and builders that turn a node into one of its parts.
// Everything built here follows the theme and the language by itself. The caller places the node:
//
//     Node card = parent.Child("Card").Column({.spacing = style::GAP, .padding =
//     Edges::All(style::PADDING)}); AddCard(card); AddLabel(card.Child("Title"), "options", style::TITLE);
//     SimpleButton& ok = AddTextButton(card.Child("Ok"), "ok", ButtonLook::Primary);
namespace qeld {

namespace style {

// Canvas units. Those of menus and popups are about twice as large as those of the game screen.
inline constexpr float SMALL_GAP = 6;
inline constexpr float GAP = 12;
inline constexpr float PADDING = 24;
inline constexpr float CORNER = 14;
inline constexpr float CARD_CORNER = 22;
inline constexpr float SCROLLBAR = 8;

inline constexpr engine::TextFormat TITLE{.size = 28, .bold = true};
inline constexpr engine::TextFormat BODY{.size = 21};
inline constexpr engine::TextFormat NOTE{.size = 17};

struct ButtonSize {
    float height;
    float corner;
    float fontSize;
    float iconSize;
    SimpleButton::Depth depth = SimpleButton::Depth::Regular;
};

// The least height that a finger hits reliably.
inline constexpr float TOUCH_TARGET_MM = 7;

// With their lips, the first three are at least 7 mm high on a phone.
inline constexpr ButtonSize MENU_BUTTON{58, 14, 22, 30};
inline constexpr ButtonSize LARGE_MENU_BUTTON{84, 20, 32, 44, SimpleButton::Depth::Large};
inline constexpr ButtonSize HUD_BUTTON{110, 24, 40, 60};
inline constexpr ButtonSize WINDOW_BUTTON{42, 9, 22, 30};

// Sorting orders of root canvases; the game screen's own layers stay below the first.
inline constexpr int MENU_ORDER = 1000;
inline constexpr int PANEL_ORDER = 1100;
inline constexpr int POPUP_ORDER = 1200;

// The rounded sprites have corners of this radius in pixels; shadows reach that much further out.
inline constexpr float SPRITE_CORNER_PX = 64;
inline constexpr float SPRITE_SHADOW_PX = 28;

} // namespace style

// Root canvases at the physical size that the player chose (ui/scale/ui_scale.h): one of the game screen,
// and one of a menu or popup.
engine::Node AddGameplayCanvas(engine::Object& parent, std::string name, int sortingOrder = 0);
engine::Node AddPortCanvas(engine::Object& parent, std::string name, int sortingOrder);

// A rounded block of colour, and a rounded ring that lets rays through.
engine::Image& AddPanel(engine::Node node, ThemeColor color, float corner = style::CORNER);
engine::Image& AddOutline(engine::Node node, ThemeColor color, float corner = style::CORNER);

// A panel over a soft shadow, as two children that layout ignores; call it before adding others.
// Returns the panel.
engine::Image& AddCard(engine::Node node, ThemeColor color = PortColor::Content,
                       float corner = style::CARD_CORNER);

engine::Image& AddIcon(engine::Node node, Icon icon, ThemeColor color = PortColor::Text);

// Shows the text of a localisation key; SetText gives it another key.
engine::Label& AddLabel(engine::Node node, std::string_view key,
                        const engine::TextFormat& format = style::BODY, ThemeColor color = PortColor::Text,
                        engine::TextAlignment alignment = engine::TextAlignment::Left);

// Shows what SetText gives it.
engine::Label& AddPlainLabel(engine::Node node, const engine::TextFormat& format = style::BODY,
                             ThemeColor color = PortColor::Text,
                             engine::TextAlignment alignment = engine::TextAlignment::Left);

// Primary is the accent, for the one thing that a screen wants done.
enum class ButtonLook { Regular, Primary, Secondary };

// The raised button of menus and popups. It asks layout for its height and its label's width.
SimpleButton& AddTextButton(engine::Node node, std::string_view key, ButtonLook look = ButtonLook::Regular,
                            const style::ButtonSize& size = style::MENU_BUTTON);

// A square raised button that shows an icon where the text button shows its text.
SimpleButton& AddRaisedIconButton(engine::Node node, Icon icon,
                                  const style::ButtonSize& size = style::MENU_BUTTON);

// The flat buttons of windows and bars; add a RaisedColoredButton to give one a lip. Their children are
// "Face" and "Icon" or "Text". An icon button is square. An empty tooltip key means no tooltip.
ColoredButton& AddIconButton(engine::Node node, Icon icon, std::string_view tooltipKey = {},
                             const style::ButtonSize& size = style::WINDOW_BUTTON);
ColoredButton& AddFlatTextButton(engine::Node node, std::string_view key, std::string_view tooltipKey = {},
                                 const style::ButtonSize& size = style::WINDOW_BUTTON);

engine::Scrollbar& AddThemedScrollbar(engine::ScrollView& view, engine::Axis axis,
                                      float thickness = style::SCROLLBAR);

// A list that flings and springs back, with a scrollbar. Returns the column that takes its rows.
engine::Node AddScrollList(engine::Node node,
                           engine::LinearLayoutStyle rows = {.spacing = style::GAP, .expandWidth = true});

} // namespace qeld
