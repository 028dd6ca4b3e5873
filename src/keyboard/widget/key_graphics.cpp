/*
 * Builds the meshes for two shader-drawn graphics, the rounded key face and the glow behind the
 * keys. Setters store a value and mark the mesh dirty only if it differs, except that a new key
 * list marks it every time. FillMesh then turns the stored values into quads whose corners all
 * carry the same shape data, so the shader sees it unchanged across the quad. The glow layer reads
 * the key faces' rectangles while filling, so it depends on keys that are already placed.
 */
#include "keyboard/widget/key_graphics.h"

#include "engine/canvas/canvas_system.h"
#include "keyboard/widget/keyboard_key.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qeld {
namespace {

using engine::CanvasVertex;
using engine::Vec2;

constexpr float TOLERANCE = 1e-5f;

void AddShapedQuad(engine::CanvasMesh& mesh, const engine::Rect& rect, const std::array<Vec2, 4>& uvs,
                   const engine::Vec4& extra) {
    // Runs from the bottom left through top left and top right to the bottom right; `uvs` must
    // follow the same order.
    const std::array<Vec2, 4> positions{rect.min, Vec2(rect.min.x, rect.max.y), rect.max,
                                        Vec2(rect.max.x, rect.min.y)};
    std::array<CanvasVertex, 4> corners{};
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = {.position = positions[i], .uv = uvs[i], .extra = extra};
    mesh.AddQuad(corners);
}

} // namespace

engine::MaterialPtr BackgroundImage::MakeMaterial() {
    return engine::MakeCanvasMaterial("canvas/rounded_rect");
}

BackgroundImage::BackgroundImage(engine::MaterialPtr material) : material(std::move(material)) {}

void BackgroundImage::OnCreated() {
    SetMaterial(material);
}

void BackgroundImage::SetCornerRadius(float value) {
    if (std::exchange(cornerRadius, value) != value)
        MarkMeshDirty();
}

void BackgroundImage::FillMesh(engine::CanvasMesh& mesh) {
    const engine::Rect rect = GetRect().LocalRect();
    if (rect.IsEmpty())
        return;
    AddShapedQuad(mesh, rect, {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)},
                  {rect.Width(), rect.Height(), cornerRadius, 0});
}

engine::MaterialPtr KeyGlowLayer::MakeMaterial() {
    return engine::MakeCanvasMaterial("canvas/key_glow");
}

// The layer keeps bare pointers and owns no key, so the list must be replaced before a key in it
// is destroyed.
void KeyGlowLayer::SetKeys(std::vector<KeyboardKey*> value) {
    keys = std::move(value);
    MarkMeshDirty();
}

void KeyGlowLayer::SetShape(float radius, float falloffExponent, float keyCornerRadius) {
    // Compares with the values last stored, not last passed, so a slow drift still rebuilds the
    // mesh once it adds up to the tolerance.
    const bool same = std::abs(radius - glowRadius) < TOLERANCE &&
                      std::abs(falloffExponent - falloff) < TOLERANCE &&
                      std::abs(keyCornerRadius - cornerRadius) < TOLERANCE;
    if (same)
        return;
    glowRadius = radius;
    falloff = falloffExponent;
    cornerRadius = keyCornerRadius;
    MarkMeshDirty();
}

// Solves the cutoff formula for the distance. A falloff of 1 reaches 4.6 radii and 2 about 2.1;
// 0.5 would give 21 and is capped at 8. The floor of 0.1 keeps the division away from zero.
float KeyGlowLayer::Reach() const {
    return glowRadius * std::min(std::pow(CUTOFF_LOG, 1 / std::max(falloff, 0.1f)), MAX_REACH_PER_RADIUS);
}

void KeyGlowLayer::FillMesh(engine::CanvasMesh& mesh) {
    if (glowRadius <= 0)
        return;
    const float reach = Reach();
    for (const KeyboardKey* key : keys) {
        if (!key || !key->Owner().IsActiveInHierarchy())
            continue;
        const engine::Rect face = key->Background().GetRect().RectIn(GetRect());
        const Vec2 centre = face.Center();
        const Vec2 half = face.Size() / 2.0f;
        const Vec2 out = half + Vec2(reach);
        // Texture coordinates here are offsets from the face's centre in local units: a half size
        // of (20, 25) with a reach of 10 runs from (-30, -35) to (30, 35). The extra data holds
        // half sizes, unlike the full sizes of the key face.
        AddShapedQuad(mesh, {centre - out, centre + out},
                      {-out, Vec2(-out.x, out.y), out, Vec2(out.x, -out.y)},
                      {half.x, half.y, cornerRadius, 0});
    }
}

} // namespace qeld
