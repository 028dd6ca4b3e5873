#include "docs/elements/picture.h"

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/canvas/draw/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/texture.h"

namespace qeld {

using engine::Vec2;

namespace {

bool IsAddress(std::string_view image) {
    return image.starts_with("file:") || image.starts_with("http:") || image.starts_with("https:");
}

// For any thread.
std::optional<engine::Bitmap> ReadPicture(const std::string& path) {
    if (!engine::Assets::Exists(path)) {
        engine::LogError("ImageLoader: Streaming assets image not found '{}'", path);
        return std::nullopt;
    }
    try {
        if (std::optional<engine::Bitmap> bitmap = engine::DecodeBitmap(engine::Assets::ReadBytes(path)))
            return bitmap;
        engine::LogError("ImageLoader: Failed to decode streaming assets image '{}'", path);
    } catch (const engine::IoError&) {
        engine::LogError("ImageLoader: Failed to load streaming assets image '{}'", path);
    }
    return std::nullopt;
}

} // namespace

engine::Task<> ImageLoader::Show(std::string image, std::string basePath) {
    if (IsAddress(image)) {
        engine::LogError("ImageLoader: Failed to load image URL '{}'", image);
        co_return;
    }
    if (!engine::Path(image).has_extension()) {
        if (const engine::Sprite* sprite = engine::LoadSprite("Sprites/" + image))
            Owner().Add<engine::Image>(sprite);
        co_return;
    }
    // A page may reach a picture in a folder beside its own. The assets refuse a path that leaves them.
    const std::string path = (engine::Path(basePath) / image).lexically_normal().generic_string();
    loading = true;
    const std::optional<engine::Bitmap> bitmap =
        co_await engine::RunOnWorker([path] { return ReadPicture(path); });
    loading = false;
    if (bitmap)
        Owner().Add<engine::RawImage>(engine::Texture::FromBitmap(*bitmap, {.mipmaps = true}));
    MarkOwnLayout();
}

Vec2 PictureLayout::PreferredSize() const {
    if (wanted.width && wanted.height)
        return {*wanted.width, *wanted.height};
    auto* picture = dynamic_cast<engine::ILayoutElement*>(Owner().Get<engine::Graphic>());
    const Vec2 own =
        picture ? Vec2(picture->Sizes(engine::X).preferred, picture->Sizes(engine::Y).preferred) : Vec2(0);
    if (own.x <= 0 || own.y <= 0)
        return Vec2(0);
    return own * (wanted.width ? *wanted.width / own.x : wanted.height.value_or(own.y) / own.y);
}

engine::LayoutSizes PictureLayout::Sizes(engine::Axis axis) {
    const Vec2 size = PreferredSize();
    if (axis == engine::X)
        return {.min = 0, .preferred = size.x, .flexible = wanted.fillsWidth ? 1.0f : 0.0f};
    const float height = size.x > 0 ? GetRect().Size().x * size.y / size.x : 0;
    return {.min = height, .preferred = height, .flexible = 0};
}

void AddVideo(engine::Node node, std::string_view reference, std::string_view /*basePath*/) {
    if (const std::size_t bar = reference.rfind('|'); bar != reference.npos)
        node.Add<ImageLoader>().Show(std::string(reference.substr(bar + 1)));
}

} // namespace qeld
