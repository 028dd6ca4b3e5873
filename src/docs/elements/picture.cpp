/*
 * Loads a page's pictures and gives layout their size. ImageLoader adds sprites at once, but reads
 * and decodes files on a worker and adds the graphic when that is done. PictureLayout finds that
 * graphic on the same object and works out width first, then height from it.
 */
#include "docs/elements/picture.h"

#include "core/localization/localizer.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/file_system.h"
#include "engine/base/log.h"
#include "engine/canvas/draw/image.h"
#include "engine/gfx/resources/bitmap.h"
#include "engine/gfx/resources/texture.h"

namespace qeld {

using engine::Vec2;

namespace {

constexpr std::string_view FILE_SCHEME = "file://";

bool IsAddress(std::string_view image) {
    return image.starts_with("file:") || image.starts_with("http:") || image.starts_with("https:");
}

std::optional<engine::Bitmap> ReadAddress(const std::string& address) {
    std::optional<engine::Bitmap> bitmap;
    if (address.starts_with(FILE_SCHEME)) {
        if (const engine::Path file = address.substr(FILE_SCHEME.size());
            engine::FileSystem::FileExists(file))
            bitmap = engine::DecodeBitmap(engine::FileSystem::ReadBytes(file));
    }
    if (!bitmap)
        engine::LogError("ImageLoader: Failed to load image URL '{}'", address);
    return bitmap;
}

std::optional<engine::Bitmap> ReadAsset(const std::string& path) {
    if (!engine::Assets::Exists(path)) {
        engine::LogError("ImageLoader: Streaming assets image not found '{}'", path);
        return std::nullopt;
    }
    // A read that fails and data that cannot be decoded are logged apart, but both give the caller
    // no bitmap.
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

// The strings are taken by value because the coroutine goes on using them after it has been
// suspended.
engine::Task<> ImageLoader::Show(std::string image, std::string basePath) {
    if (!IsAddress(image) && !engine::Path(image).has_extension()) {
        if (const engine::Sprite* sprite = engine::LoadSprite("Sprites/" + image))
            Owner().Add<engine::Image>(sprite);
        co_return;
    }
    // A page may reach a picture in a folder beside its own. The assets refuse a path that leaves them.
    const std::string path = (engine::Path(basePath) / image).lexically_normal().generic_string();
    loading = true;
    // The worker gets its own copies and touches nothing of the widget. An address ignores `path`;
    // an asset goes through Localizer first. For example, "../img/a.png" from "docs/pages" becomes
    // "docs/img/a.png".
    const std::optional<engine::Bitmap> bitmap = co_await engine::RunOnWorker([image, path] {
        return IsAddress(image) ? ReadAddress(image) : ReadAsset(Localizer::FindShipped(path));
    });
    loading = false;
    if (bitmap)
        Owner().Add<engine::RawImage>(engine::Texture::FromBitmap(*bitmap, {.mipmaps = true}));
    // The picture's own size is known only now, so the layout made without it has to be redone.
    MarkOwnLayout();
}

float PictureLayout::PreferredWidth() const {
    auto* picture = dynamic_cast<engine::ILayoutElement*>(Owner().Get<engine::Graphic>());
    // A wanted width wins over everything. Without one, the width is 0 until there is a graphic to
    // measure.
    if (wanted.width || !picture)
        return wanted.width.value_or(0);
    const Vec2 own(picture->Sizes(engine::X).preferred, picture->Sizes(engine::Y).preferred);
    // A picture of 400 x 200 with a wanted height of 100 gets the width 400 * 100 / 200 = 200. The
    // check on its height avoids a division by zero.
    return wanted.height && own.y > 0 ? own.x * *wanted.height / own.y : own.x;
}

// The height is taken from the width that the object really got, so the X axis must be laid out
// first. Wanted as 600 x 400 but squeezed to 300 wide, a picture asks for a height of 200.
engine::LayoutSizes PictureLayout::Sizes(engine::Axis axis) {
    if (axis == engine::X)
        return {.preferred = PreferredWidth(), .flexible = wanted.fillsWidth ? 1.0f : 0.0f};
    // With both sides given, the page has its final height before the picture has loaded.
    if (wanted.width && wanted.height)
        return {.preferred = GetRect().Size().x * *wanted.height / *wanted.width};
    return HorizontalFitLayoutElement::Sizes(axis);
}

} // namespace qeld
