/*
 * Fills a mesh's byte buffer, indices, stride and layout together, then resets the sub-meshes to
 * one and raises the version by which a change is noticed. The typed templates of the class end in
 * SetBytes and ResizeBytes; the overload for Vertex adds the bounds.
 */
#include "engine/gfx/resources/mesh.h"

#include <array>

namespace qeld::engine {
namespace {

Bounds BoundsOf(std::span<const Vertex> vertices) {
    if (vertices.empty())
        return {};
    Vec3 low = vertices.front().position;
    Vec3 high = low;
    for (const Vertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return {low, high};
}

} // namespace

std::span<const VertexAttribute> Vertex::Layout() {
    // Static, because meshes keep a span of the layout and not a copy: it must outlive them.
    static constexpr std::array<VertexAttribute, 4> LAYOUT{{
        {3, AttributeType::Float, offsetof(Vertex, position)},
        {3, AttributeType::Float, offsetof(Vertex, normal)},
        {2, AttributeType::Float, offsetof(Vertex, uv)},
        {4, AttributeType::NormalizedByte, offsetof(Vertex, color)},
    }};
    return LAYOUT;
}

void Mesh::Set(std::span<const Vertex> vertices, std::span<const uint32_t> newIndices) {
    // The explicit <Vertex> picks the template. Without it this overload would call itself without
    // end.
    Set<Vertex>(vertices, newIndices);
    bounds = BoundsOf(vertices);
}

void Mesh::SetBytes(std::span<const std::byte> bytes, size_t newStride,
                    std::span<const VertexAttribute> newLayout, std::span<const uint32_t> newIndices) {
    vertexBytes.assign(bytes.data(), bytes.data() + bytes.size());
    indices.assign(newIndices.data(), newIndices.data() + newIndices.size());
    stride = newStride;
    layout = newLayout;
    subMeshes.assign(1, {0, static_cast<uint32_t>(indices.size())});
    ++version;
}

// Bounds are left as they were, so whoever edits the vertices afterwards sets them.
void Mesh::ResizeBytes(size_t byteCount, size_t newStride, std::span<const VertexAttribute> newLayout,
                       size_t indexCount) {
    vertexBytes.resize(byteCount);
    indices.resize(indexCount);
    stride = newStride;
    layout = newLayout;
    subMeshes.assign(1, {0, static_cast<uint32_t>(indices.size())});
    ++version;
}

} // namespace qeld::engine
