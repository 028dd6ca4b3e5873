/*
 * Holds a texture's texels in memory and keeps a list of the rectangles that changed. Write copies
 * rows in and notes their rectangle through MarkChanged, and TakeChangedAreas hands the list over
 * and empties it. Render targets share the class but have no texels, so Write refuses them.
 */
#include "engine/gfx/resources/texture.h"

#include "engine/gfx/resources/bitmap.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace qeld::engine {

Texture::Texture(const TextureDesc& wanted) : desc(wanted) {
    // At least one texel and one layer exist, whatever was asked for.
    desc.size = glm::max(desc.size, Vec2i(1));
    desc.layers = std::max(desc.layers, 1);
    texels.resize(BytesPerTexel() * desc.size.x * desc.size.y * desc.layers);
}

std::shared_ptr<Texture> Texture::FromBitmap(const Bitmap& bitmap, TextureDesc desc) {
    // A bitmap of 16 x 64 with four layers gives layers of 16 x 16.
    desc.size = {bitmap.size.x, bitmap.size.y / std::max(desc.layers, 1)};
    desc.format = TextureFormat::Rgba8;
    auto texture = std::make_shared<Texture>(desc);
    const std::span<const std::byte> bytes = std::as_bytes(std::span(bitmap.pixels));
    // The sizes differ when the height does not divide by the layers: of 65 rows in four layers,
    // the last is left out.
    std::copy_n(bytes.begin(), std::min(bytes.size(), texture->texels.size()), texture->texels.begin());
    return texture;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(Vec2i size) {
    return CreateRenderTarget(TextureDesc{.size = size}, false);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(const TextureDesc& desc, bool depth) {
    // Built at the default size of 1 x 1 and described afterwards, so no memory for the full
    // target is allocated.
    auto texture = std::make_shared<Texture>(TextureDesc{.format = desc.format});
    texture->desc = desc;
    texture->desc.size = glm::max(desc.size, Vec2i(1));
    texture->desc.layers = 1;
    texture->texels.clear();
    texture->renderTarget = true;
    texture->depth = depth;
    return texture;
}

size_t Texture::BytesPerTexel() const {
    switch (desc.format) {
    case TextureFormat::R8: return 1;
    case TextureFormat::Rgba8:
    case TextureFormat::Rg16F:
    case TextureFormat::R32F: return 4;
    case TextureFormat::Rg32F: return 8;
    case TextureFormat::Rgba32F: return 16;
    }
    return 0;
}

void Texture::Write(const PixelRect& area, std::span<const std::byte> rows) {
    if (area.IsEmpty())
        return;
    const size_t rowBytes = area.width * BytesPerTexel();
    // Clipping leaves a rectangle unchanged only if it lies wholly inside.
    const bool inside = Intersection(area, {0, 0, desc.size.x, desc.size.y}) == area;
    if (renderTarget || !inside || rows.size() < rowBytes * area.height)
        throw std::out_of_range("Texture: the written rectangle does not fit the texture or its data");

    for (int y = 0; y < area.height; ++y) {
        // In a texture 8 wide, the area at (2, 3) starts at texel 3 * 8 + 2 = 26. Rows count
        // within the first layer.
        const size_t firstTexel = static_cast<size_t>(area.y + y) * desc.size.x + area.x;
        std::memcpy(&texels[firstTexel * BytesPerTexel()], &rows[y * rowBytes], rowBytes);
    }
    MarkChanged(area);
}

void Texture::MarkChanged(const PixelRect& area) {
    const PixelRect inside = Intersection(area, {0, 0, desc.size.x, desc.size.y});
    if (inside.IsEmpty())
        return;
    if (changed.size() < MAX_CHANGED_AREAS) {
        changed.push_back(inside);
        return;
    }
    // The 65th rectangle folds the list into one that encloses them all, which may take in
    // unchanged texels.
    PixelRect all = inside;
    for (const PixelRect& rect : changed)
        all = Union(all, rect);
    changed.assign(1, all);
}

std::vector<PixelRect> Texture::TakeChangedAreas() const {
    // The list is mutable because the renderer's pointers are to const textures.
    return std::exchange(changed, {});
}

} // namespace qeld::engine
