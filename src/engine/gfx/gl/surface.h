#pragma once

#include "engine/gfx/gl/gl_object.h"
#include "engine/gfx/pixel_rect.h"
#include "engine/gfx/resources/bitmap.h"

#include <optional>
#include <vector>

namespace qeld::engine {

// A framebuffer with what is attached to it.
class Surface {
public:
    // RGBA8 of its own; multisampled when `samples` is above 1.
    static Surface WithColor(Vec2i size, int samples = 1);
    static Surface WithColorAndDepth(Vec2i size, int samples);
    // Draws into a texture that belongs to someone else.
    static Surface OverTexture(GLuint texture, Vec2i size, GLenum attachment = GL_COLOR_ATTACHMENT0);
    // The same with a depth buffer of 32-bit floats of its own.
    static Surface OverTextureWithDepth(GLuint texture, Vec2i size);

    // Whether the GPU can draw into what is attached.
    bool IsComplete() const;

    Vec2i Size() const { return size; }

    // Makes it the target of draws.
    void Bind() const;
    void BindAndClear(const Color& color) const;
    // Colour, and depth to 1 when `depthToo`.
    void BindAndClear(const Color& color, bool depthToo) const;

    // Scales, or resolves samples; not both at once.
    void CopyTo(const Surface& other) const;
    // Clears the window and puts the picture in the given part of it.
    void CopyToWindow(const PixelRect& area) const;
    Bitmap Read() const;
    // Four floats a texel, rows lowest first: for targets of float texels.
    std::vector<float> ReadFloats() const;

private:
    explicit Surface(Vec2i size) : size(size) {}
    void Blit(GLuint target, const PixelRect& area) const;

    Vec2i size;
    GlFramebuffer framebuffer;
    std::optional<GlRenderbuffer> color;
    std::optional<GlRenderbuffer> depth;
};

} // namespace qeld::engine
