#pragma once

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/draw/canvas_mesh.h"
#include "engine/gfx/resources/material.h"
#include "engine/gfx/resources/mesh.h"

#include <deque>
#include <vector>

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

// The run of a layer's mesh that one graphic filled, and everything that its vertices were made from: the
// graphic's mesh as of one filling and how the graphic was placed, coloured and clipped. Two runs with
// equal sources hold equal vertices.
struct CanvasRun {
    std::uint64_t meshStamp = 0;
    Affine toScreen;
    Vec4 clip{0};
    std::uint8_t softX = 0;
    std::uint8_t softY = 0;
    Color32 color;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    bool SameSource(const CanvasRun& other) const {
        return meshStamp == other.meshStamp && toScreen == other.toScreen && clip == other.clip &&
               softX == other.softX && softY == other.softY && color == other.color;
    }
};

struct CanvasLayer {
    LayerKey key;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<CanvasDraw> draws;
    // In drawing order, as the mesh holds them.
    std::vector<CanvasRun> runs;
};

// The visible graphics of one root canvas, merged into one screen-space mesh per layer. Neighbours in
// drawing order share a draw unless their materials or textures differ.
//
// A build walks the whole tree but writes only the runs whose sources changed, and those that an earlier
// run's change of length moved along. So a caret that blinks rewrites its own four vertices, and a label
// that gains a letter rewrites itself and shifts the runs after it; a layer with nothing to write keeps
// its mesh's version, and is not sent to the GPU again.
class CanvasBatch final : IGraphicVisitor {
public:
    void Build(const Canvas& root);

    // Some may have no draws.
    const std::deque<CanvasLayer>& Layers() const { return layers; }

private:
    // Where a run of the build in progress takes its vertices from.
    struct Source {
        enum Kind { InPlace, Moved, Fresh } kind;
        // For a moved run, where it lay in the old mesh.
        std::uint32_t oldVertex = 0;
        std::uint32_t oldIndex = 0;
        // For a fresh one, the graphic whose mesh it places.
        const Graphic* graphic = nullptr;
    };
    struct Pending {
        std::vector<CanvasRun> runs;
        std::vector<Source> sources;
        std::uint32_t vertexCount = 0;
        std::uint32_t indexCount = 0;
    };

    void Visit(Graphic& graphic, const CanvasState& state) override;
    CanvasLayer& LayerFor(LayerKey key);
    Source SourceOf(const Graphic& graphic, const CanvasRun& run, size_t layerIndex) const;
    void Write(CanvasLayer& layer, Pending& next);

    std::deque<CanvasLayer> layers;
    // One for each layer, reused from build to build.
    std::vector<Pending> pending;
    // The part of an old mesh that holds the runs that move.
    std::vector<ScreenVertex> movedVertices;
    std::vector<std::uint32_t> movedIndices;
    Rect screen;
};

} // namespace qeld::engine
