#pragma once

#include "engine/gfx/pixel_rect.h"
#include "engine/gfx/resources/material.h"
#include "engine/gfx/resources/mesh.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld::engine {

enum class ShadowCasting { Off, On, ShadowsOnly };

// What a group of draws has in common.
struct RenderParams {
    MaterialPtr material;
    // Copied when a draw is recorded, so it may be changed for the next one.
    const PropertyBlock* properties = nullptr;
    int layer = 0;
    ShadowCasting shadowCasting = ShadowCasting::Off;
    bool receiveShadows = false;
    // In pixels of the target.
    std::optional<PixelRect> scissor;
};

// One copy of a mesh. Shaders read it through Shaders/engine/instance.glsl.
struct Instance {
    Mat4 transform{1};
    Color color{1, 1, 1, 1};
};

struct DrawCommand {
    MeshPtr mesh;
    IndexRange indices;
    // Its `properties` is always null: DrawList::PropertiesOf has the copy.
    RenderParams params;
    std::optional<size_t> propertiesIndex;
    size_t firstInstance = 0;
    size_t instanceCount = 0;
};

// Draws recorded as plain data, to be rendered later or dropped. Once its buffers have grown, recording
// allocates nothing. A draw without a mesh, a material, triangles or instances is not recorded.
class DrawList {
public:
    void Draw(const MeshPtr& mesh, const RenderParams& params, const Mat4& transform = Mat4(1),
              int subMesh = 0);

    // Part of a mesh's indices, untransformed: how the interface draws its batches.
    void DrawRange(const MeshPtr& mesh, const RenderParams& params, IndexRange indices);

    // `colors` is empty or holds one colour per transform.
    void DrawInstanced(const MeshPtr& mesh, const RenderParams& params, std::span<const Mat4> transforms,
                       int subMesh = 0, std::span<const Color> colors = {});

    void Clear();

    std::span<const DrawCommand> Commands() const { return commands; }
    std::span<const Instance> Instances() const { return instances; }
    std::span<const Instance> InstancesOf(const DrawCommand& command) const;
    const PropertyBlock* PropertiesOf(const DrawCommand& command) const;
    size_t TriangleCount() const;

private:
    void Record(const MeshPtr& mesh, const RenderParams& params, IndexRange indices,
                std::span<const Mat4> transforms, std::span<const Color> colors);
    size_t CopyProperties(const PropertyBlock& properties);

    std::vector<DrawCommand> commands;
    std::vector<Instance> instances;
    std::vector<PropertyBlock> blockPool;
    size_t blocksInUse = 0;
};

} // namespace qeld::engine
