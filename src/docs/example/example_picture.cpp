/*
 * Shows a farm's texture in a frame that can fold to no height, with the item counts laid over it.
 * `openShare`, from 0 to 1, is the state behind the folding: MoveTo animates it and marks the
 * layout at each step, and Sizes scales the height by it. Each change of the rectangle leads to
 * FitInventory, which refits the items to the new width.
 */
#include "docs/example/example_picture.h"

#include "engine/canvas/draw/image.h"
#include "engine/scene/tween.h"
#include "ui/widgets/templates.h"

namespace qeld {

using engine::Vec2;

namespace {

constexpr Vec2 INVENTORY_INSET{10, -10};
// The tiles are made for the top of a whole screen.
constexpr float TILE_SCALE = 0.7f;

} // namespace

void ExamplePicture::OnCreated() {
    SetAspect(size.x / size.y);
    const engine::Node frame = engine::Node(*this).Clip();
    const engine::Node backdrop = frame.Child("Backdrop").Stretch();
    backdrop.AddFill(engine::Color::WHITE);
    backdrop.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.code.background; });
    image = &frame.Child("Farm").Stretch().Add<engine::RawImage>();
}

void ExamplePicture::ShowInventory(ItemCounts source, const MainSim& farm) {
    const engine::Node node =
        engine::Node(*this).Child("Inventory").At(engine::Anchor::UpperLeft, INVENTORY_INSET, size);
    AddItemCounts(node, std::move(source), &farm, ItemLook::Tile);
    inventory = &node.GetRect();
    FitInventory();
}

engine::TexturePtr ExamplePicture::Target() {
    // Later calls return the same texture, so the camera and the image keep sharing one.
    if (!image->MainTexture())
        image->SetTexture(engine::Texture::CreateRenderTarget(engine::Vec2i(size)));
    return image->MainTexture();
}

engine::Task<> ExamplePicture::MoveTo(float share) {
    // Two tweens at once would both write `openShare`. The new one starts from the present share,
    // so folding at 0.4 runs from 0.4 to 0.
    motion.Cancel();
    // At t = 1 std::lerp gives exactly `share`, which IsOpen needs for its comparison with 1.
    motion = engine::Tween(*this, {.seconds = ANIMATION_DURATION}, [this, from = openShare, share](float t) {
        SetAndMarkLayout(openShare, std::lerp(from, share, t));
    });
    return motion;
}

engine::LayoutSizes ExamplePicture::Sizes(engine::Axis axis) {
    if (axis == engine::X)
        return {.min = 0, .preferred = size.x, .flexible = 0};
    const engine::LayoutSizes unfolded = AspectRatioLayoutElement::Sizes(axis);
    // Half open, a preferred height of 300 becomes 150; the width is not touched by folding.
    return {.min = openShare * unfolded.min, .preferred = openShare * unfolded.preferred, .flexible = 0};
}

void ExamplePicture::OnRectResized() {
    AspectRatioLayoutElement::OnRectResized();
    FitInventory();
}

// The items shrink with the picture, as far as they stay readable, and wrap at its edge.
void ExamplePicture::FitInventory() {
    const float width = GetRect().Size().x;
    // A resize can come before ShowInventory has made the node, or before there is any width.
    if (!inventory || width <= 0)
        return;
    const float scale = TILE_SCALE * std::clamp(width / size.x, MIN_INVENTORY_SCALE, 1.0f);
    inventory->SetLocalScale(engine::Vec3(scale));
    inventory->SetAnchoredPosition(scale * INVENTORY_INSET);
    // The width is in the node's own units, before scaling. A picture 250 wide of 500 gets the
    // scale 0.7 * 0.6 = 0.42 and a width of 250 / 0.42 - 20, about 575, which covers about 242 on
    // the page.
    inventory->SetSize(engine::X, width / scale - 2 * INVENTORY_INSET.x);
}

} // namespace qeld
