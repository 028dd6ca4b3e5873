#pragma once

#include "engine/base/event.h"
#include "engine/base/singleton.h"
#include "engine/canvas/draw/sprite_atlas.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/layout/layout_queue.h"
#include "engine/gfx/resources/material.h"

#include <span>
#include <vector>

namespace qeld::engine {

class Canvas;
class DrawList;
struct CanvasLayer;

// Totals since the system was made; subtract two readings to measure a frame.
struct CanvasStats {
    size_t layoutPasses = 0;
    size_t meshesFilled = 0;
    size_t batchesBuilt = 0;
    // Those that a build did not keep from the last one.
    size_t verticesWritten = 0;
};

// Keeps all canvases laid out and drawn. The host makes it before any scene and destroys it after them.
//
// Nothing is polled: a change marks its layout, its graphic's mesh or its root canvas, and a frame redoes
// only what was marked. For an unchanged canvas it records last frame's draws again and does nothing else.
class CanvasSystem : public Singleton<CanvasSystem> {
public:
    CanvasSystem();
    ~CanvasSystem();

    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2i size);

    // Raised each frame after the late updates, before the layout passes.
    Event<> willDraw;

    // The frame's last step: raises willDraw, lays out, and fills the meshes of changed visible graphics.
    void Update();
    // Records every canvas as of the last Update.
    void Draw(DrawList& overlay);

    // All canvases, nested and disabled ones included, oldest first.
    std::span<Canvas* const> Canvases() const { return canvases; }

    // Never the same twice, nor zero.
    std::uint64_t NewMeshStamp() { return ++lastMeshStamp; }

    // Counts the changes to anything that rays look at: the tree, a transform, a size, a graphic, clip,
    // group or canvas coming or going, and the settings of rays. Colours, meshes and materials do not count.
    std::uint64_t RayChanges() const { return rayChanges; }
    void NoteRayChange() { ++rayChanges; }

    SpriteAtlas sprites;
    LayoutQueue layouts;
    CanvasStats stats;
    RayMemo rayMemo;

private:
    friend class Canvas;

    void Forget(const Canvas& canvas);
    void RebuildChangedBatches();
    void SortLayers();

    Vec2 screenSize{1};
    std::uint64_t rayChanges = 0;
    std::vector<Canvas*> canvases;
    std::vector<const CanvasLayer*> drawOrder;
    bool drawOrderStale = false;
    MaterialPtr material;
    PropertyBlock drawProperties;
    Subscription fontsChanged;
    std::uint64_t lastMeshStamp = 0;
};

// A material for graphics whose shader, under assets/Shaders, builds on canvas/common.glsl.
std::shared_ptr<Material> MakeCanvasMaterial(std::string shader);

} // namespace qeld::engine
