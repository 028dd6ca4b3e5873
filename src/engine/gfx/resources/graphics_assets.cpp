/*
 * Three loaders turn a name into a shared picture, model or material. Each keeps a static cache of
 * its own kind and hands it a path pattern and a reader. A reader reports trouble by throwing, and
 * the cache turns that into a log line and a null pointer, so callers get null instead of an
 * exception. A material's pictures go through LoadTexture, so materials and direct callers share
 * them.
 */
#include "engine/gfx/resources/graphics_assets.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"
#include "engine/base/log.h"
#include "engine/gfx/resources/bitmap.h"
#include "engine/gfx/resources/gltf.h"

#include <map>

namespace qeld::engine {
namespace {

template <class T>
class AssetCache {
public:
    // `read` takes the path of the file and may throw.
    template <class Read>
    std::shared_ptr<const T> Get(std::string_view name, fmt::format_string<std::string_view&> pathPattern,
                                 Read read) {
        // A null entry counts as known too, so a file that failed is neither tried nor logged
        // again.
        if (const auto known = assets.find(name); known != assets.end())
            return known->second;
        const std::string path = fmt::format(pathPattern, name);
        std::shared_ptr<const T> asset;
        try {
            asset = read(path);
        } catch (const std::exception& failure) {
            LogError("{} cannot be loaded: {}", path, failure.what());
        }
        return assets[std::string(name)] = asset;
    }

private:
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<const T>, std::less<>> assets;
};

Material ReadMaterial(const JsonView& json) {
    Material material{.shader = json["shader"].As<std::string>()};
    json.Read("keywords", material.keywords);
    json.Read("depthTest", material.depthTest);
    // Max has no name in this list, so a material gets it from code.
    if (json["blend"].Exists())
        material.blend = json["blend"].AsEnum<BlendMode>({"opaque", "coverage", "alpha", "premultiplied"});
    if (json["cull"].Exists())
        material.cull = json["cull"].AsEnum<CullMode>({"back", "none"});
    for (const auto& [name, value] : json["values"].Members()) {
        // Whatever is not a number is read as four of them: 0.5 sets a float, [1, 1, 1, 1] a Vec4.
        if (value.IsNumber())
            material.properties.Set(PropertyId(name), value.As<float>());
        else
            material.properties.Set(PropertyId(name), value.As<Vec4>());
    }
    // The empty braces mean a TextureDesc without mipmaps, unlike LoadTexture's default argument.
    for (const auto& [name, picture] : json["textures"].Members())
        material.properties.Set(PropertyId(name), LoadTexture(picture.As<std::string>(), {}));
    return material;
}

} // namespace

TexturePtr LoadTexture(std::string_view name, const TextureDesc& sampling) {
    static AssetCache<Texture> cache;
    return cache.Get(name, "{}.png", [&](const std::string& path) {
        const std::optional<Bitmap> bitmap = DecodeBitmap(Assets::ReadBytes(path));
        // DecodeBitmap reports damage by an empty result, so it is thrown here to reach the
        // cache's log.
        if (!bitmap)
            throw std::runtime_error("the picture is damaged");
        return Texture::FromBitmap(*bitmap, sampling);
    });
}

MeshPtr LoadMesh(std::string_view name) {
    static AssetCache<Mesh> cache;
    return cache.Get(name, "Models/{}.glb", [](const std::string& path) {
        return std::make_shared<Mesh>(DecodeGltf(Assets::ReadBytes(path)));
    });
}

MaterialPtr LoadMaterial(std::string_view name) {
    static AssetCache<Material> cache;
    return cache.Get(name, "Materials/{}.json", [](const std::string& path) {
        return std::make_shared<Material>(ReadMaterial(JsonView::LoadAsset(path)));
    });
}

} // namespace qeld::engine
