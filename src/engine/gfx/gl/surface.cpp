/*
 * Builds framebuffers over renderbuffers or textures, and clears, copies and reads them. The
 * factories bind the new framebuffer before attaching to it, and drawing relies on Bind, which
 * also sets the viewport. Copies move colour only, and resolve samples on the way.
 */
#include "engine/gfx/gl/surface.h"

#include <algorithm>

namespace qeld::engine {
namespace {

constexpr GLuint WINDOW_FRAMEBUFFER = 0;

// Attaches to whichever framebuffer is bound, so the caller binds its own first. The sample count
// is capped to what the GPU offers, and a count of 1 or less becomes 0, which means plain storage.
GlRenderbuffer Attach(GLenum attachment, GLenum format, Vec2i size, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    GlRenderbuffer buffer;
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, maxSamples) : 0, format,
                                     size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

// The last draw's masks and scissor would apply to clears and copies too.
void OpenAllWrites() {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

void ClearBound(const Color& color, bool depthToo = true) {
    OpenAllWrites();
    glClearColor(color.r, color.g, color.b, color.a);
    // 1 is the far end of the depth range.
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | (depthToo ? GL_DEPTH_BUFFER_BIT : 0));
}

} // namespace

Surface Surface::WithColor(Vec2i size, int samples) {
    Surface surface(size);
    surface.Bind();
    surface.color = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
    return surface;
}

Surface Surface::WithColorAndDepth(Vec2i size, int samples) {
    Surface surface = WithColor(size, samples);
    // WithColor has left its framebuffer bound, so the depth buffer lands on the same one. Both
    // take the same sample count, without which the framebuffer would be incomplete.
    surface.depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
    return surface;
}

// Attaches level 0 and does not own the texture, which must outlive the surface.
Surface Surface::OverTexture(GLuint texture, Vec2i size, GLenum attachment) {
    Surface surface(size);
    surface.Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    return surface;
}

Surface Surface::OverTextureWithDepth(GLuint texture, Vec2i size) {
    Surface surface = OverTexture(texture, size);
    // One sample, to match the texture.
    surface.depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, size, 1);
    return surface;
}

// Leaves the framebuffer bound without touching the viewport, so Bind is still needed before
// drawing.
bool Surface::IsComplete() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Surface::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void Surface::BindAndClear(const Color& clearColor) const {
    Bind();
    ClearBound(clearColor);
}

void Surface::BindAndClear(const Color& clearColor, bool depthToo) const {
    Bind();
    ClearBound(clearColor, depthToo);
}

void Surface::CopyTo(const Surface& other) const {
    Blit(other.framebuffer, {0, 0, other.size.x, other.size.y});
}

void Surface::CopyToWindow(const PixelRect& area) const {
    glBindFramebuffer(GL_FRAMEBUFFER, WINDOW_FRAMEBUFFER);
    // Blackens the whole window first, since the copy covers only `area` and would leave old
    // pixels around it.
    ClearBound({0, 0, 0, 1});
    Blit(WINDOW_FRAMEBUFFER, area);
}

Bitmap Surface::Read() const {
    Bitmap bitmap(size);
    // Only the read binding changes. Rows arrive from the bottom up.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

std::vector<float> Surface::ReadFloats() const {
    // Four floats per pixel; the cast makes the product a size_t before it could overflow an int.
    std::vector<float> texels(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_FLOAT, texels.data());
    return texels;
}

// Leaves two different framebuffers bound for reading and drawing, so the next pass has to bind
// its own surface.
void Surface::Blit(GLuint target, const PixelRect& area) const {
    OpenAllWrites();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Equal sizes copy texel for texel, and only they allow a multisampled source; otherwise the
    // picture is smoothed as it is scaled.
    const bool scales = Vec2i(area.width, area.height) != size;
    glBlitFramebuffer(0, 0, size.x, size.y, area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, scales ? GL_LINEAR : GL_NEAREST);
}

} // namespace qeld::engine
