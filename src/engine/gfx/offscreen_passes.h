#pragma once

#include "engine/gfx/draw_list.h"

#include <cstdint>
#include <vector>

namespace qeld::engine {

// Drawing into render targets of our own, recorded during the frame and run before its cameras.
//
// Each step names its target; the list shares ownership of targets, materials, meshes and the textures that
// its properties hold, so whoever recorded may let them go at once. Recording touches no GPU: a frame that is
// never rendered costs next to nothing, and its steps wait for the next one that is.
class OffscreenPasses {
public:
    enum class Kind { Clear, Quads, Mesh, Mips, Send };

    struct Step {
        Kind kind = Kind::Clear;
        TexturePtr target;
        Color color{0};
        bool clearDepth = false;
        MaterialPtr material;
        size_t properties = 0;
        // Quads: one quad of 6 vertices per instance, which the vertex stage builds from gl_VertexID and
        // gl_InstanceID. Mesh: the command of `Meshes()`.
        size_t count = 0;
    };

    // Colour, and depth when the target has it.
    void Clear(const TexturePtr& target, const Color& color, bool depth = true);
    void DrawQuads(const TexturePtr& target, const MaterialPtr& material, const PropertyBlock& properties,
                   size_t instances);
    void DrawMesh(const TexturePtr& target, const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                  const PropertyBlock& properties, const Mat4& transform = Mat4(1));
    // From level 0.
    void GenerateMips(const TexturePtr& target);
    // Sends the texture's changed areas to the GPU, though no draw of the frame may use it.
    void Send(const TexturePtr& texture);

    // What was recorded so far gets this number; once the list has run through it, `HasRun` tells so.
    uint64_t Mark() const { return recorded; }
    bool HasRun(uint64_t mark) const { return mark <= run; }

    bool Empty() const { return steps.empty(); }
    std::span<const Step> Steps() const { return steps; }
    const DrawList& Meshes() const { return meshes; }
    const PropertyBlock& PropertiesOf(const Step& step) const { return blocks[step.properties]; }

    // After the steps have run.
    void Ran();

private:
    size_t KeepProperties(const PropertyBlock& properties);
    void Add(Step step);

    std::vector<Step> steps;
    std::vector<PropertyBlock> blocks;
    size_t blocksInUse = 0;
    DrawList meshes;
    uint64_t recorded = 0;
    uint64_t run = 0;
};

} // namespace qeld::engine
