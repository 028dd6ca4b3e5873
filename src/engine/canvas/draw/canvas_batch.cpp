#include "engine/canvas/draw/canvas_batch.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw/graphic.h"

#include <algorithm>
#include <cstddef>

namespace qeld::engine {
namespace {

constexpr int BYTE_MAX = 255;

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + BYTE_MAX / 2) / BYTE_MAX);
}

Color32 Shade(const CanvasVertex& vertex, Color32 color) {
    const Color32 own = vertex.color;
    const std::uint8_t alpha = Multiply(own.a, color.a);
    if (vertex.ownColor)
        return {own.r, own.g, own.b, alpha};
    return {Multiply(own.r, color.r), Multiply(own.g, color.g), Multiply(own.b, color.b), alpha};
}

std::uint8_t SoftnessByte(float pixels) {
    return static_cast<std::uint8_t>(std::min(pixels, float{BYTE_MAX}));
}

void ExtendDraws(std::vector<CanvasDraw>& draws, const Graphic& graphic, IndexRange added) {
    const TexturePtr& texture = graphic.MainTexture();
    CanvasDraw* last = draws.empty() ? nullptr : &draws.back();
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

void AppendMesh(CanvasLayer& layer, const CanvasMesh& mesh, Color32 color, const CanvasState& state) {
    const size_t firstVertex = layer.vertices.size();
    const size_t firstIndex = layer.indices.size();
    layer.vertices.resize(firstVertex + mesh.vertices.size());
    layer.indices.resize(firstIndex + mesh.indices.size());

    const Vec4 clip(state.clip.min, state.clip.max);
    const std::uint8_t softX = SoftnessByte(state.clipSoftness.x);
    const std::uint8_t softY = SoftnessByte(state.clipSoftness.y);
    ScreenVertex* vertex = &layer.vertices[firstVertex];
    for (const CanvasVertex& local : mesh.vertices) {
        *vertex++ = {state.toScreen.Apply(local.position),
                     local.uv,
                     Shade(local, color),
                     {static_cast<std::uint8_t>(local.paint), softX, softY, 0},
                     clip,
                     local.extra};
    }
    std::uint32_t* index = &layer.indices[firstIndex];
    for (const std::uint32_t local : mesh.indices)
        *index++ = local + static_cast<std::uint32_t>(firstVertex);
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
    for (CanvasLayer& layer : layers) {
        layer.draws.clear();
        layer.vertices.clear();
        layer.indices.clear();
    }

    WalkCanvas(root, *this);

    for (CanvasLayer& layer : layers)
        layer.mesh->Set<ScreenVertex>(layer.vertices, layer.indices);
}

void CanvasBatch::Visit(Graphic& graphic, const CanvasState& state) {
    Color color = graphic.GetColor() * graphic.Tint();
    color.a *= state.alpha;
    const Color32 bytes = color.ToColor32();
    const Rect visible = state.clip.Intersection(screen);
    if (bytes.a == 0 || visible.IsEmpty())
        return;

    graphic.SetVisibleRect(state.toScreen.Inverse().Apply(visible));
    const CanvasMesh& mesh = graphic.CurrentMesh();
    if (mesh.indices.empty() || !state.toScreen.Apply(graphic.MeshBounds()).Overlaps(visible))
        return;

    CanvasLayer& layer = LayerFor(state.layer);
    ExtendDraws(
        layer.draws, graphic,
        {static_cast<std::uint32_t>(layer.indices.size()), static_cast<std::uint32_t>(mesh.indices.size())});
    AppendMesh(layer, mesh, bytes, state);
}

CanvasLayer& CanvasBatch::LayerFor(LayerKey key) {
    const auto index = static_cast<size_t>(key.index);
    if (index >= layers.size())
        layers.resize(index + 1);
    layers[index].key = key;
    return layers[index];
}

} // namespace qeld::engine
