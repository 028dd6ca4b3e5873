/*
 * Reads the first mesh of a binary glTF file into one vertex list and one index list, with a
 * sub-mesh for each primitive. Parse unpacks the container; AppendPrimitive then reads attributes
 * and indices through ReadElements, which checks the ranges, and converts them to the engine's
 * axes. The file's numbers are checked before they are used as indices or offsets, and a failed
 * check throws std::runtime_error. Nodes are not looked at, so their transforms have no effect.
 */
#include "engine/gfx/resources/gltf.h"

#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

namespace qeld::engine {
namespace {

void Require(bool condition, const char* problem) {
    if (!condition)
        throw std::runtime_error(problem);
}

template <class T>
const T& ElementAt(const std::vector<T>& list, int index) {
    // tinygltf marks an absent reference with -1, which ends here too. That is how a primitive
    // without indices, or an accessor without a buffer view, is refused.
    Require(index >= 0 && static_cast<size_t>(index) < list.size(), "a reference leads nowhere");
    return list[index];
}

template <class T>
std::vector<T> ReadElements(const tinygltf::Model& model, const tinygltf::Accessor& accessor) {
    const tinygltf::BufferView& view = ElementAt(model.bufferViews, accessor.bufferView);
    const std::vector<unsigned char>& bytes = ElementAt(model.buffers, view.buffer).data;
    // A stride of 0 means that the elements are packed without gaps.
    const size_t stride = view.byteStride != 0 ? view.byteStride : sizeof(T);
    const size_t start = view.byteOffset + accessor.byteOffset;
    // Each term is checked alone first, so that the sum cannot wrap.
    const bool fits =
        std::max({view.byteOffset, accessor.byteOffset, accessor.count, stride}) <= bytes.size() &&
        accessor.count > 0 && start + (accessor.count - 1) * stride + sizeof(T) <= bytes.size();
    Require(fits, "an accessor reaches beyond its buffer");

    std::vector<T> elements(accessor.count);
    // Copied byte by byte because the file's offsets need not suit the alignment of T.
    for (size_t i = 0; i < elements.size(); ++i)
        std::memcpy(&elements[i], &bytes[start + i * stride], sizeof(T));
    return elements;
}

// Empty when the primitive has no such attribute.
template <class V>
std::vector<V> ReadAttribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                             const char* name) {
    const auto attribute = primitive.attributes.find(name);
    if (attribute == primitive.attributes.end())
        return {};
    const tinygltf::Accessor& accessor = ElementAt(model.accessors, attribute->second);
    // ReadElements copies raw bytes into V, so the stored type has to match exactly; texture
    // coordinates kept as normalised integers are refused.
    Require(accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT &&
                tinygltf::GetNumComponentsInType(accessor.type) == V::length(),
            "an attribute is not made of the expected floats");
    return ReadElements<V>(model, accessor);
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    const tinygltf::Accessor& accessor = ElementAt(model.accessors, primitive.indices);
    // glTF allows indices of three widths; the narrower two are read as they are stored and then
    // widened.
    const auto widen = [](const auto& narrow) { return std::vector<uint32_t>(narrow.begin(), narrow.end()); };
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return widen(ReadElements<uint8_t>(model, accessor));
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return widen(ReadElements<uint16_t>(model, accessor));
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadElements<uint32_t>(model, accessor);
    default: throw std::runtime_error("the indices are not unsigned integers");
    }
}

// Turns glTF's Y up into Z up: (1, 2, 3) becomes (-1, -3, 2). Lengths stay the same, so it serves
// for normals as well as positions.
Vec3 ToWorldAxes(const Vec3& v) {
    return {-v.x, -v.z, v.y};
}

void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                     std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "a primitive is not made of triangles");
    const auto positions = ReadAttribute<Vec3>(model, primitive, "POSITION");
    const auto normals = ReadAttribute<Vec3>(model, primitive, "NORMAL");
    const auto uvs = ReadAttribute<Vec2>(model, primitive, "TEXCOORD_0");
    // A missing attribute arrives here as an empty list, so a primitive that has positions but
    // lacks normals or texture coordinates is refused as well.
    Require(normals.size() == positions.size() && uvs.size() == positions.size(),
            "positions, normals and texture coordinates differ in number");

    // A primitive numbers its vertices from 0, while the lists are shared. After 24 earlier
    // vertices its index 5 becomes 29.
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    // glTF measures v from the top of the picture and bitmaps here start at the bottom, so 0.25
    // becomes 0.75.
    for (size_t i = 0; i < positions.size(); ++i)
        vertices.push_back({ToWorldAxes(positions[i]), ToWorldAxes(normals[i]), {uvs[i].x, 1 - uvs[i].y}});

    const std::vector<uint32_t> corners = ReadIndices(model, primitive);
    // The loop below reads three corners at a time and would run past the end otherwise.
    Require(corners.size() % 3 == 0, "a triangle is incomplete");
    // Corners 0, 1, 2 are written as 0, 2, 1.
    for (size_t i = 0; i < corners.size(); i += 3) {
        // The change of axes is a mirroring, which would turn the triangles inside out.
        for (const uint32_t corner : {corners[i], corners[i + 2], corners[i + 1]}) {
            // Compared before the offset is added, and with this primitive's own count, so that an
            // index cannot reach the vertices of another one.
            Require(corner < positions.size(), "an index lies beyond the vertices");
            indices.push_back(firstVertex + corner);
        }
    }
}

tinygltf::Model Parse(std::string_view fileBytes) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // Takes only the binary form of glTF. Warnings are dropped, while an error becomes the text of
    // the exception.
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning,
                                     reinterpret_cast<const unsigned char*>(fileBytes.data()),
                                     static_cast<unsigned>(fileBytes.size())))
        throw std::runtime_error(error);
    return model;
}

} // namespace

Mesh DecodeGltf(std::string_view fileBytes) {
    const tinygltf::Model model = Parse(fileBytes);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<IndexRange> subMeshes;
    for (const tinygltf::Primitive& primitive : ElementAt(model.meshes, 0).primitives) {
        // The range is whatever the primitive adds: if the list grows from 36 to 60 indices, the
        // sub-mesh starts at 36 and has 24.
        const auto first = static_cast<uint32_t>(indices.size());
        AppendPrimitive(model, primitive, vertices, indices);
        subMeshes.push_back({first, static_cast<uint32_t>(indices.size()) - first});
    }

    Mesh mesh;
    mesh.Set(vertices, indices);
    mesh.subMeshes = std::move(subMeshes);
    return mesh;
}

} // namespace qeld::engine
