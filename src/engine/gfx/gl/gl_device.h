#pragma once

#include "engine/gfx/camera_shot.h"
#include "engine/gfx/gl/draw_executor.h"
#include "engine/gfx/gl/sun_shadow_map.h"
#include "engine/gfx/gl/surface.h"
#include "engine/gfx/offscreen_passes.h"

#include <list>
#include <unordered_map>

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
    // Runs the steps in order. A target that the GPU cannot draw into is left alone, and from then on
    // `FloatTargets` answers false.
    void RunOffscreen(const OffscreenPasses& passes);
    // Frees what the frame did not need.
    void EndFrame();

    void Present(Vec2i windowSize) const;
    void Finish() const;
    Bitmap ReadScreen() const;
    Bitmap ReadTarget(const TexturePtr& target);
    std::vector<float> ReadTargetFloats(const TexturePtr& target);

    const RenderStats& Stats() const { return stats; }
    // The widest and highest texture that the context accepts.
    int LargestTextureSide() const { return largestTextureSide; }
    // Whether targets of 16-bit and 32-bit floats can be drawn into, which GLES 3.0 leaves to an extension.
    bool FloatTargets() const { return floatTargets; }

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
    // The kept framebuffer of an off-screen target; none when it is incomplete.
    const Surface* OffscreenSurface(const TexturePtr& target);

    struct Target {
        std::weak_ptr<const Texture> original;
        std::optional<Surface> surface;
    };

    const Shading& shading;
    int largestTextureSide = 0;
    bool floatTargets = false;
    std::unordered_map<const Texture*, Target> targets;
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
