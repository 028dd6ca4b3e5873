#pragma once

#include "engine/gfx/gl/gl_object.h"
#include "engine/gfx/resources/material.h"
#include "engine/gfx/resources/shader_source.h"
#include "engine/gfx/shading.h"

#include <map>
#include <optional>

namespace qeld::engine {

struct Uniform {
    PropertyId id;
    GLint location;
    GLenum type;
    GLint arraySize;
};

struct Program {
    GlProgram name;
    std::vector<Uniform> uniforms;
};

// Compiles each combination of a shader and the keywords it mentions when it is first asked for.
class ProgramCache {
public:
    // None when the shader does not compile, which is logged once with file and line.
    const Program* Find(const Material& material, const KeywordSet& globalKeywords,
                        std::string_view passKeyword);

private:
    struct Shader {
        std::optional<ShaderSource> source;
        // By a bit for each of the source's keywords.
        std::map<uint64_t, std::optional<Program>> variants;
    };

    Shader& ShaderNamed(const std::string& name);

    std::map<std::string, Shader> shaders;
};

} // namespace qeld::engine
