/*
 * Draws a textured quad in the plane of a propeller, sized from the propeller's mesh and, in the
 * semi-blur mode, turned with time. QuadLocal gives the quad's place within the propeller's space,
 * and the component puts its own object's transform in front of that for both drawing and bounds.
 * All users share the one quad mesh.
 */
#include "render/farm/propeller_blur.h"

#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "render/farm_assets.h"

#include <glm/ext/matrix_transform.hpp>

#include <array>

namespace qeld {

using engine::Mat4;
using engine::Vec3;
using Mode = PropellerBlur::Design::PropellerBlurMode;

namespace {

engine::MeshPtr CreateQuad() {
    const Vec3 up(0, 0, 1);
    const std::array<engine::Vertex, 4> corners{{{{-0.5f, -0.5f, 0}, up, {0, 0}},
                                                 {{0.5f, -0.5f, 0}, up, {1, 0}},
                                                 {{0.5f, 0.5f, 0}, up, {1, 1}},
                                                 {{-0.5f, 0.5f, 0}, up, {0, 1}}}};
    // Both triangles run clockwise when seen from +z, the side the normals point to.
    const std::array<uint32_t, 6> triangles{0, 2, 1, 0, 3, 2};
    auto quad = std::make_shared<engine::Mesh>();
    quad->Set(corners, triangles);
    return quad;
}

const PropellerBlur::Design& CurrentDesign() {
    return DesignConstants::Inst()->farmRenderer;
}

} // namespace

const engine::MeshPtr& PropellerBlur::Quad() {
    static const engine::MeshPtr quad = CreateQuad();
    return quad;
}

Mat4 PropellerBlur::MirrorRotation() {
    // Negating two axes is a half turn about y and not a reflection, so the winding of the
    // triangles is kept.
    return glm::scale(Mat4(1), Vec3(-1, 1, -1));
}

engine::MaterialPtr PropellerBlur::ActiveMaterial(const Design& design) {
    switch (design.propellerBlurMode) {
    case Mode::FullBlur: return FarmAssets::Get().propellerBlurMaterial;
    case Mode::SemiBlur: return FarmAssets::Get().propellerSemiBlurMaterial;
    case Mode::Off: break;
    }
    return nullptr;
}

Mat4 PropellerBlur::QuadLocal(const Design& design, bool mirrored, double time) {
    const engine::MeshPtr& propeller = MeshOf(FarmAssets::Get().propellerMesh);
    const Vec3 propellerSize = propeller ? propeller->bounds.Size() : Vec3(1);
    // The longer side counts: a propeller of 0.4 by 0.1 with a scale of 1.5 gives a quad 0.6 wide.
    // Without a mesh the size is taken as 1.
    const float side = design.propellerBlurScale * std::max(propellerSize.x, propellerSize.y);
    const Mat4 sized = glm::scale(Mat4(1), Vec3(side, side, 1));
    // Only the semi-blur spins, so in the other modes `mirrored` and `time` have no effect.
    if (design.propellerBlurMode != Mode::SemiBlur)
        return sized;

    // The remainder is taken in double before narrowing, since a float would lose the fine steps
    // of the angle as the time grows.
    const auto angle =
        static_cast<float>(std::fmod(time * design.propellerSemiBlurSpinSpeed, 2 * std::numbers::pi));
    return glm::rotate(mirrored ? MirrorRotation() : Mat4(1), angle, Vec3(0, 0, 1)) * sized;
}

void PropellerBlur::OnCreated() {
    // The MeshRenderer has to be on the object by now, as it is looked up only here.
    propellerRenderer = Owner().Get<engine::MeshRenderer>();
    if (propellerRenderer)
        propellerRenderer->forceRenderingOff = !CurrentDesign().renderPropellerMeshes;
}

void PropellerBlur::Submit(engine::DrawList& draws) {
    // With no propeller renderer the disc is always drawn; otherwise it follows whether that
    // renderer is enabled.
    if (!propellerRenderer || propellerRenderer->IsEnabled())
        draws.Draw(Quad(), {.material = ActiveMaterial(CurrentDesign()), .layer = Owner().layer},
                   QuadToWorld());
}

engine::Bounds PropellerBlur::WorldBounds() const {
    return Quad()->bounds.Transformed(QuadToWorld());
}

Mat4 PropellerBlur::QuadToWorld() const {
    return GetTransform().LocalToWorld() * QuadLocal(CurrentDesign(), false, engine::Time::Now());
}

} // namespace qeld
