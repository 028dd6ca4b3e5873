#pragma once

#include "docs/elements/item_block_source.h"
#include "engine/gfx/resources/texture.h"
#include "engine/scene/task.h"
#include "ui/layout/layout_elements.h"

namespace qeld::engine {
class RawImage;
}

namespace qeld {

class MainSim;

// The view of an example's farm, with its items over it. It folds away to no height.
class ExamplePicture : public AspectRatioLayoutElement {
public:
    static constexpr float ANIMATION_DURATION = 0.1f;
    static constexpr float MIN_INVENTORY_SCALE = 0.6f;

    // The size is that of the texture, and the most that the picture takes of its page.
    ExamplePicture(engine::Vec2i size, bool folded) : size(size), openShare(folded ? 0 : 1) {}

    // The items' tooltips speak of `farm`, the player's.
    void ShowInventory(ItemCounts source, const MainSim& farm);
    // What the camera draws into. It is made at the first call, so an example that never runs has none.
    engine::TexturePtr Target();

    bool IsOpen() const { return openShare == 1; }
    // Each ends the other, and may be awaited.
    engine::Task<> Unfold() { return MoveTo(1); }
    engine::Task<> Fold() { return MoveTo(0); }

    engine::LayoutSizes Sizes(engine::Axis axis) override;

protected:
    void OnCreated() override;
    void OnRectResized() override;

private:
    engine::Task<> MoveTo(float share);
    void FitInventory();

    engine::Vec2 size;
    float openShare;
    engine::Task<> motion;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::RectTransform> inventory;
};

} // namespace qeld
