#pragma once

#include "engine/base/event.h"
#include "engine/base/singleton.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/offscreen_passes.h"
#include "engine/gfx/quality_levels.h"
#include "engine/gfx/render_stats.h"
#include "engine/gfx/resources/bitmap.h"
#include "engine/gfx/shading.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qeld::engine {

class Camera;
class GlDevice;
class Renderer;

// Collects what a frame shows and rasterises it.
//
// During the frame anybody records into `world` and `overlay`. That touches no GPU, so a frame that is
// never rendered costs next to nothing, and a Graphics that never renders needs no context. Render draws
// the cameras and then the overlay into a picture of the screen's size, which Present puts in the window.
class Graphics : public Singleton<Graphics> {
public:
    Graphics();
    ~Graphics();

    // Seen by every camera whose mask has the draw's layer.
    DrawList world;
    // Drawn over the cameras' picture in order of submission, at full resolution and without depth.
    // `_ViewProjection` takes screen pixels, origin bottom left.
    DrawList overlay;
    // Runs before the cameras of the next frame that is rendered, and is kept until then.
    OffscreenPasses offscreen;
    Shading shading;
    // Selecting one replaces `shading.settings`.
    QualityLevels qualityLevels;

    // Raised just before a frame is rasterised: the place to record draws that need no work otherwise.
    Event<> rendering;

    // Drops the previous frame's draws.
    void BeginFrame(Vec2i screenSize);
    Vec2i ScreenSize() const { return screenSize; }

    // These need the GLES context to be current. Rendering a frame again gives the same picture.
    void Render();
    // Runs the off-screen passes recorded so far without drawing a frame.
    void RunOffscreen();
    // Scales the last rendered picture to fit the window's own framebuffer.
    void Present(Vec2i windowSize);
    // Waits until the picture is drawn, so that nothing but the hand-over to the window is left.
    void Finish();
    Bitmap ReadScreen();
    // Renders one camera with a target at once, with the draws recorded so far, and reads the result.
    Bitmap Capture(const Camera& camera);
    // What was last rendered into a target.
    Bitmap ReadTarget(const TexturePtr& target);
    // The same for a target of float texels: four floats a texel, whatever its channels, rows lowest first.
    void ReadTarget(const TexturePtr& target, std::vector<float>& texels);

    RenderStats Stats() const;
    // The side past which the GPU takes no texture: none until the first Render has met the context.
    std::optional<int> LargestTextureSide() const;
    // Whether targets of float texels can be drawn into: none until the first Render.
    std::optional<bool> FloatTargets() const;

    // The active and enabled ones.
    std::span<Renderer* const> Renderers() const { return renderers; }

private:
    friend class Camera;
    friend class Renderer;

    GlDevice& Device();
    void CollectRenderers();

    Vec2i screenSize{1};
    std::vector<const Camera*> cameras;
    std::vector<Renderer*> renderers;
    DrawList rendererDraws;
    bool renderingRaised = false;
    std::unique_ptr<GlDevice> device;
};

} // namespace qeld::engine
