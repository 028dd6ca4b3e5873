#pragma once

#include "engine/canvas/draw/sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qeld::engine {

struct Bitmap;

// Packs sprites into shared textures as they are first asked for, so that a screen takes few draws.
// Texels are premultiplied, which keeps the edges of shrunken sprites free of dark fringes.
class SpriteAtlas {
public:
    SpriteAtlas();
    ~SpriteAtlas();

    // See LoadSprite.
    const Sprite* Load(std::string_view path);

    // Packs a picture under a path that no sprite has yet.
    Sprite& Add(std::string_view path, const Bitmap& picture);

private:
    struct Page;

    std::vector<std::unique_ptr<Page>> pages;
    // None for a path that failed to load.
    std::map<std::string, std::optional<Sprite>, std::less<>> sprites;
};

} // namespace qeld::engine
