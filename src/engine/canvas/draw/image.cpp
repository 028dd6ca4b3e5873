/*
 * Builds the quads for sprites and textures and tells layout their natural size. The setters go
 * through Reshape, so only a value that differs marks the mesh and the layout. Image::FillMesh
 * chooses between a plain block, nine slices and one stretched or fitted quad, while RawImage has
 * just the one quad.
 */
#include "engine/canvas/draw/image.h"

#include <algorithm>
#include <array>

namespace qeld::engine {
namespace {

// Keeps PixelsPerUnit, which the code divides by, from reaching zero through the multiplier.
constexpr float SMALLEST_MULTIPLIER = 0.01f;

// The four lines that cut one axis into three slices.
using Cuts = std::array<float, 4>;

Cuts CutAxis(float min, float length, float lowBorder, float highBorder) {
    return {min, min + lowBorder, min + length - highBorder, min + length};
}

Rect Slice(const Cuts& xs, const Cuts& ys, size_t column, size_t row) {
    return {{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
}

// The smaller of the two scales wins, and the pivot shares out the spare room. A 50x50 shape in a
// 200x100 rectangle takes scale 2, becomes 100x100 and at pivot 0.5 starts 50 from the left.
Rect FitInside(const Rect& rect, Vec2 shape, Vec2 pivot) {
    const Vec2 size = shape * std::min(rect.Width() / shape.x, rect.Height() / shape.y);
    const Vec2 min = rect.min + (rect.Size() - size) * pivot;
    return Rect::FromSize(min, size);
}

} // namespace

void Image::SetSprite(const Sprite* value) {
    Reshape(sprite, value);
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    Reshape(pixelsPerUnitMultiplier, std::max(value, SMALLEST_MULTIPLIER));
}

void Image::SetFillCenter(bool value) {
    Reshape(fillCenter, value);
}

void Image::SetPreserveAspect(bool value) {
    Reshape(preserveAspect, value);
}

float Image::PixelsPerUnit() const {
    return (sprite ? sprite->pixelsPerUnit : 1) * pixelsPerUnitMultiplier;
}

const TexturePtr& Image::MainTexture() const {
    return sprite ? sprite->texture : Graphic::MainTexture();
}

LayoutSizes Image::Sizes(Axis axis) {
    if (!sprite)
        return {};
    const Vec2 pixels = IsSliced() ? sprite->border.Total() : sprite->size;
    // Borders of 20 and 20 pixels at 2 pixels per unit ask for 20 units, the least width at which
    // they keep their full size.
    return {.preferred = pixels[axis] / PixelsPerUnit()};
}

void Image::FillMesh(CanvasMesh& mesh) {
    const Rect rect = GetRect().LocalRect();
    if (rect.IsEmpty())
        return;
    if (!sprite)
        mesh.AddQuad(rect, Color32{255, 255, 255, 255});
    else if (IsSliced())
        FillSliced(mesh);
    else
        mesh.AddQuad(preserveAspect ? FitInside(rect, sprite->size, GetRect().Pivot()) : rect, sprite->uv,
                     Paint::Sprite);
}

void Image::FillSliced(CanvasMesh& mesh) const {
    const Rect rect = GetRect().LocalRect();
    const Edges& border = sprite->border;
    // One factor for both axes keeps round corners round; an axis without borders gives infinity.
    const Vec2 roomPerPixel = rect.Size() / border.Total();
    // With borders of 20 and 20, a width of 30, one pixel per unit and height to spare, the factor
    // is 30 / 40 = 0.75: each border takes 15 and the middle column is left empty.
    const float unit = std::min({1 / PixelsPerUnit(), roomPerPixel.x, roomPerPixel.y});
    const Cuts xs = CutAxis(rect.min.x, rect.Width(), border.left * unit, border.right * unit);
    const Cuts ys = CutAxis(rect.min.y, rect.Height(), border.bottom * unit, border.top * unit);

    const Rect& uv = sprite->uv;
    const Vec2 texel = uv.Size() / sprite->size;
    const Cuts us = CutAxis(uv.min.x, uv.Width(), border.left * texel.x, border.right * texel.x);
    const Cuts vs = CutAxis(uv.min.y, uv.Height(), border.bottom * texel.y, border.top * texel.y);

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect slice = Slice(xs, ys, column, row);
            const bool isCenter = row == 1 && column == 1;
            // Slices are empty on sides without a border, and in the middle where the borders use
            // up the rectangle.
            if (!slice.IsEmpty() && (fillCenter || !isCenter))
                mesh.AddQuad(slice, Slice(us, vs, column, row), Paint::Sprite);
        }
    }
}

void RawImage::SetTexture(TexturePtr value) {
    Reshape(texture, value);
}

LayoutSizes RawImage::Sizes(Axis axis) {
    return texture ? LayoutSizes{.preferred = static_cast<float>(texture->Size()[axis])} : LayoutSizes{};
}

void RawImage::FillMesh(CanvasMesh& mesh) {
    if (texture)
        mesh.AddQuad(GetRect().LocalRect(), {Vec2(0), Vec2(1)}, Paint::Picture);
}

} // namespace qeld::engine
