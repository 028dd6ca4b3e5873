#pragma once

#include "engine/gfx/draw_list.h"
#include "engine/gfx/gl/program_cache.h"
#include "engine/gfx/gl/resource_mirror.h"

namespace qeld::engine {

// What holds for the draws of one pass into one target.
struct PassState {
    const Shading& shading;
    const PropertyBlock& properties;
    // Defined for this pass's shaders; may be empty.
    std::string_view keyword = {};
    // What shadow samplers read.
    GLuint shadowMap = 0;
    // A flat pass neither culls nor uses depth.
    bool flat = false;
};

// Turns recorded draws into OpenGL calls on the bound framebuffer.
class DrawExecutor {
public:
    DrawExecutor(ResourceMirror& resources, RenderStats& stats);

    // Sends the list's instances to the GPU. The commands drawn next must be this list's.
    void Load(const DrawList& list);
    void Draw(const DrawList& list, const DrawCommand& command, const PassState& pass);
    // Quads without a mesh: 6 vertices for each instance, placed by the vertex stage.
    void DrawQuads(const Material& material, const PropertyBlock& properties, size_t instances,
                   const PassState& pass);

private:
    // Most specific first; may hold nulls.
    using PropertySources = std::array<const PropertyBlock*, 4>;

    void BindUniforms(const Program& program, const PropertySources& sources, GLuint shadowMap);
    void BindSampler(const Uniform& uniform, const PropertySources& sources, GLuint shadowMap);
    void BindInstances(size_t firstInstance);

    ResourceMirror& resources;
    RenderStats& stats;
    ProgramCache programs;
    GlBuffer instanceBuffer;
    GlVertexArray noVertices;
    TexturePtr white;
    TexturePtr whiteVolume;
    std::vector<float> paddedValue;
};

} // namespace qeld::engine
