/*
 * Copies meshes and textures into OpenGL objects when they are bound, and uploads again only what
 * has changed since. Meshes are compared by version and sent whole, while textures report changed
 * rectangles. Copies are found by the address of the original, with a weak pointer to notice when
 * that has died. Sweep deletes the copies left behind.
 */
#include "engine/gfx/gl/resource_mirror.h"

#include <bit>

namespace qeld::engine {
namespace {

// The first field is the format of the texture's storage; the other two describe the texels handed
// over in an upload.
struct GlFormat {
    GLenum storage;
    GLenum channels;
    GLenum type;
};

GlFormat FormatOf(const Texture& texture) {
    switch (texture.Desc().format) {
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::Rg16F: return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
    case TextureFormat::R32F: return {GL_R32F, GL_RED, GL_FLOAT};
    case TextureFormat::Rg32F: return {GL_RG32F, GL_RG, GL_FLOAT};
    case TextureFormat::Rgba32F: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case TextureFormat::Rgba8: break;
    }
    // Rgba8 leaves the switch to arrive here.
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

GLenum TargetOf(const Texture& texture) {
    return texture.Desc().layers > 1 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
}

// Works on the texture that is currently bound. Its size, format and level count cannot change
// afterwards.
void Allocate(const Texture& texture) {
    const TextureDesc& desc = texture.Desc();
    const GLenum target = TargetOf(texture);
    // The full chain down to one texel: a longer side of 256 has bit width 9, for the levels 256,
    // 128 and so on to 1.
    const int levels =
        desc.mipmaps ? std::bit_width(static_cast<unsigned>(std::max(desc.size.x, desc.size.y))) : 1;
    if (target == GL_TEXTURE_3D)
        glTexStorage3D(target, levels, FormatOf(texture).storage, desc.size.x, desc.size.y, desc.layers);
    else
        glTexStorage2D(target, levels, FormatOf(texture).storage, desc.size.x, desc.size.y);

    const bool linear = desc.filter == TextureFilter::Linear;
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    const GLint mipFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, desc.mipmaps ? mipFilter : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(target, axis, GL_CLAMP_TO_EDGE);
}

void Upload(const Texture& texture, const PixelRect& area) {
    const TextureDesc& desc = texture.Desc();
    const GlFormat format = FormatOf(texture);
    // In a texture 256 wide, an area at (10, 2) starts at texel 2 * 256 + 10 = 522, or byte 2088
    // with 4 bytes per texel.
    const size_t firstTexel = static_cast<size_t>(area.y) * desc.size.x + area.x;
    const std::byte* texels = texture.Texels().data() + firstTexel * texture.BytesPerTexel();
    // Rows of one-byte texels need not end on a multiple of four, which is GL's default alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row length and image height are those of the whole texture, so that GL steps over the texels
    // outside the area.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, desc.size.x);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, desc.size.y);
    if (TargetOf(texture) == GL_TEXTURE_3D)
        glTexSubImage3D(GL_TEXTURE_3D, 0, area.x, area.y, 0, area.width, area.height, desc.layers,
                        format.channels, format.type, texels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, format.channels,
                        format.type, texels);
}

void Upload(const Mesh& mesh, GLuint vertices, GLuint indices, GLenum usage) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(mesh.VertexBytes()), mesh.VertexBytes().data(), usage);
    // The vertex array records this binding and the attributes below, so the caller must have
    // bound the mesh's own array first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size_bytes()),
                 mesh.Indices().data(), usage);

    // Locations follow the order of the layout, and the shaders' inputs have to use the same
    // numbers.
    GLuint location = 0;
    for (const VertexAttribute& attribute : mesh.Layout()) {
        const bool isFloat = attribute.type == AttributeType::Float;
        glEnableVertexAttribArray(location);
        // Byte attributes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(location++, attribute.components, isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE,
                              !isFloat, static_cast<GLsizei>(mesh.Stride()),
                              reinterpret_cast<const void*>(attribute.offset));
    }
}

// The copy of a resource, and whether it was made just now. A dead resource's address may have been reused.
template <class Map, class Pointer>
auto FindCopy(Map& copies, const Pointer& resource) {
    auto [entry, isNew] = copies.try_emplace(resource.get());
    auto& copy = entry->second;
    if (!isNew && copy.original.expired()) {
        // The move assignment swaps names, so the dead resource's GL objects are deleted along
        // with the temporary.
        copy = typename Map::mapped_type();
        isNew = true;
    }
    if (isNew)
        copy.original = resource;
    // The pointer survives later insertions, as an unordered_map does not move its elements.
    return std::pair(&copy, isNew);
}

} // namespace

void ResourceMirror::Bind(const MeshPtr& mesh) {
    const auto [copy, isNew] = FindCopy(meshes, mesh);
    glBindVertexArray(copy->vertexArray);
    // A new copy starts at version 0, so a mesh still at version 0 is bound without an upload.
    if (copy->version == mesh->Version())
        return;
    // A second upload shows that the mesh changes, hence the other usage hint.
    Upload(*mesh, copy->vertices, copy->indices, isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    copy->version = mesh->Version();
    ++stats.meshUploads;
}

GLuint ResourceMirror::Bind(const TexturePtr& texture) {
    const auto [copy, isNew] = FindCopy(textures, texture);
    glBindTexture(TargetOf(*texture), copy->name);
    std::vector<PixelRect> changed = texture->TakeChangedAreas();
    if (isNew) {
        Allocate(*texture);
        // A new copy needs all of its texels, unless the texture is declared to be written before
        // use.
        if (!texture->Desc().writtenBeforeUse)
            changed.assign(1, {0, 0, texture->Size().x, texture->Size().y});
    }
    // A render target's content is made on the GPU, and an upload would overwrite it.
    if (changed.empty() || texture->IsRenderTarget())
        return copy->name;
    for (const PixelRect& area : changed)
        Upload(*texture, area);
    // The smaller levels derive from level 0, so they are rebuilt once, after the last area.
    if (texture->Desc().mipmaps)
        glGenerateMipmap(TargetOf(*texture));
    ++stats.textureUploads;
    return copy->name;
}

void ResourceMirror::Sweep() {
    const auto isOrphan = [](const auto& entry) { return entry.second.original.expired(); };
    std::erase_if(meshes, isOrphan);
    std::erase_if(textures, isOrphan);
}

} // namespace qeld::engine
