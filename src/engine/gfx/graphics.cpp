/*
 * Turns the draws gathered since BeginFrame into a picture by handing draw lists to a GlDevice,
 * which is made on first need. A frame goes through BeginFrame, recording, Render and Present, in
 * that order. Draws recorded into `world` and draws submitted by renderers stay in separate lists:
 * the first last until the next BeginFrame, the second are collected anew for each rendering, so
 * that rendering again doubles nothing.
 */
#include "engine/gfx/graphics.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/gl/gl_device.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/time.h"

#include <stdexcept>

namespace qeld::engine {

namespace {

// Seconds. Starting over keeps a float precise however long the game runs.
constexpr double SHADER_TIME_PERIOD = 3600;

} // namespace

Graphics::Graphics() {
    Register();
}

Graphics::~Graphics() {
    Unregister();
}

void Graphics::BeginFrame(Vec2i newScreenSize) {
    // A window of 0 by 0 still gives a screen of 1 by 1.
    screenSize = glm::max(newScreenSize, Vec2i(1));
    world.Clear();
    overlay.Clear();
    rendererDraws.Clear();
    renderingRaised = false;
}

void Graphics::Render() {
    // The flag holds until the next BeginFrame. Without it a second Render would have the
    // listeners record the same draws again, on top of those still in the lists.
    if (!std::exchange(renderingRaised, true))
        rendering.Raise();
    CollectRenderers();
    // After 3725 seconds the shaders see 125.
    shading.globals.Set("_Time", static_cast<float>(std::fmod(Time::Now(), SHADER_TIME_PERIOD)));

    RunOffscreen();
    const std::array<const DrawList*, 2> lists{&world, &rendererDraws};
    const Camera* screenCamera = nullptr;
    // Cameras with a target go first, so that the screen's picture can show what they drew. Of
    // several cameras without one, the last in the list gets the screen.
    for (const Camera* camera : cameras) {
        if (camera->target)
            Device().RenderCamera({camera->CurrentView(), *camera}, lists);
        else
            screenCamera = camera;
    }
    Device().BeginScreen(screenSize);
    if (screenCamera)
        Device().RenderCamera({screenCamera->CurrentView(), *screenCamera}, lists);
    Device().RenderOverlay(overlay);
    Device().EndFrame();
}

void Graphics::Present(Vec2i windowSize) {
    Device().Present(windowSize);
}

void Graphics::Finish() {
    Device().Finish();
}

Bitmap Graphics::ReadScreen() {
    return Device().ReadScreen();
}

Bitmap Graphics::Capture(const Camera& camera) {
    if (!camera.target)
        throw std::invalid_argument("Graphics: only a camera with a target can be captured");
    CollectRenderers();
    RunOffscreen();
    const std::array<const DrawList*, 2> lists{&world, &rendererDraws};
    Device().RenderCamera({camera.CurrentView(), camera}, lists);
    return ReadTarget(camera.target);
}

Bitmap Graphics::ReadTarget(const TexturePtr& target) {
    return Device().ReadTarget(target);
}

void Graphics::ReadTarget(const TexturePtr& target, std::vector<float>& texels) {
    // Passes still waiting may draw into this target, so they run before it is read.
    RunOffscreen();
    texels = Device().ReadTargetFloats(target);
}

void Graphics::RunOffscreen() {
    if (offscreen.Empty())
        return;
    Device().RunOffscreen(offscreen);
    // Ran drops the steps, so it has to come after the device has gone through them.
    offscreen.Ran();
}

std::optional<bool> Graphics::FloatTargets() const {
    return device ? std::optional(device->FloatTargets()) : std::nullopt;
}

RenderStats Graphics::Stats() const {
    return device ? device->Stats() : RenderStats();
}

std::optional<int> Graphics::LargestTextureSide() const {
    return device ? std::optional(device->LargestTextureSide()) : std::nullopt;
}

GlDevice& Graphics::Device() {
    if (!device)
        device = std::make_unique<GlDevice>(shading);
    return *device;
}

void Graphics::CollectRenderers() {
    rendererDraws.Clear();
    for (Renderer* renderer : renderers)
        CallLogged([&] { renderer->Submit(rendererDraws); });
}

} // namespace qeld::engine
