#pragma once

#include "engine/gfx/camera_shot.h"
#include "engine/gfx/gl/draw_executor.h"
#include "engine/gfx/gl/sun_shadow_map.h"
#include "engine/gfx/gl/surface.h"

#include <list>

namespace qeld::engine {

// Everything that lives in the OpenGL context, and the passes that make a frame of it.
class GlDevice {
public:
    using DrawLists = std::span<const DrawList* const>;

    explicit GlDevice(const Shading& shading);

    // Starts a frame with a black screen of that size.
    void BeginScreen(Vec2i size);
    // Into the shot's target, or onto the screen.
    void RenderCamera(const CameraShot& shot, DrawLists lists);
    void RenderOverlay(const DrawList& list);
    // Frees what the frame did not need.
    void EndFrame();

    void Present(Vec2i windowSize) const;
    void Finish() const;
    Bitmap ReadScreen() const;
    Bitmap ReadTarget(const TexturePtr& target);

    const RenderStats& Stats() const { return stats; }
    // The widest and highest texture that the context accepts.
    int LargestTextureSide() const { return largestTextureSide; }

private:
    // Where a camera draws before its picture is resolved and scaled.
    struct Scratch {
        int samples;
        Surface scene;
        std::optional<Surface> resolved;
        int idleFrames = 0;
    };

    Scratch& ScratchFor(Vec2i size, int samples);
    void SetCameraProperties(const CameraShot& shot, Vec2i size);
    void RenderShadowMap(const CameraShot& shot, DrawLists lists);
    void RenderScene(const CameraShot& shot, DrawLists lists, bool transparent);
    void RenderSky(const MaterialPtr& sky);
    Surface SurfaceOf(const TexturePtr& target);

    const Shading& shading;
    int largestTextureSide = 0;
    RenderStats stats;
    ResourceMirror resources{stats};
    DrawExecutor executor{resources, stats};
    std::optional<Surface> screen;
    std::list<Scratch> scratches;
    std::optional<SunShadowMap> shadowMap;
    PropertyBlock passProperties;
    MeshPtr fullscreenTriangle;
    DrawList skyDraw;
};

} // namespace qeld::engine
