#pragma once

#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/draw/sprite.h"
#include "engine/canvas/layout/layout_element.h"

namespace qeld::engine {

// A sprite over the rectangle, or without one a plain block of colour. A sprite with a border is drawn in
// nine slices, whose corners shrink together when the rectangle is too small for them.
//
// It asks layout for the sprite's own size, or for the borders of a sliced one.
class Image : public Graphic, public ILayoutElement {
public:
    explicit Image(const Sprite* sprite = nullptr) : sprite(sprite) {}

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* value);
    bool IsSliced() const { return sprite && sprite->HasBorder(); }

    // 2 draws the borders half as large.
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);
    // Sprite pixels per canvas unit, the multiplier included.
    float PixelsPerUnit() const;

    // Off leaves out the middle slice.
    void SetFillCenter(bool value);
    // On fits an unsliced sprite into the rectangle without stretching it.
    void SetPreserveAspect(bool value);

    const TexturePtr& MainTexture() const override;
    LayoutSizes Sizes(Axis axis) override;

protected:
    void FillMesh(CanvasMesh& mesh) override;

private:
    void FillSliced(CanvasMesh& mesh) const;

    const Sprite* sprite;
    float pixelsPerUnitMultiplier = 1;
    bool fillCenter = true;
    bool preserveAspect = false;
};

// A texture of its own over the rectangle: a picture in a page, a video, a camera's target.
// It draws nothing without one, and asks layout for the texture's size.
class RawImage : public Graphic, public ILayoutElement {
public:
    explicit RawImage(TexturePtr texture = nullptr) : texture(std::move(texture)) {}

    void SetTexture(TexturePtr value);

    const TexturePtr& MainTexture() const override { return texture; }
    LayoutSizes Sizes(Axis axis) override;

protected:
    void FillMesh(CanvasMesh& mesh) override;

private:
    TexturePtr texture;
};

} // namespace qeld::engine
