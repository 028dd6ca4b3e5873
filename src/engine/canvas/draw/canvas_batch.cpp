/*
 * Turns the walk over a root canvas into one mesh and a list of draws per layer. While the tree is
 * walked, Visit only plans: it gives each visible graphic a run of vertices and indices and finds
 * out whether the last build already holds the same run. When the walk is over and all lengths are
 * known, Write brings each mesh up to date, placing fresh runs, copying moved ones and leaving the
 * rest alone. This rests on each graphic remembering in batchedAt where its last run lay.
 */
#include "engine/canvas/draw/canvas_batch.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw/graphic.h"

#include <algorithm>
#include <cstddef>

namespace qeld::engine {
namespace {

constexpr int BYTE_MAX = 255;

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    // Adding half the divisor rounds to the nearest: 128 times 129 is 16512, and 16639 / 255 gives
    // 65, where plain division would give 64.
    return static_cast<std::uint8_t>((a * b + BYTE_MAX / 2) / BYTE_MAX);
}

Color32 Shade(const CanvasVertex& vertex, Color32 color) {
    const Color32 own = vertex.color;
    const std::uint8_t alpha = Multiply(own.a, color.a);
    // A vertex with its own colour ignores the graphic's tint but still fades with its alpha.
    if (vertex.ownColor)
        return {own.r, own.g, own.b, alpha};
    return {Multiply(own.r, color.r), Multiply(own.g, color.g), Multiply(own.b, color.b), alpha};
}

std::uint8_t SoftnessByte(float pixels) {
    // Fractions are dropped and large values capped: 2.7 becomes 2 and 300 becomes 255. The walk
    // hands over no negative softness.
    return static_cast<std::uint8_t>(std::min(pixels, float{BYTE_MAX}));
}

void ExtendDraws(std::vector<CanvasDraw>& draws, const Graphic& graphic, IndexRange added) {
    const TexturePtr& texture = graphic.MainTexture();
    CanvasDraw* last = draws.empty() ? nullptr : &draws.back();
    // Only the last draw is a candidate, since joining an earlier one would change what covers
    // what. A graphic without a texture fits any: solid, sprite A, solid, sprite B with one
    // material make two draws, the first taking A's texture on the way.
    const bool joins = last && last->material == graphic.GetMaterial() &&
                       (!texture || !last->texture || last->texture == texture);
    if (!joins) {
        draws.push_back({graphic.GetMaterial(), texture, added});
        return;
    }
    last->indices.count += added.count;
    if (!last->texture)
        last->texture = texture;
}

// Writes the graphic's mesh as the run places it on the screen.
void Place(const CanvasMesh& mesh, const CanvasRun& run, ScreenVertex* vertex, std::uint32_t* index) {
    // The vertices of a quad mostly share a colour, so each shade is worked out once for a row of them.
    CanvasVertex shadedFrom = mesh.vertices.front();
    Color32 shaded = Shade(shadedFrom, run.color);
    for (const CanvasVertex& local : mesh.vertices) {
        if (local.color != shadedFrom.color || local.ownColor != shadedFrom.ownColor) {
            shadedFrom = local;
            shaded = Shade(local, run.color);
        }
        *vertex++ = {run.toScreen.Apply(local.position),
                     local.uv,
                     shaded,
                     {static_cast<std::uint8_t>(local.paint), run.softX, run.softY, 0},
                     run.clip,
                     local.extra};
    }
    // The graphic's indices count from its own first vertex, the layer's from the mesh's: index 2
    // of a run that starts at vertex 40 becomes 42.
    for (const std::uint32_t local : mesh.indices)
        *index++ = local + run.firstVertex;
}

// For a graphic whose mesh was filled again after its run was planned, which no graphic should cause:
// it is drawn as nothing until the next frame's build.
void Blank(const Graphic& graphic, const CanvasRun& run, ScreenVertex* vertex, std::uint32_t* index) {
    // Uses the planned counts, as the refilled mesh may have others and would spill into the next
    // run. With every index on one vertex, the triangles have no area.
    std::fill_n(vertex, run.vertexCount, ScreenVertex{});
    std::fill_n(index, run.indexCount, run.firstVertex);
    graphic.GetRect().MarkAppearanceChanged();
}

} // namespace

std::span<const VertexAttribute> ScreenVertex::Layout() {
    static constexpr VertexAttribute ATTRIBUTES[] = {
        {2, AttributeType::Float, offsetof(ScreenVertex, position)},
        {2, AttributeType::Float, offsetof(ScreenVertex, uv)},
        {4, AttributeType::NormalizedByte, offsetof(ScreenVertex, color)},
        {4, AttributeType::NormalizedByte, offsetof(ScreenVertex, style)},
        {4, AttributeType::Float, offsetof(ScreenVertex, clip)},
        {4, AttributeType::Float, offsetof(ScreenVertex, extra)},
    };
    return ATTRIBUTES;
}

void CanvasBatch::Build(const Canvas& root) {
    screen = {Vec2(0), CanvasSystem::Inst()->ScreenSize()};
    pending.resize(layers.size());
    // The runs of the last build stay in the layers, for SourceOf to compare with. A layer that
    // this walk doesn't meet ends up with no draws and an empty mesh.
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i].draws.clear();
        pending[i].runs.clear();
        pending[i].sources.clear();
        pending[i].vertexCount = pending[i].indexCount = 0;
    }

    WalkCanvas(root, *this);

    for (size_t i = 0; i < layers.size(); ++i)
        Write(layers[i], pending[i]);
}

void CanvasBatch::Visit(Graphic& graphic, const CanvasState& state) {
    Color color = graphic.GetColor() * graphic.Tint();
    color.a *= state.alpha;
    const Color32 bytes = color.ToColor32();
    const Rect visible = state.clip.Intersection(screen);
    if (bytes.a == 0 || visible.IsEmpty())
        return;

    // The visible part is set, in the graphic's own space, before its mesh is asked for, so that a
    // fill can take account of it. The inverse exists because the walk leaves out degenerate
    // transforms.
    graphic.SetVisibleRect(state.toScreen.Inverse().Apply(visible));
    const CanvasMesh& mesh = graphic.CurrentMesh();
    if (mesh.indices.empty() || !state.toScreen.Apply(graphic.MeshBounds()).Overlaps(visible))
        return;

    // LayerFor may grow the pending list and move its entries, so the reference into it is taken
    // only afterwards.
    const auto layerIndex = static_cast<size_t>(LayerFor(state.layer).key.index);
    Pending& next = pending[layerIndex];
    const CanvasRun run{.meshStamp = graphic.meshStamp,
                        .toScreen = state.toScreen,
                        .clip = Vec4(state.clip.min, state.clip.max),
                        .softX = SoftnessByte(state.clipSoftness.x),
                        .softY = SoftnessByte(state.clipSoftness.y),
                        .color = bytes,
                        .firstVertex = next.vertexCount,
                        .vertexCount = static_cast<std::uint32_t>(mesh.vertices.size()),
                        .firstIndex = next.indexCount,
                        .indexCount = static_cast<std::uint32_t>(mesh.indices.size())};
    // SourceOf reads batchedAt, so it must run before the next line overwrites it with the new
    // place.
    next.sources.push_back(SourceOf(graphic, run, layerIndex));
    graphic.batchedAt = {this, layerIndex, next.runs.size()};
    next.runs.push_back(run);
    next.vertexCount += run.vertexCount;
    next.indexCount += run.indexCount;
    ExtendDraws(layers[layerIndex].draws, graphic, {run.firstIndex, run.indexCount});
}

CanvasLayer& CanvasBatch::LayerFor(LayerKey key) {
    const auto index = static_cast<size_t>(key.index);
    if (index >= layers.size()) {
        // Growing a deque at its end leaves its elements where they are, so pointers to layers in
        // the system's draw order stay valid.
        layers.resize(index + 1);
        pending.resize(index + 1);
    }
    layers[index].key = key;
    return layers[index];
}

CanvasBatch::Source CanvasBatch::SourceOf(const Graphic& graphic, const CanvasRun& run,
                                          size_t layerIndex) const {
    const std::vector<CanvasRun>& before = layers[layerIndex].runs;
    const Graphic::BatchedAt& was = graphic.batchedAt;
    // The remembered place may be out of date, after a build that skipped the graphic for
    // instance, and now belong to another's run. Mesh stamps are never reused, so the comparison
    // notices.
    if (was.batch != this || was.layer != layerIndex || was.run >= before.size() ||
        !before[was.run].SameSource(run))
        return {.kind = Source::Fresh, .graphic = &graphic};
    const CanvasRun& old = before[was.run];
    // If a label before this run grows from 40 vertices to 44, the run keeps its content but
    // starts 4 later, and is moved.
    const bool inPlace = old.firstVertex == run.firstVertex && old.firstIndex == run.firstIndex;
    return {.kind = inPlace ? Source::InPlace : Source::Moved,
            .oldVertex = old.firstVertex,
            .oldIndex = old.firstIndex};
}

void CanvasBatch::Write(CanvasLayer& layer, Pending& next) {
    Mesh& mesh = *layer.mesh;
    const std::span<const ScreenVertex> oldVertices = mesh.Vertices<ScreenVertex>();
    const std::span<const std::uint32_t> oldIndices = mesh.Indices();
    // The runs that move are set aside first, since those before them may grow over them.
    auto movedFrom = static_cast<std::uint32_t>(oldVertices.size());
    auto movedIndicesFrom = static_cast<std::uint32_t>(oldIndices.size());
    // The totals are compared too: when the last graphic goes away, every run left is in place and
    // only the lengths tell.
    bool changed = next.vertexCount != oldVertices.size() || next.indexCount != oldIndices.size();
    for (const Source& source : next.sources) {
        changed |= source.kind != Source::InPlace;
        if (source.kind == Source::Moved) {
            movedFrom = std::min(movedFrom, source.oldVertex);
            movedIndicesFrom = std::min(movedIndicesFrom, source.oldIndex);
        }
    }
    std::swap(layer.runs, next.runs);
    if (!changed)
        return;
    // Copied before the resize, which may cut off or relocate the old content. Only the tail from
    // the first moved run is kept, and nothing at all if no run moves.
    movedVertices.assign(oldVertices.begin() + movedFrom, oldVertices.end());
    movedIndices.assign(oldIndices.begin() + movedIndicesFrom, oldIndices.end());

    mesh.Resize<ScreenVertex>(next.vertexCount, next.indexCount);
    ScreenVertex* const vertices = mesh.EditVertices<ScreenVertex>().data();
    std::uint32_t* const indices = mesh.EditIndices().data();
    size_t written = 0;
    for (size_t i = 0; i < layer.runs.size(); ++i) {
        const CanvasRun& run = layer.runs[i];
        const Source& source = next.sources[i];
        ScreenVertex* const vertex = vertices + run.firstVertex;
        std::uint32_t* const index = indices + run.firstIndex;
        if (source.kind == Source::Fresh) {
            // A mesh filled again since Visit may no longer have the planned number of vertices,
            // so it must not be placed.
            if (source.graphic->meshStamp == run.meshStamp)
                Place(source.graphic->cachedMesh, run, vertex, index);
            else
                Blank(*source.graphic, run, vertex, index);
        } else if (source.kind == Source::Moved) {
            std::copy_n(movedVertices.data() + (source.oldVertex - movedFrom), run.vertexCount, vertex);
            const std::uint32_t* from = movedIndices.data() + (source.oldIndex - movedIndicesFrom);
            // Going from first vertex 40 to 44, index 47 becomes 51.
            std::transform(from, from + run.indexCount, index,
                           [&](std::uint32_t old) { return old - source.oldVertex + run.firstVertex; });
        } else {
            // A run in place is not written at all, which relies on the resize keeping what the
            // mesh held.
            continue;
        }
        written += run.vertexCount;
    }
    CanvasSystem::Inst()->stats.verticesWritten += written;
}

} // namespace qeld::engine
