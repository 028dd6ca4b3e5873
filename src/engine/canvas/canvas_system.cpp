/*
 * Runs the frame for all canvases. Update lets listeners make their changes, flushes the layouts
 * and then rebuilds the batches of marked root canvases; Draw records the layers of those batches
 * in a sorted list. That list holds pointers into the batches, so a rebuild or a canvas that goes
 * marks it stale, and the next Draw sorts it anew before reading it.
 */
#include "engine/canvas/canvas_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/canvas_batch.h"
#include "engine/canvas/draw/label.h"
#include "engine/gfx/draw_list.h"
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace qeld::engine {
namespace {

constexpr PropertyId MAIN_TEXTURE = "_MainTex";
constexpr PropertyId GLYPH_TEXTURE = "_GlyphTex";

} // namespace

CanvasSystem::CanvasSystem() : material(MakeCanvasMaterial("canvas/standard")) {
    GlyphAtlas::Shared().WarmUp();
    fontsChanged = FontLibrary::Shared().changed.Subscribe([this] {
        for (const Canvas* canvas : canvases)
            std::ranges::for_each(canvas->Owner().GetAllInChildren<Label>(), &Label::MarkTextDirty);
    });
    Register();
}

CanvasSystem::~CanvasSystem() {
    Unregister();
}

void CanvasSystem::SetScreenSize(Vec2i size) {
    // A minimised window's 0 by 0 becomes 1 by 1, so the screen never has an empty side.
    const Vec2 wanted = glm::max(size, Vec2i(1));
    if (std::exchange(screenSize, wanted) == wanted)
        return;
    NoteRayChange();
    // By index: a widget that hears of its new size may add a canvas.
    for (size_t i = 0; i < canvases.size(); ++i)
        canvases[i]->FitToScreen();
}

void CanvasSystem::Update() {
    willDraw.Raise();
    layouts.Flush();
    RebuildChangedBatches();
}

void CanvasSystem::RebuildChangedBatches() {
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        // The mark is cleared before the build, so that one set during it, as Blank does in the
        // batch, lasts until the next frame.
        if (!std::exchange(canvas.appearanceChanged, false))
            continue;
        drawOrderStale = true;
        // A nested canvas is never drawn by itself, since the walk from its root takes it in.
        canvas.drawn = canvas.IsActiveAndEnabled() && canvas.IsRoot();
        if (canvas.drawn) {
            canvas.batch->Build(canvas);
            ++stats.batchesBuilt;
        }
    }
}

void CanvasSystem::SortLayers() {
    drawOrder.clear();
    for (const Canvas* canvas : canvases) {
        if (!canvas->drawn)
            continue;
        for (const CanvasLayer& layer : canvas->batch->Layers()) {
            // After the layers of equal order, which are those of older canvases or earlier in the tree.
            const auto place =
                std::ranges::upper_bound(drawOrder, layer.key.sortingOrder, {},
                                         [](const CanvasLayer* other) { return other->key.sortingOrder; });
            // With orders 0 and 1 in the list, another layer of order 0 goes between them.
            drawOrder.insert(place, &layer);
        }
    }
}

void CanvasSystem::Draw(DrawList& overlay) {
    if (std::exchange(drawOrderStale, false))
        SortLayers();
    drawProperties.Set(GLYPH_TEXTURE, GlyphAtlas::Shared().GetTexture());
    for (const CanvasLayer* layer : drawOrder) {
        for (const CanvasDraw& draw : layer->draws) {
            drawProperties.Set(MAIN_TEXTURE, draw.texture);
            overlay.DrawRange(
                layer->mesh,
                {.material = draw.material ? draw.material : material, .properties = &drawProperties},
                draw.indices);
        }
    }
}

void CanvasSystem::Forget(const Canvas& canvas) {
    std::erase(canvases, &canvas);
    NoteRayChange();
    // The list may still point to layers of this canvas, so it has to be sorted again before the
    // next Draw reads it.
    drawOrderStale = true;
}

void NoteRaysChanged() {
    if (CanvasSystem* system = CanvasSystem::Inst())
        system->NoteRayChange();
}

std::shared_ptr<Material> MakeCanvasMaterial(std::string shader) {
    return std::make_shared<Material>(Material{.shader = std::move(shader),
                                               .blend = BlendMode::Premultiplied,
                                               .cull = CullMode::None,
                                               .depthTest = false});
}

} // namespace qeld::engine
