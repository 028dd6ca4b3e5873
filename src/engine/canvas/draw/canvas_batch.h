#pragma once

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/draw/canvas_mesh.h"
#include "engine/gfx/resources/material.h"
#include "engine/gfx/resources/mesh.h"

#include <deque>

namespace qeld::engine {

// A vertex as Shaders/canvas/common.glsl reads it. The clip travels with the vertex instead of being a
// scissor, so that clipping never splits a draw and its edges can be soft.
struct ScreenVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
    // The Paint, then the clip's softness along x and y in pixels.
    std::uint8_t style[4];
    // xMin, yMin, xMax, yMax.
    Vec4 clip;
    Vec4 extra;

    static std::span<const VertexAttribute> Layout();
};

struct CanvasDraw {
    // Null for the standard material, and for a run of graphics that sample no texture of their own.
    MaterialPtr material;
    TexturePtr texture;
    IndexRange indices;
};

struct CanvasLayer {
    LayerKey key;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<CanvasDraw> draws;
    std::vector<ScreenVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The visible graphics of one root canvas, merged into one screen-space mesh per layer. Neighbours in
// drawing order share a draw unless their materials or textures differ. The buffers are reused.
class CanvasBatch final : IGraphicVisitor {
public:
    void Build(const Canvas& root);

    // Some may have no draws.
    const std::deque<CanvasLayer>& Layers() const { return layers; }

private:
    void Visit(Graphic& graphic, const CanvasState& state) override;
    CanvasLayer& LayerFor(LayerKey key);

    std::deque<CanvasLayer> layers;
    Rect screen;
};

} // namespace qeld::engine
