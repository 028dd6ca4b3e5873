/*
 * Turns each recorded command into OpenGL calls: it finds the program, applies the material's
 * state, fills the uniforms, binds the mesh and points the instance attributes at the command's
 * run. Load must upload a list before its commands are drawn, as Draw passes only an offset into
 * that buffer. DrawQuads reads no instance buffer and needs no Load.
 */
#include "engine/gfx/gl/draw_executor.h"

#include "engine/gfx/resources/bitmap.h"

#include <algorithm>

namespace qeld::engine {
namespace {

// Matches Shaders/engine/instance.glsl: four columns of the transform, then the colour.
constexpr GLuint FIRST_INSTANCE_LOCATION = 8;
// Five vectors, so the attributes take locations 8 to 12. Instance must stay free of padding and
// of other fields for this to hold.
constexpr GLuint INSTANCE_VECTORS = sizeof(Instance) / sizeof(Vec4);

// The bitmap has one row for each layer.
TexturePtr WhiteTexture(int layers) {
    return Texture::FromBitmap(Bitmap({1, layers}, {255, 255, 255, 255}), {.layers = layers});
}

void SetEnabled(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// Coverage and the alpha mask are set for every mode, since OpenGL keeps them for later draws. Max
// needs no factors, because GL_MAX ignores them.
void ApplyBlend(BlendMode mode) {
    glBlendEquation(mode == BlendMode::Max ? GL_MAX : GL_FUNC_ADD);
    switch (mode) {
    case BlendMode::Opaque:
    case BlendMode::Coverage:
    case BlendMode::Max: break;
    case BlendMode::Alpha:
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    SetEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE, mode == BlendMode::Coverage);
    // Alpha that has been spent on coverage must not also make the target see-through.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, mode != BlendMode::Coverage);
}

void ApplyState(const RenderParams& params, bool flat) {
    const Material& material = *params.material;
    SetEnabled(GL_BLEND, material.IsTransparent());
    ApplyBlend(material.blend);
    // With the depth test off OpenGL writes no depth either, so a flat pass leaves the depth
    // buffer alone whatever the mask below says.
    SetEnabled(GL_DEPTH_TEST, material.depthTest && !flat);
    switch (material.depthCompare) {
    case DepthCompare::LessEqual: glDepthFunc(GL_LEQUAL); break;
    case DepthCompare::Less: glDepthFunc(GL_LESS); break;
    case DepthCompare::Always: glDepthFunc(GL_ALWAYS); break;
    }
    // Transparent surfaces are tested against depth but leave none, so they do not hide what is
    // drawn behind them later.
    glDepthMask(!material.IsTransparent());
    SetEnabled(GL_CULL_FACE, material.cull != CullMode::None && !flat);
    // Switched off for draws without a scissor, or the last one would go on clipping. Sizes are
    // clamped because glScissor rejects negative ones; an area of zero draws nothing.
    SetEnabled(GL_SCISSOR_TEST, params.scissor.has_value());
    if (const auto& area = params.scissor)
        glScissor(area->x, area->y, std::max(area->width, 0), std::max(area->height, 0));
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_2D_SHADOW;
}

size_t FloatsIn(GLenum type) {
    switch (type) {
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT4: return 16;
    default: return 1;
    }
}

// OpenGL reads arraySize whole elements from values, so the caller must supply that many. Types
// not listed keep their value.
void SetUniform(const Uniform& uniform, const float* values) {
    switch (uniform.type) {
    case GL_FLOAT: glUniform1fv(uniform.location, uniform.arraySize, values); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.location, uniform.arraySize, values); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.location, uniform.arraySize, values); break;
    case GL_FLOAT_VEC4: glUniform4fv(uniform.location, uniform.arraySize, values); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.location, uniform.arraySize, GL_FALSE, values); break;
    default: break;
    }
}

// The first source with a value wins, so a draw's own block overrides its material, then the pass,
// then the globals. Null sources are skipped.
std::span<const float> FindNumbers(std::span<const PropertyBlock* const> sources, PropertyId id) {
    for (const PropertyBlock* source : sources) {
        if (const auto numbers = source ? source->FindNumbers(id) : std::span<const float>();
            !numbers.empty())
            return numbers;
    }
    return {};
}

const TexturePtr* FindTexture(std::span<const PropertyBlock* const> sources, PropertyId id) {
    for (const PropertyBlock* source : sources) {
        if (const TexturePtr* texture = source ? source->FindTexture(id) : nullptr)
            return texture;
    }
    return nullptr;
}

} // namespace

DrawExecutor::DrawExecutor(ResourceMirror& resources, RenderStats& stats)
    : resources(resources), stats(stats), white(WhiteTexture(1)), whiteVolume(WhiteTexture(2)) {
    // Clockwise triangles face the viewer. These calls need a current OpenGL context.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void DrawExecutor::Load(const DrawList& list) {
    // The upload replaces the whole buffer, so commands of the list loaded before can no longer be
    // drawn.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Instances().size_bytes()),
                 list.Instances().data(), GL_STREAM_DRAW);
}

void DrawExecutor::Draw(const DrawList& list, const DrawCommand& command, const PassState& pass) {
    const Material& material = *command.params.material;
    const Program* program = programs.Find(material, pass.shading.keywords, pass.keyword);
    // The mesh may have shrunk since the draw was recorded.
    const bool inRange =
        size_t{command.indices.first} + command.indices.count <= command.mesh->Indices().size();
    // A skipped draw changes no state and is not counted in the statistics.
    if (!program || !inRange)
        return;

    ApplyState(command.params, pass.flat);
    glUseProgram(program->name);
    BindUniforms(*program,
                 {list.PropertiesOf(command), &material.properties, &pass.properties, &pass.shading.globals},
                 pass.shadowMap);
    // Attribute pointers are recorded in the vertex array bound at the time, so the mesh must be
    // bound before the instances.
    resources.Bind(command.mesh);
    BindInstances(command.firstInstance);
    // The index offset is in bytes, passed as a pointer: a first index of 30 becomes 120.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(command.indices.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(command.indices.first * sizeof(uint32_t)),
                            static_cast<GLsizei>(command.instanceCount));
    ++stats.drawCalls;
    stats.triangles += command.indices.count / 3 * command.instanceCount;
}

void DrawExecutor::DrawQuads(const Material& material, const PropertyBlock& properties, size_t instances,
                             const PassState& pass) {
    const Program* program = programs.Find(material, pass.shading.keywords, pass.keyword);
    if (!program || instances == 0)
        return;
    // This pointer shares no ownership and deletes nothing; it only lets a borrowed material fit
    // RenderParams for the length of this call.
    const MaterialPtr unowned(std::shared_ptr<const Material>(), &material);
    ApplyState({.material = unowned}, pass.flat);
    glUseProgram(program->name);
    BindUniforms(*program, {&properties, &material.properties, &pass.properties, &pass.shading.globals},
                 pass.shadowMap);
    // An array without attributes keeps the last mesh's out of this draw. Six vertices make two
    // triangles, hence the count below.
    glBindVertexArray(noVertices);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances));
    ++stats.drawCalls;
    stats.triangles += 2 * instances;
}

void DrawExecutor::BindUniforms(const Program& program, const PropertySources& sources, GLuint shadowMap) {
    GLint unit = 0;
    for (const Uniform& uniform : program.uniforms) {
        if (IsSampler(uniform.type)) {
            // The unit is made active first because binding a texture acts on the active unit.
            // Samplers take units 0, 1, 2 in the order they are met.
            glActiveTexture(GL_TEXTURE0 + unit);
            BindSampler(uniform, sources, shadowMap);
            glUniform1i(uniform.location, unit++);
            continue;
        }
        const std::span<const float> value = FindNumbers(sources, uniform.id);
        // Uniforms stay in the program between draws, so a missing value is written as zeros
        // rather than left from the last draw. Padding also keeps OpenGL from reading past a short
        // value: for a vec4[3] given 8 floats, the last 4 are zero.
        paddedValue.assign(FloatsIn(uniform.type) * uniform.arraySize, 0.0f);
        std::copy_n(value.begin(), std::min(value.size(), paddedValue.size()), paddedValue.begin());
        SetUniform(uniform, paddedValue.data());
    }
}

void DrawExecutor::BindSampler(const Uniform& uniform, const PropertySources& sources, GLuint shadowMap) {
    // Shadow samplers take the pass's map and ignore the properties. Other samplers without a
    // texture read white, which leaves a colour multiplied by it unchanged.
    if (uniform.type == GL_SAMPLER_2D_SHADOW)
        glBindTexture(GL_TEXTURE_2D, shadowMap);
    else if (const TexturePtr* texture = FindTexture(sources, uniform.id))
        resources.Bind(*texture);
    else
        resources.Bind(uniform.type == GL_SAMPLER_3D ? whiteVolume : white);
}

void DrawExecutor::BindInstances(size_t firstInstance) {
    // glVertexAttribPointer captures the buffer bound here, and the mesh may have bound its own.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint i = 0; i < INSTANCE_VECTORS; ++i) {
        const GLuint location = FIRST_INSTANCE_LOCATION + i;
        // Starting at the command's run makes the shader's first instance the command's own. The
        // colour of a run that starts at 3 lies at 3 * 80 + 4 * 16 = 304.
        const size_t offset = firstInstance * sizeof(Instance) + i * sizeof(Vec4);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset));
        // The attribute advances once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

} // namespace qeld::engine
