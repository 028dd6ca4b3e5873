#pragma once

#include "engine/base/math/math.h"
#include "engine/gfx/pixel_rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qeld::engine {

struct Bitmap;

enum class TextureFormat { R8, Rgba8, Rg16F, R32F, Rg32F, Rgba32F };
enum class TextureFilter { Point, Linear };

struct TextureDesc {
    Vec2i size{1};
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = false;
    // More than one layer makes a 3D texture.
    int layers = 1;
    // Every texel is written and marked changed before a draw reads it, so that the GPU's copy, when it is
    // made, takes only the changed areas instead of the whole texture.
    bool writtenBeforeUse = false;
};

// Texels that shaders sample. Row 0 is the bottom row (v = 0); lookups beyond an edge are clamped.
//
// A texture is plain memory and needs no graphics context: the renderer mirrors it on the GPU when a
// draw first uses it, and from then on sends only the rectangle that changed. Main thread only.
class Texture {
public:
    // All texels start as zero bytes.
    explicit Texture(const TextureDesc& desc);

    // The layers of a 3D texture lie one above the other in the bitmap.
    static std::shared_ptr<Texture> FromBitmap(const Bitmap& bitmap, TextureDesc desc = {});

    // A texture that a camera or an off-screen pass draws into. It has no texels in memory. With `depth` it
    // also has a depth buffer of 32-bit floats, which only draws into it see.
    static std::shared_ptr<Texture> CreateRenderTarget(Vec2i size);
    static std::shared_ptr<Texture> CreateRenderTarget(const TextureDesc& desc, bool depth);

    const TextureDesc& Desc() const { return desc; }
    Vec2i Size() const { return desc.size; }
    bool IsRenderTarget() const { return renderTarget; }
    bool HasDepth() const { return depth; }
    size_t BytesPerTexel() const;

    // Replaces a rectangle with tightly packed rows, lowest first. A rectangle that leaves the texture,
    // or too few bytes, throws.
    void Write(const PixelRect& area, std::span<const std::byte> rows);

    // For editing in place, followed by MarkChanged.
    template <class Texel = std::byte>
    std::span<Texel> Texels() {
        return {reinterpret_cast<Texel*>(texels.data()), texels.size() / sizeof(Texel)};
    }
    template <class Texel = std::byte>
    std::span<const Texel> Texels() const {
        return {reinterpret_cast<const Texel*>(texels.data()), texels.size() / sizeof(Texel)};
    }
    // Rectangles stay apart up to MAX_CHANGED_AREAS, and then become one.
    void MarkChanged(const PixelRect& area);

    static constexpr size_t MAX_CHANGED_AREAS = 64;

    // For the renderer: what changed since it last asked, as rectangles that may overlap.
    std::vector<PixelRect> TakeChangedAreas() const;

private:
    TextureDesc desc;
    bool renderTarget = false;
    bool depth = false;
    std::vector<std::byte> texels;
    mutable std::vector<PixelRect> changed;
};

using TexturePtr = std::shared_ptr<const Texture>;

} // namespace qeld::engine
