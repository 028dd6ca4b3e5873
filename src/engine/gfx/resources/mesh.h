#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qeld::engine {

enum class AttributeType { Float, NormalizedByte };

// One field of a vertex record. The nth attribute of a layout is `layout(location = n)` in a shader;
// a layout has at most eight.
struct VertexAttribute {
    int components;
    AttributeType type;
    size_t offset;
};

// The vertex of 3D models. Any other record can be a vertex if it has a static `Layout()` like this one.
struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 0, 1};
    Vec2 uv{0};
    Color32 color{255, 255, 255, 255};

    static std::span<const VertexAttribute> Layout();
    bool operator==(const Vertex&) const = default;
};

struct IndexRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// Indexed triangles. A triangle (a, b, c) faces the way of cross(b - a, c - a).
//
// A mesh is plain memory and needs no graphics context: the renderer mirrors it on the GPU when a draw
// first uses it and again after each Set. Draws show what the mesh holds when the frame is rendered.
class Mesh {
public:
    // Replaces the contents, reusing the memory, and leaves one sub-mesh over all indices. Meshes of
    // `Vertex` also get their bounds worked out.
    template <class V>
    void Set(std::span<const V> vertices, std::span<const uint32_t> newIndices) {
        SetBytes(std::as_bytes(vertices), sizeof(V), V::Layout(), newIndices);
    }
    void Set(std::span<const Vertex> vertices, std::span<const uint32_t> newIndices);

    // For changing the contents in place, as Set leaves them. Resize keeps what fits and leaves one
    // sub-mesh over all indices; the spans last until the next Set or Resize.
    template <class V>
    void Resize(size_t vertexCount, size_t indexCount) {
        ResizeBytes(vertexCount * sizeof(V), sizeof(V), V::Layout(), indexCount);
    }
    template <class V>
    std::span<V> EditVertices() {
        ++version;
        return {reinterpret_cast<V*>(vertexBytes.data()), vertexBytes.size() / sizeof(V)};
    }
    std::span<uint32_t> EditIndices() {
        ++version;
        return indices;
    }

    template <class V = Vertex>
    std::span<const V> Vertices() const {
        return {reinterpret_cast<const V*>(vertexBytes.data()), vertexBytes.size() / sizeof(V)};
    }
    std::span<const std::byte> VertexBytes() const { return vertexBytes; }
    std::span<const uint32_t> Indices() const { return indices; }
    std::span<const VertexAttribute> Layout() const { return layout; }
    size_t Stride() const { return stride; }

    // Rises with every Set, Resize and edit.
    uint64_t Version() const { return version; }

    Bounds bounds;
    std::vector<IndexRange> subMeshes;

private:
    void SetBytes(std::span<const std::byte> bytes, size_t newStride,
                  std::span<const VertexAttribute> newLayout, std::span<const uint32_t> newIndices);
    void ResizeBytes(size_t byteCount, size_t newStride, std::span<const VertexAttribute> newLayout,
                     size_t indexCount);

    std::vector<std::byte> vertexBytes;
    std::vector<uint32_t> indices;
    std::span<const VertexAttribute> layout;
    size_t stride = 0;
    uint64_t version = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace qeld::engine
