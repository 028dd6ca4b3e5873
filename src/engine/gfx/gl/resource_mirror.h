#pragma once

#include "engine/gfx/gl/gl_object.h"
#include "engine/gfx/render_stats.h"
#include "engine/gfx/resources/mesh.h"
#include "engine/gfx/resources/texture.h"

#include <unordered_map>

namespace qeld::engine {

// The GPU's copies of meshes and textures, made on first use and kept up to date.
class ResourceMirror {
public:
    explicit ResourceMirror(RenderStats& stats) : stats(stats) {}

    // Binds the mesh's vertex array.
    void Bind(const MeshPtr& mesh);
    // Binds the texture to the active unit.
    GLuint Bind(const TexturePtr& texture);

    // Frees the copies of what no longer exists.
    void Sweep();

private:
    struct MeshCopy {
        std::weak_ptr<const Mesh> original;
        uint64_t version = 0;
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
    };
    struct TextureCopy {
        std::weak_ptr<const Texture> original;
        GlTexture name;
    };

    RenderStats& stats;
    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const Texture*, TextureCopy> textures;
};

} // namespace qeld::engine
