/*
 * Keeps the list of enabled renderers in Graphics and turns a mesh into draws. Graphics calls
 * Submit on the listed renderers whenever it collects their draws.
 */
#include "engine/gfx/renderer.h"

#include "engine/gfx/graphics.h"
#include "engine/scene/object.h"

namespace qeld::engine {

void Renderer::OnEnable() {
    if (Graphics* graphics = Graphics::Inst())
        graphics->renderers.push_back(this);
}

void Renderer::OnDisable() {
    // The list holds bare pointers, so a renderer has to leave it before it is destroyed.
    if (Graphics* graphics = Graphics::Inst())
        std::erase(graphics->renderers, this);
}

void MeshRenderer::Submit(DrawList& draws) {
    if (!mesh || forceRenderingOff)
        return;
    const RenderParams params{.material = material,
                              .properties = &properties,
                              .layer = Owner().layer,
                              .shadowCasting = shadowCasting,
                              .receiveShadows = true};
    // Sub-meshes share one material and one property block; a mesh without sub-meshes draws
    // nothing.
    for (int subMesh = 0; subMesh < std::ssize(mesh->subMeshes); ++subMesh)
        draws.Draw(mesh, params, GetTransform().LocalToWorld(), subMesh);
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->bounds : Bounds()).Transformed(GetTransform().LocalToWorld());
}

} // namespace qeld::engine
