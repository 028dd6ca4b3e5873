#pragma once

#include "engine/canvas/draw/canvas_mesh.h"
#include "engine/canvas/events/ray_setting.h"
#include "engine/canvas/widget.h"
#include "engine/gfx/resources/material.h"

#include <optional>

namespace qeld::engine {

class CanvasBatch;

// Something that a canvas draws and that rays can hit; at most one per object. An object is drawn before
// its children, and those in sibling order.
//
// A subclass fills a mesh in local space. The mesh is kept until MarkMeshDirty or a resize, and is filled
// only while the graphic can be seen. Moving, fading and colouring never refill it.
class Graphic : public Widget {
public:
    // Both multiply the mesh's colours. The tint is for a state, such as a button's, on top of the colour.
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    void SetAlpha(float alpha);
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value);

    // Off, no RectClip above cuts it.
    bool IsMaskable() const { return maskable; }
    void SetMaskable(bool value);

    // Null for the standard one; others come from MakeCanvasMaterial.
    const MaterialPtr& GetMaterial() const { return material; }
    void SetMaterial(MaterialPtr value);

    // Rays hit the rectangle less the padding, so negative padding enlarges the target. Alpha is no matter.
    RaySetting<bool> rayTarget = true;
    RaySetting<Edges> rayPadding = Edges{};

    void MarkMeshDirty();

    // Filled first if it is out of date.
    const CanvasMesh& CurrentMesh();
    // For changing the filled mesh in place; the changes last until it is next filled.
    CanvasMesh& EditMesh();

    // What Paint::Sprite and Paint::Picture sample; null goes with any texture in a draw.
    virtual const TexturePtr& MainTexture() const;

    // The part of local space that the screen and the clips leave visible, as of the last drawing; without
    // bounds before that. A graphic that fills only that part refills in OnVisibleRectChanged.
    const Rect& VisibleRect() const { return visibleRect; }

protected:
    // `mesh` comes empty. The mesh may reach beyond the rectangle.
    virtual void FillMesh(CanvasMesh& mesh) = 0;
    // Called just before the mesh is used, so MarkMeshDirty takes effect in the same frame.
    virtual void OnVisibleRectChanged() {}

    // For setters: stores the value and, when it differs, marks the mesh and the layout.
    template <class T>
    void Reshape(T& field, const T& value) {
        if (std::exchange(field, value) == value)
            return;
        MarkMeshDirty();
        MarkOwnLayout();
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectResized() override;

private:
    friend class CanvasBatch;

    void SetVisibleRect(const Rect& value);
    const Rect& MeshBounds();

    Color color = Color::WHITE;
    Color tint = Color::WHITE;
    bool maskable = true;
    MaterialPtr material;

    CanvasMesh cachedMesh;
    // Tells this filling of the mesh apart from every other of any graphic.
    std::uint64_t meshStamp = 0;
    bool meshDirty = true;
    bool beingDrawn = false;
    std::optional<Rect> meshBounds;
    Rect visibleRect{Vec2(-1e9f), Vec2(1e9f)};

    // Where the batch that last drew it put its run, for the next build to find it there.
    struct BatchedAt {
        const CanvasBatch* batch = nullptr;
        size_t layer = 0;
        size_t run = 0;
    } batchedAt;
};

// Catches rays and draws nothing.
class RayTarget : public Graphic {
protected:
    void FillMesh(CanvasMesh&) override {}
};

} // namespace qeld::engine
