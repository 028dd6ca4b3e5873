/*
 * Keeps a cached mesh for each graphic and refills it lazily. MarkMeshDirty raises a flag, and
 * CurrentMesh does the filling when the mesh is next asked for and gives it a new stamp. Changes
 * of colour, tint and material mark the paint alone and leave the mesh as it is.
 */
#include "engine/canvas/draw/graphic.h"

#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"

namespace qeld::engine {

void Graphic::SetColor(const Color& value) {
    SetAndMarkPaint(color, value);
}

void Graphic::SetAlpha(float alpha) {
    SetColor(color.WithAlpha(alpha));
}

void Graphic::SetTint(const Color& value) {
    SetAndMarkPaint(tint, value);
}

void Graphic::SetMaskable(bool value) {
    SetAndMarkAppearance(maskable, value);
}

void Graphic::SetMaterial(MaterialPtr value) {
    SetAndMarkPaint(material, value);
}

void Graphic::MarkMeshDirty() {
    meshDirty = true;
    if (!beingDrawn)
        GetRect().MarkPaintChanged();
}

const CanvasMesh& Graphic::CurrentMesh() {
    // The flag falls before FillMesh runs, so a MarkMeshDirty made while filling holds for the
    // next call.
    if (std::exchange(meshDirty, false)) {
        cachedMesh.Clear();
        meshBounds.reset();
        CallLogged([&] { FillMesh(cachedMesh); });
        meshStamp = CanvasSystem::Inst()->NewMeshStamp();
        ++CanvasSystem::Inst()->stats.meshesFilled;
    }
    return cachedMesh;
}

// A pending fill is done first, or it would wipe the edits later. Only the paint is marked, as
// meshDirty would have them overwritten.
CanvasMesh& Graphic::EditMesh() {
    CurrentMesh();
    meshStamp = CanvasSystem::Inst()->NewMeshStamp();
    meshBounds.reset();
    GetRect().MarkPaintChanged();
    return cachedMesh;
}

const TexturePtr& Graphic::MainTexture() const {
    static const TexturePtr NONE;
    return NONE;
}

void Graphic::SetVisibleRect(const Rect& value) {
    if (std::exchange(visibleRect, value) == value)
        return;
    // While this is set, MarkMeshDirty raises its flag without announcing a paint change.
    beingDrawn = true;
    OnVisibleRectChanged();
    beingDrawn = false;
}

// Needs at least one vertex, and measures the mesh as it stands without filling it first.
const Rect& Graphic::MeshBounds() {
    if (!meshBounds) {
        Vec2 min = cachedMesh.vertices.front().position;
        Vec2 max = min;
        for (const CanvasVertex& vertex : cachedMesh.vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        meshBounds = Rect(min, max);
    }
    return *meshBounds;
}

void Graphic::OnEnable() {
    Attach(GetRect().attached.graphic, this);
    // The rectangle may have changed unannounced meanwhile.
    meshDirty = true;
    MarkOwnLayout();
}

void Graphic::OnDisable() {
    Detach(GetRect().attached.graphic, this);
    MarkOwnLayout();
}

void Graphic::OnRectResized() {
    MarkMeshDirty();
}

} // namespace qeld::engine
