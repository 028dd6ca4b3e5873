/*
 * Draws a frame into an intermediate screen surface, which Present copies to the window. A camera
 * draws into a scratch surface, first the sky, then the opaque and the transparent commands, and
 * the result is resolved and copied to its target texture or to the screen. The screen exists only
 * after BeginScreen, which must come before overlays and before cameras without a target. The
 * passes share one property block, so what one leaves in it can reach the next. EndFrame drops GPU
 * copies of dead resources and scratch surfaces long out of use.
 */
#include "engine/gfx/gl/gl_device.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace qeld::engine {
namespace {

// EndFrame counts a scratch surface's frames and ScratchFor sets the count back to 0, so a surface
// is freed at the end of its 60th unused frame in a row.
constexpr int SCRATCH_IDLE_FRAME_LIMIT = 60;
constexpr std::string_view SHADOW_CASTER_KEYWORD = "SHADOW_CASTER";
constexpr std::string_view SHADOW_RECEIVER_KEYWORD = "SUN_SHADOWS";

MeshPtr CreateFullscreenTriangle() {
    // The long edge from (-1, 3) to (3, -1) passes through (1, 1), so this one triangle covers the
    // whole clip square without a diagonal seam.
    const std::array<Vertex, 3> corners{{{{-1, -1, 0}}, {{-1, 3, 0}}, {{3, -1, 0}}}};
    const std::array<uint32_t, 3> indices{0, 1, 2};
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(corners, indices);
    return mesh;
}

bool IsSeenBy(const CameraShot& shot, const DrawCommand& command) {
    return (shot.settings.layerMask & LayerBit(command.params.layer)) != 0;
}

bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension && name == extension)
            return true;
    }
    return false;
}

Vec4 SizeAndReciprocal(Vec2i size) {
    // A size of 200 by 100 gives (200, 100, 0.005, 0.01), which spares shaders the division.
    return {Vec2(size), 1.0f / Vec2(size)};
}

} // namespace

GlDevice::GlDevice(const Shading& shading)
    : shading(shading), fullscreenTriangle(CreateFullscreenTriangle()) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTextureSide);
    floatTargets = HasExtension("GL_EXT_color_buffer_float");
}

void GlDevice::BeginScreen(Vec2i size) {
    // The surface is kept from frame to frame and made anew only when the size changes.
    if (!screen || screen->Size() != size)
        screen = Surface::WithColor(size);
    screen->BindAndClear({0, 0, 0, 1});
}

void GlDevice::RenderCamera(const CameraShot& shot, DrawLists lists) {
    const TexturePtr& target = shot.settings.target;
    // The render scale applies only to the screen; a camera with a target texture draws at its
    // view's own size.
    const float scale = target ? 1 : shading.settings.renderScale;
    // 1280 by 720 at a scale of 0.75 gives 960 by 540. The lower bound keeps a tiny view from
    // rounding to a surface without pixels.
    const Vec2i size = glm::max(Vec2i(glm::round(Vec2(shot.view.pixelSize) * scale)), Vec2i(1));
    // This replaces the whole property block, so it has to come before the shadow pass adds its
    // lookup values.
    SetCameraProperties(shot, size);
    if (shot.settings.renderShadows)
        RenderShadowMap(shot, lists);
    // Set only now, because the shadow pass leaves the sun's matrix under this name.
    passProperties.Set("_ViewProjection", shot.view.ViewProjection());

    Scratch& scratch = ScratchFor(size, shading.settings.msaaSamples);
    scratch.scene.BindAndClear(shot.settings.backgroundColor);
    // The sky goes first, because partly covered samples of the scene keep the alpha beneath them.
    RenderSky(shot.settings.sky);
    // Opaque commands come first, so that the transparent ones blend over a finished picture.
    RenderScene(shot, lists, false);
    RenderScene(shot, lists, true);

    if (target) {
        scratch.scene.CopyTo(SurfaceOf(target));
    } else if (size == screen->Size() || scratch.samples <= 1) {
        scratch.scene.CopyTo(*screen);
    } else {
        // GLES cannot resolve samples and scale in one blit. With 4 samples, a 960 by 540 scene is
        // first resolved at its own size and then stretched to a 1280 by 720 screen. The extra
        // surface is made on first need and stays with the scratch.
        if (!scratch.resolved)
            scratch.resolved = Surface::WithColor(size);
        scratch.scene.CopyTo(*scratch.resolved);
        scratch.resolved->CopyTo(*screen);
    }
}

void GlDevice::RenderOverlay(const DrawList& list) {
    const Vec2 size(screen->Size());
    // Drops what the last camera set, so that none of it reaches the overlay's shaders.
    passProperties.Clear();
    // One unit is one screen pixel, with the origin at the bottom left, whatever the render scale
    // of the cameras.
    passProperties.Set("_ViewProjection", glm::ortho(0.0f, size.x, 0.0f, size.y));
    passProperties.Set("_TargetSize", SizeAndReciprocal(screen->Size()));
    screen->Bind();
    executor.Load(list);
    for (const DrawCommand& command : list.Commands())
        executor.Draw(list, command, {.shading = shading, .properties = passProperties, .flat = true});
}

void GlDevice::RunOffscreen(const OffscreenPasses& passes) {
    // The mesh steps share one list, which is loaded at the first of them and not again during
    // this run.
    bool meshesLoaded = false;
    for (const OffscreenPasses::Step& step : passes.Steps()) {
        using Kind = OffscreenPasses::Kind;
        if (step.kind == Kind::Mips) {
            // Binding makes the texture current on the active unit, which is where
            // glGenerateMipmap looks for it.
            resources.Bind(step.target);
            glGenerateMipmap(GL_TEXTURE_2D);
            continue;
        }
        if (step.kind == Kind::Send) {
            // Binding is the whole step, since the mirror uploads pending changes when it binds.
            resources.Bind(step.target);
            continue;
        }
        const Surface* surface = OffscreenSurface(step.target);
        if (!surface)
            continue;
        passProperties.Clear();
        passProperties.Set("_TargetSize", SizeAndReciprocal(step.target->Size()));
        const PassState pass{.shading = shading, .properties = passProperties, .flat = false};
        switch (step.kind) {
        case Kind::Clear: surface->BindAndClear(step.color, step.clearDepth); break;
        case Kind::Quads:
            surface->Bind();
            executor.DrawQuads(*step.material, passes.PropertiesOf(step), step.count, pass);
            break;
        case Kind::Mesh:
            surface->Bind();
            if (!std::exchange(meshesLoaded, true))
                executor.Load(passes.Meshes());
            // For a mesh step, `count` is the index of its command in the shared list.
            executor.Draw(passes.Meshes(), passes.Meshes().Commands()[step.count], pass);
            break;
        case Kind::Mips:
        case Kind::Send: break;
        }
    }
}

// Keeps one framebuffer for each target between frames. A failed attempt is kept too, as an entry
// without a surface, so completeness is checked once per texture. The pointer holds until the
// entry is replaced or erased.
const Surface* GlDevice::OffscreenSurface(const TexturePtr& target) {
    auto [entry, isNew] = targets.try_emplace(target.get());
    Target& kept = entry->second;
    // The key is a bare address, which a new texture may have taken over from a dead one; the
    // expired weak pointer tells them apart.
    if (!isNew && kept.original.expired()) {
        kept = Target();
        isNew = true;
    }
    if (isNew) {
        kept.original = target;
        // The texture needs its storage before it can be attached, and the first Bind allocates
        // it.
        const GLuint texture = resources.Bind(target);
        Surface surface = target->HasDepth() ? Surface::OverTextureWithDepth(texture, target->Size())
                                             : Surface::OverTexture(texture, target->Size());
        if (surface.IsComplete())
            kept.surface = std::move(surface);
        else
            floatTargets = false;
    }
    return kept.surface ? &*kept.surface : nullptr;
}

void GlDevice::EndFrame() {
    resources.Sweep();
    std::erase_if(targets, [](const auto& entry) { return entry.second.original.expired(); });
    // The predicate also does the counting, so it must run once per frame for each scratch.
    scratches.remove_if([](Scratch& scratch) { return ++scratch.idleFrames > SCRATCH_IDLE_FRAME_LIMIT; });
}

void GlDevice::Present(Vec2i windowSize) const {
    if (!screen)
        return;
    // The smaller ratio keeps the proportions. A 1280 by 720 screen in a 1600 by 1200 window has
    // ratios 1.25 and 1.67, becomes 1600 by 900 and sits at (0, 150) between two bars.
    const Vec2 room = Vec2(windowSize) / Vec2(screen->Size());
    const Vec2i size(glm::round(Vec2(screen->Size()) * std::min(room.x, room.y)));
    const Vec2i corner = (windowSize - size) / 2;
    screen->CopyToWindow({corner.x, corner.y, size.x, size.y});
}

void GlDevice::Finish() const {
    glFinish();
}

Bitmap GlDevice::ReadScreen() const {
    return screen ? screen->Read() : Bitmap();
}

Bitmap GlDevice::ReadTarget(const TexturePtr& target) {
    return SurfaceOf(target).Read();
}

std::vector<float> GlDevice::ReadTargetFloats(const TexturePtr& target) {
    const TextureFormat format = target->Desc().format;
    if (format != TextureFormat::R8 && format != TextureFormat::Rgba8)
        return SurfaceOf(target).ReadFloats();
    // Targets of normalised bytes are read as bytes.
    const Bitmap bitmap = SurfaceOf(target).Read();
    std::vector<float> texels;
    // Four floats per pixel even for R8, whose missing channels read as 0, 0 and 1. A byte of 51
    // becomes 0.2.
    texels.reserve(bitmap.pixels.size() * 4);
    for (const Color32& pixel : bitmap.pixels) {
        for (const uint8_t channel : {pixel.r, pixel.g, pixel.b, pixel.a})
            texels.push_back(channel / 255.0f);
    }
    return texels;
}

GlDevice::Scratch& GlDevice::ScratchFor(Vec2i size, int samples) {
    for (Scratch& scratch : scratches) {
        // Compares the sample count that was asked for, so a request that the GPU caps still finds
        // its surface again.
        if (scratch.scene.Size() == size && scratch.samples == samples) {
            scratch.idleFrames = 0;
            return scratch;
        }
    }
    // A list keeps references to its other elements valid when one is added.
    return scratches.emplace_back(Scratch{samples, Surface::WithColorAndDepth(size, samples)});
}

void GlDevice::SetCameraProperties(const CameraShot& shot, Vec2i size) {
    const Sun& sun = shading.sun;
    // The assignment discards the previous pass's values. The camera's own properties go in first
    // and the built-in ones after them.
    passProperties = shot.settings.properties;
    passProperties.Set("_TargetSize", SizeAndReciprocal(size));
    passProperties.Set("_CameraPosition", Vec4(shot.view.position, 1));
    passProperties.Set("_CameraRight", Vec4(shot.view.rotation * Vec3(1, 0, 0), 0));
    passProperties.Set("_CameraUp", Vec4(shot.view.rotation * Vec3(0, 1, 0), 0));
    passProperties.Set("_TowardSun", Vec4(sun.TowardSun(), 0));
    passProperties.Set("_SunColor", Vec4(sun.color, 1));
    passProperties.Set("_SkyColor", Vec4(sun.skyColor, 1));
    passProperties.Set("_GroundColor", Vec4(sun.groundColor, 1));
    passProperties.Set("_SunShadowStrength", sun.shadowStrength);
}

void GlDevice::RenderShadowMap(const CameraShot& shot, DrawLists lists) {
    if (!shadowMap)
        shadowMap.emplace();
    const float distance = shot.settings.shadowDistance.value_or(shading.settings.shadowDistance);
    const View sunView = SunShadowMap::FitTo(shot.view, shading.sun, distance);
    // These values stay in the block for the scene pass, whereas the matrix set next is replaced
    // by RenderCamera.
    SunShadowMap::SetLookup(sunView, passProperties);
    passProperties.Set("_ViewProjection", sunView.ViewProjection());

    shadowMap->BindAndClear();
    for (const DrawList* list : lists) {
        executor.Load(*list);
        for (const DrawCommand& command : list->Commands()) {
            // Commands that are ShadowsOnly pass this test but are skipped by RenderScene, so they
            // show only through their shadow.
            if (IsSeenBy(shot, command) && command.params.shadowCasting != ShadowCasting::Off &&
                !command.params.material->IsTransparent())
                executor.Draw(*list, command, {shading, passProperties, SHADOW_CASTER_KEYWORD});
        }
    }
}

void GlDevice::RenderScene(const CameraShot& shot, DrawLists lists, bool transparent) {
    const PassState plain{shading, passProperties};
    // The texture is 0 until a first shadow pass has run, but this state is picked only for shots
    // that render shadows, and those have just made the map.
    const PassState shadowed{shading, passProperties, SHADOW_RECEIVER_KEYWORD,
                             shadowMap ? shadowMap->DepthTexture() : 0};
    for (const DrawList* list : lists) {
        bool loaded = false;
        for (const DrawCommand& command : list->Commands()) {
            const RenderParams& params = command.params;
            if (!IsSeenBy(shot, command) || params.shadowCasting == ShadowCasting::ShadowsOnly ||
                params.material->IsTransparent() != transparent)
                continue;
            // A list is loaded at its first command that passes the filter, so a list with nothing
            // for this pass costs no load.
            if (!std::exchange(loaded, true))
                executor.Load(*list);
            executor.Draw(*list, command,
                          shot.settings.renderShadows && params.receiveShadows ? shadowed : plain);
        }
    }
}

void GlDevice::RenderSky(const MaterialPtr& sky) {
    if (!sky)
        return;
    skyDraw.Draw(fullscreenTriangle, {.material = sky});
    executor.Load(skyDraw);
    executor.Draw(skyDraw, skyDraw.Commands().front(),
                  {.shading = shading, .properties = passProperties, .flat = true});
    // The list has to be empty again, because the next call takes its first command as the sky.
    skyDraw.Clear();
}

// Makes a new framebuffer on each call, which goes away with the returned surface while the
// texture stays.
Surface GlDevice::SurfaceOf(const TexturePtr& target) {
    return Surface::OverTexture(resources.Bind(target), target->Size());
}

} // namespace qeld::engine
