/*
 * Turns nodes that the caller has placed into the shared panels, cards, labels, icons, buttons and
 * lists. The small helpers in the unnamed namespace make plain parts, and the public builders
 * combine them. Standalone graphics get a ThemedGraphic that colours them, whereas a button's
 * parts stay unthemed and are handed to the button component. Children are added from back to
 * front: shadow, face, then text or icon. A button component comes after its parts, because it
 * takes them as arguments.
 */
#include "ui/widgets/templates.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/widgets/scrollbar.h"
#include "ui/layout/layout_elements.h"
#include "ui/scale/canvas_scalers.h"
#include "ui/scroll/fling_scroll_rect.h"
#include "ui/widgets/localizers.h"

namespace qeld {
namespace {

using namespace engine;

constexpr std::string_view PANEL_SPRITE = "Sprites/Panel";

// Light comes from above, so a shadow falls by this share of its reach.
constexpr float SHADOW_DROP = 0.35f;

Image& AddRounded(Node node, std::string_view sprite, float corner) {
    Image& image = node.AddImage(sprite);
    // The multiplier shrinks the sprite's 64 pixel corner to the wanted radius. A corner of 14
    // gives 64 / 14, about 4.57. The corner must not be zero.
    image.SetPixelsPerUnitMultiplier(style::SPRITE_CORNER_PX / corner);
    return image;
}

template <class GraphicType>
GraphicType& Themed(GraphicType& graphic, ThemeColor color) {
    // The ThemedGraphic sits on the graphic's own node. Returning the graphic lets a builder wrap
    // its result in a single expression.
    Node(graphic).Add<ThemedGraphic>(std::move(color));
    return graphic;
}

Node Backing(Node parent, std::string name) {
    // Without IgnoreLayout, a row or column on the parent would give this child a slot of its own
    // beside the content instead of letting it fill the parent.
    return parent.Child(std::move(name)).IgnoreLayout().Stretch();
}

// Gives the icon no theme colour, since a button recolours its own picture; AddIcon adds the theme
// for icons that stand alone. With rayTarget off, a press on the icon reaches what lies behind it.
Image& AddBareIcon(Node node, Icon icon) {
    Image& image = node.Add<Image>(SpriteOf(icon));
    image.SetPreserveAspect(true);
    image.rayTarget = false;
    return image;
}

Label& AddButtonLabel(Node button, std::string_view key, const style::ButtonSize& size) {
    // The side padding equals the corner radius, so the text keeps clear of the rounded ends: a
    // MENU_BUTTON leaves 14 units on either side.
    button.Height(size.height)
        .Row({.padding = Edges::Symmetric(size.corner, 0),
              .alignment = Anchor::MiddleCenter,
              .expandWidth = true,
              .expandHeight = true});
    // The row spreads the label over the button; that must not make the button itself ask for spare room.
    button.Flexible(X, 0).Flexible(Y, 0);
    const Node node = button.Child("Text");
    // The key itself goes in as the text, for the TextLocalizer on the same node to work from. No
    // ThemedGraphic is added, as the callers pass the label to their button component.
    Label& label =
        node.Add<Label>(ToUtf16(key), TextFormat{.size = size.fontSize, .bold = true}, TextAlignment::Center);
    node.Add<TextLocalizer>();
    OneLineLabel::Apply(label);
    return label;
}

Button& AddTintedFace(Node node, const style::ButtonSize& size) {
    Button& button = node.Add<Button>();
    // The Button sits on the node but tints the Face child, which leaves the node free to carry a
    // layout row.
    button.SetTargetGraphic(&AddRounded(Backing(node, "Face"), PANEL_SPRITE, size.corner));
    return button;
}

ColoredButton& WithTooltip(ColoredButton& button, std::string_view tooltipKey) {
    button.SetTooltipDescription(tooltipKey);
    return button;
}

} // namespace

Node AddGameplayCanvas(Object& parent, std::string name, int sortingOrder) {
    return Node::RootCanvas(parent, std::move(name), sortingOrder).With<UIScaler>();
}

Node AddPortCanvas(Object& parent, std::string name, int sortingOrder) {
    return Node::RootCanvas(parent, std::move(name), sortingOrder).With<ShapeCanvasScaler>();
}

Image& AddPanel(Node node, ThemeColor color, float corner) {
    // The image goes on the node itself, not on a child. AddCard therefore passes a backing child,
    // which leaves the card's own node to the caller.
    return Themed(AddRounded(node, PANEL_SPRITE, corner), std::move(color));
}

Image& AddOutline(Node node, ThemeColor color, float corner) {
    Image& ring = AddRounded(node, "Sprites/Outline", corner);
    // Only the sprite's border is drawn, so whatever the ring surrounds stays visible.
    ring.SetFillCenter(false);
    ring.rayTarget = false;
    return Themed(ring, std::move(color));
}

Image& AddCard(Node node, ThemeColor color, float corner) {
    // The shadow is scaled by the same factor as the corner. A corner of 22 gives a reach of 22 *
    // 28 / 64 = 9.625 units, and a drop of about 3.4.
    const float reach = corner * style::SPRITE_SHADOW_PX / style::SPRITE_CORNER_PX;
    // A negative inset makes the child larger than the card on all sides, and the negative y moves
    // it down.
    const Node shadow = Backing(node, "Shadow").Stretch(-reach).Position({0, -reach * SHADOW_DROP});
    // The shadow reaches past the card's edge, so as a ray target it would catch presses that land
    // outside the card.
    AddRounded(shadow, "Sprites/RoundBorderDropShadow", corner).rayTarget = false;
    return AddPanel(Backing(node, "Background"), std::move(color), corner);
}

Image& AddIcon(Node node, Icon icon, ThemeColor color) {
    return Themed(AddBareIcon(node, icon), std::move(color));
}

Label& AddLabel(Node node, std::string_view key, const TextFormat& format, ThemeColor color,
                TextAlignment alignment) {
    // The label starts empty and gets its key before the TextLocalizer is added, the same order as
    // in AddButtonLabel.
    Label& label = AddPlainLabel(node, format, std::move(color), alignment);
    label.SetText(ToUtf16(key));
    node.Add<TextLocalizer>();
    return label;
}

Label& AddPlainLabel(Node node, const TextFormat& format, ThemeColor color, TextAlignment alignment) {
    return Themed(node.Add<Label>(u"", format, alignment), std::move(color));
}

SimpleButton& AddTextButton(Node node, std::string_view key, ButtonLook look, const style::ButtonSize& size) {
    SimpleButton::Parts parts;
    parts.depth = size.depth;
    parts.shadow = &AddRounded(Backing(node, "Shadow"), PANEL_SPRITE, size.corner);
    parts.face = &AddRounded(Backing(node, "Face"), PANEL_SPRITE, size.corner);
    parts.label = &AddButtonLabel(node, key, size);
    // This copies the references, so face and shadow must be set before it.
    parts.hoverTargets = {parts.face, parts.shadow};

    SimpleButton& button = node.Add<SimpleButton>(std::move(parts));
    // Regular matches neither branch and keeps the theme's button colours, which SimpleButton
    // starts with.
    if (look == ButtonLook::Primary)
        button.SetFaceColor(PortColor::Accent, PortColor::AccentInk);
    else if (look == ButtonLook::Secondary)
        button.SetFaceColor(PortColor::WindowFrame, PortColor::Title);
    return button;
}

SimpleButton& AddRaisedIconButton(Node node, Icon icon, const style::ButtonSize& size) {
    // One measure serves as width and height, so a MENU_BUTTON becomes 58 by 58 with an icon of 30
    // by 30 in its middle.
    node.Fixed(Vec2(size.height));
    SimpleButton::Parts parts;
    parts.depth = size.depth;
    parts.shadow = &AddRounded(Backing(node, "Shadow"), PANEL_SPRITE, size.corner);
    parts.face = &AddRounded(Backing(node, "Face"), PANEL_SPRITE, size.corner);
    // The icon takes the label's place in Parts, so the button colours it as it would its text.
    // This node has no row, hence the explicit anchor.
    parts.label = &AddBareIcon(node.Child("Icon").At(Anchor::MiddleCenter, {}, Vec2(size.iconSize)), icon);
    parts.hoverTargets = {parts.face, parts.shadow};
    return node.Add<SimpleButton>(std::move(parts));
}

ColoredButton& AddIconButton(Node node, Icon icon, std::string_view tooltipKey,
                             const style::ButtonSize& size) {
    Button& button = AddTintedFace(node.Fixed(Vec2(size.height)), size);
    Image& picture = AddBareIcon(node.Child("Icon").Size(Vec2(size.iconSize)), icon);
    // The null stands for the missing text label; AddFlatTextButton passes its label there and
    // null for the picture.
    return WithTooltip(node.Add<ColoredButton>(button, nullptr, &picture), tooltipKey);
}

ColoredButton& AddFlatTextButton(Node node, std::string_view key, std::string_view tooltipKey,
                                 const style::ButtonSize& size) {
    Button& button = AddTintedFace(node, size);
    Label& label = AddButtonLabel(node, key, size);
    return WithTooltip(node.Add<ColoredButton>(button, &label, nullptr), tooltipKey);
}

Scrollbar& AddThemedScrollbar(ScrollView& view, Axis axis, float thickness) {
    Scrollbar& bar = AddScrollbar(view, axis, PANEL_SPRITE, thickness);
    // The cast is to a reference, so it throws if the bar's target graphic is not an Image.
    auto& handle = dynamic_cast<Image&>(*bar.TargetGraphic());
    // Half the thickness as corner radius rounds the handle's ends fully: 8 units thick gives a
    // corner of 4 and a multiplier of 16.
    handle.SetPixelsPerUnitMultiplier(style::SPRITE_CORNER_PX / (thickness / 2));
    Themed(handle, [](const ColorTheme& theme) { return theme.ui.scrollbar; });
    return bar;
}

Node AddScrollList(Node node, LinearLayoutStyle rows) {
    auto& view = node.AddScrollView<FlingScrollRect>(false, true);
    AddThemedScrollbar(view, Y);
    // Keeps the rows clear of the scrollbar by adding 8 + 6 = 14 units to the caller's own right
    // padding. The style was passed by value, so the caller's copy stays as it was.
    rows.padding.right += style::SCROLLBAR + style::SMALL_GAP;
    // The column grows as high as its rows need, which gives the view something to scroll. Its
    // width is not fitted to the rows.
    return Node(*view.Content()).Column(rows).FitContent(Fit::None, Fit::Preferred);
}

} // namespace qeld
