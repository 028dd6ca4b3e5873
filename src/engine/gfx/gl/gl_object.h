/*
 * Ties the life of an OpenGL object to a C++ value, which can be moved but not copied. The two
 * kinds adapt the calls that fill an array of names and those that return a single one. The
 * context must be current at creation and deletion.
 */
#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace qeld::engine {

// Owns one OpenGL object, which `Kind` creates and deletes.
template <class Kind>
class GlObject {
public:
    template <class... Args>
    explicit GlObject(Args... args) : name(Kind::Create(args...)) {}
    // The source keeps 0, which its destructor skips, so the object is deleted once.
    GlObject(GlObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    // The swap hands the old object to `other`, whose destructor then deletes it.
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~GlObject() {
        if (name != 0)
            Kind::Delete(name);
    }

    operator GLuint() const { return name; }

private:
    GLuint name;
};

template <auto Generate, auto Destroy>
struct GeneratedKind {
    static GLuint Create() {
        GLuint name = 0;
        Generate(1, &name);
        return name;
    }
    static void Delete(GLuint name) { Destroy(1, &name); }
};

template <auto Make, auto Destroy>
struct CreatedKind {
    template <class... Args>
    static GLuint Create(Args... args) {
        return Make(args...);
    }
    static void Delete(GLuint name) { Destroy(name); }
};

using GlBuffer = GlObject<GeneratedKind<glGenBuffers, glDeleteBuffers>>;
using GlFramebuffer = GlObject<GeneratedKind<glGenFramebuffers, glDeleteFramebuffers>>;
using GlRenderbuffer = GlObject<GeneratedKind<glGenRenderbuffers, glDeleteRenderbuffers>>;
using GlTexture = GlObject<GeneratedKind<glGenTextures, glDeleteTextures>>;
using GlVertexArray = GlObject<GeneratedKind<glGenVertexArrays, glDeleteVertexArrays>>;
using GlShader = GlObject<CreatedKind<glCreateShader, glDeleteShader>>;
using GlProgram = GlObject<CreatedKind<glCreateProgram, glDeleteProgram>>;

} // namespace qeld::engine
