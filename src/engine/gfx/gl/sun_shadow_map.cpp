/*
 * Fits an orthographic view along the sun's direction around the part of a camera's view that gets
 * shadows, and owns the depth texture drawn from it. FitTo gives that view, and SetLookup passes
 * its matrix and texel sizes to the shaders. Both must describe the same sun view as the map's
 * content.
 */
#include "engine/gfx/gl/sun_shadow_map.h"

#include <cmath>

namespace qeld::engine {
namespace {

constexpr int MAP_SIDE = 2048;
// Casters this many radii up the sun's ray from the view's middle still throw their shadow into it.
constexpr float CASTER_REACH = 3;

GlTexture CreateDepthTexture() {
    GlTexture texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, MAP_SIDE, MAP_SIDE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup through sampler2DShadow return the result of a depth comparison instead of
    // the depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    return texture;
}

} // namespace

SunShadowMap::SunShadowMap()
    : texture(CreateDepthTexture()),
      surface(Surface::OverTexture(texture, Vec2i(MAP_SIDE), GL_DEPTH_ATTACHMENT)) {}

View SunShadowMap::FitTo(const View& view, const Sun& sun, float distance) {
    const float halfHeight =
        view.lens.orthographicSize.value_or(distance * std::tan(glm::radians(view.lens.fieldOfView) / 2));
    // A sphere around the middle of the range that reaches its far corners. With distance 100, a
    // 90 degree field of view and aspect 1, it is the length of (100, 100, 50), which is 150.
    const float radius = glm::length(Vec3(halfHeight * view.Aspect(), halfHeight, distance / 2));
    const float texel = 2 * radius / MAP_SIDE;

    // Moving the map by whole texels keeps shadow edges from crawling when the camera moves.
    Vec3 middle = glm::conjugate(sun.rotation) * (view.position + view.Forward() * (distance / 2));
    // Rounding happens along the sun's own axes. With radius 150 the view starts 450 before the
    // middle and ends 150 behind it.
    middle = {glm::round(Vec2(middle) / texel) * texel, middle.z - CASTER_REACH * radius};
    return {.position = sun.rotation * middle,
            .rotation = sun.rotation,
            .lens = {.orthographicSize = radius, .nearClip = 0, .farClip = (CASTER_REACH + 1) * radius},
            .pixelSize = Vec2i(MAP_SIDE)};
}

void SunShadowMap::SetLookup(const View& sunView, PropertyBlock& properties) {
    const float worldTexel = 2 * sunView.lens.orthographicSize.value_or(0) / MAP_SIDE;
    properties.Set("_SunShadowMatrix", sunView.ViewProjection());
    properties.Set("_SunShadowTexel", Vec4(1.0f / MAP_SIDE, worldTexel, 0, 0));
}

} // namespace qeld::engine
