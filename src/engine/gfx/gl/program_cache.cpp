/*
 * Turns a material into a linked program for the keywords now in force. The source is loaded once
 * by shader name, the active keywords become a bit mask, and the mask picks a variant that is
 * compiled on first request. Failures stay in the cache as empty entries, so they are neither
 * retried nor logged again.
 */
#include "engine/gfx/gl/program_cache.h"

#include "engine/base/files/assets.h"
#include "engine/base/log.h"
#include "engine/base/ranges.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qeld::engine {
namespace {

// The mask is a 64-bit integer with one bit per keyword.
constexpr size_t MAX_KEYWORDS = 64;
constexpr size_t MAX_LOG_LENGTH = 4096;
constexpr size_t MAX_NAME_LENGTH = 256;

constexpr const char* PREAMBLE = "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2D;\n"
                                 "precision mediump sampler3D;\n"
                                 "precision highp sampler2DShadow;\n";

template <class Query>
std::string InfoLog(GLuint object, Query query) {
    // Zero-filled, so an empty log comes out as an empty string; GL cuts a longer one to fit.
    std::array<char, MAX_LOG_LENGTH> log{};
    query(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GlShader CompileStage(GLenum stage, const std::string& defines, const ShaderSource& source) {
    const char* stageDefine = stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n";
    // Both stages compile the same text and tell themselves apart by VERTEX or FRAGMENT. The
    // preamble leads because #version must come before everything else.
    const std::array pieces{PREAMBLE, stageDefine, defines.c_str(), source.Text().c_str()};
    GlShader shader(stage);
    glShaderSource(shader, pieces.size(), pieces.data(), nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        throw std::runtime_error(source.ExplainLog(InfoLog(shader, glGetShaderInfoLog)));
    return shader;
}

std::vector<Uniform> ListUniforms(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    std::vector<Uniform> uniforms;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, MAX_NAME_LENGTH> buffer{};
        GLint arraySize = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, buffer.size(), nullptr, &arraySize, &type, buffer.data());
        const std::string_view name = buffer.data();
        // GL reports an array as `name[0]`. The id drops the bracket so that it matches the plain
        // property name, while the location is asked for with the full name.
        uniforms.push_back({PropertyId(name.substr(0, name.find('['))),
                            glGetUniformLocation(program, buffer.data()), type, arraySize});
    }
    return uniforms;
}

Program Link(const ShaderSource& source, uint64_t keywordBits) {
    std::string defines;
    for (size_t i = 0; i < source.Keywords().size(); ++i) {
        // Bits 101, which is 5, define the first and third keywords and leave out the second.
        if (keywordBits >> i & 1)
            defines += "#define " + source.Keywords()[i] + "\n";
    }
    // Both stage objects are released when this function ends; GL keeps an attached shader alive
    // as long as its program needs it.
    const GlShader vertexStage = CompileStage(GL_VERTEX_SHADER, defines, source);
    const GlShader fragmentStage = CompileStage(GL_FRAGMENT_SHADER, defines, source);

    Program program{GlProgram(), {}};
    glAttachShader(program.name, vertexStage);
    glAttachShader(program.name, fragmentStage);
    glLinkProgram(program.name);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (!linked)
        throw std::runtime_error(InfoLog(program.name, glGetProgramInfoLog));
    // Active uniforms and their locations are known only after a successful link.
    program.uniforms = ListUniforms(program.name);
    return program;
}

} // namespace

// Returns null for an unusable source or a variant that failed. A returned pointer stays valid as
// long as the cache, since its maps never erase an entry.
const Program* ProgramCache::Find(const Material& material, const KeywordSet& globalKeywords,
                                  std::string_view passKeyword) {
    Shader& shader = ShaderNamed(material.shader);
    if (!shader.source)
        return nullptr;

    uint64_t keywordBits = 0;
    const std::vector<std::string>& keywords = shader.source->Keywords();
    for (size_t i = 0; i < keywords.size(); ++i) {
        // A keyword counts as on if the pass, the global set or the material names it. Keywords
        // that the source does not mention leave the mask alone, so they cause no extra variants.
        const bool on = keywords[i] == passKeyword || globalKeywords.Has(keywords[i]) ||
                        Contains(material.keywords, keywords[i]);
        // Widened before the shift, because a bool would shift as an int and lose the upper
        // keywords.
        keywordBits |= static_cast<uint64_t>(on) << i;
    }

    // The entry starts empty and stays so if Link throws, which is how a failure is remembered.
    const auto [variant, isNew] = shader.variants.try_emplace(keywordBits);
    if (isNew) {
        try {
            variant->second = Link(*shader.source, keywordBits);
        } catch (const std::runtime_error& error) {
            LogError("The shader {} does not compile:\n{}", material.shader, error.what());
        }
    }
    return variant->second ? &*variant->second : nullptr;
}

ProgramCache::Shader& ProgramCache::ShaderNamed(const std::string& name) {
    const auto [entry, isNew] = shaders.try_emplace(name);
    if (!isNew)
        return entry->second;
    try {
        ShaderSource source(name + ".glsl",
                            [](const std::string& path) { return Assets::ReadText("Shaders/" + path); });
        // This throw is caught just below, so the source stays empty and Find returns null for the
        // shader.
        if (source.Keywords().size() > MAX_KEYWORDS)
            throw std::runtime_error("it tests too many keywords");
        entry->second.source = std::move(source);
    } catch (const std::runtime_error& error) {
        LogError("The shader {} cannot be used: {}", name, error.what());
    }
    return entry->second;
}

} // namespace qeld::engine
