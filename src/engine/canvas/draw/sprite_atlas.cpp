/*
 * Packs sprite pictures into shared texture pages on demand and remembers them by path. The first
 * Load of a path reads the picture, Add finds it a cell and paints it there, and ApplySettings
 * then adds what the folder's settings file gives. Later calls find the stored entry, whether it
 * holds a sprite or stands for a failure.
 */
#include "engine/canvas/draw/sprite_atlas.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/gfx/resources/bitmap.h"

namespace qeld::engine {
namespace {

constexpr int PAGE_SIZE = 2048;
// Each sprite's edge texels are repeated this far outward, and cells are multiples of twice this, so that
// no neighbour bleeds in down to an eighth of the size.
constexpr int GUTTER = 8;
constexpr std::string_view SETTINGS_FILE = "sprites.json";

// Adds a gutter on both sides and rounds up to the grid of 16: 100 becomes (100 + 16 + 15) / 16 *
// 16 = 128.
Vec2i CellSize(Vec2i pictureSize) {
    constexpr int GRID = 2 * GUTTER;
    return (pictureSize + 2 * GUTTER + GRID - 1) / GRID * GRID;
}

Color32 Premultiplied(Color32 color) {
    const auto scale = [&](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel * color.a / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

// Fills the whole cell, with the picture's corner GUTTER texels in. Clamping the coordinates
// repeats the edge texels through the gutter and through the room left by rounding up.
void PaintCell(Texture& texture, const PixelRect& cell, const Bitmap& picture) {
    for (int y = 0; y < cell.height; ++y) {
        const Color32* source = &picture.At(0, std::clamp(y - GUTTER, 0, picture.size.y - 1));
        Color32* target =
            &texture.Texels<Color32>()[static_cast<size_t>(cell.y + y) * texture.Size().x + cell.x];
        for (int x = 0; x < cell.width; ++x)
            target[x] = Premultiplied(source[std::clamp(x - GUTTER, 0, picture.size.x - 1)]);
    }
    texture.MarkChanged(cell);
}

Bitmap ReadPicture(std::string_view path) {
    std::optional<Bitmap> picture = DecodeBitmap(Assets::ReadBytes(std::string(path) + ".png"));
    if (!picture)
        throw std::runtime_error("the picture is damaged");
    return std::move(*picture);
}

void ApplySettings(std::string_view path, Sprite& sprite) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    const size_t nameStart = path.rfind('/') + 1;
    const std::string file = std::string(path.substr(0, nameStart)).append(SETTINGS_FILE);
    if (!Assets::Exists(file))
        return;
    const JsonView settings = JsonView::LoadAsset(file)[path.substr(nameStart)];
    const Vec4 border = settings.Get("border", Vec4(0));
    const float pixelsPerUnit = settings.Get("pixelsPerUnit", 1.0f);
    if (!(pixelsPerUnit > 0))
        settings["pixelsPerUnit"].Fail("must be above 0");
    sprite.border = {border[0], border[1], border[2], border[3]};
    sprite.pixelsPerUnit = pixelsPerUnit;
}

} // namespace

// Filled in shelves: rows of cells, each as high as its first.
struct SpriteAtlas::Page {
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    explicit Page(Vec2i size)
        : texture(std::make_shared<Texture>(TextureDesc{.size = size, .mipmaps = true})) {}

    // Takes the first shelf with enough height and width left, or else opens one after the last. A
    // cell 48 high may share a shelf 64 high, one 80 high may not. An empty result sends the
    // caller to the next page.
    std::optional<PixelRect> Reserve(Vec2i cell) {
        const Vec2i size = texture->Size();
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& candidate) {
            return candidate.height >= cell.y && candidate.usedWidth + cell.x <= size.x;
        });
        if (shelf == shelves.end()) {
            const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
            if (top + cell.y > size.y || cell.x > size.x)
                return std::nullopt;
            shelf = shelves.insert(shelves.end(), {top, cell.y, 0});
        }
        shelf->usedWidth += cell.x;
        return PixelRect{shelf->usedWidth - cell.x, shelf->y, cell.x, cell.y};
    }

    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
};

SpriteAtlas::SpriteAtlas() = default;
// Defined here, where Page is complete, as deleting the pages needs it to be.
SpriteAtlas::~SpriteAtlas() = default;

const Sprite* SpriteAtlas::Load(std::string_view path) {
    if (!sprites.contains(path)) {
        // The empty entry goes in first, so a picture that fails is not tried again. If only the
        // settings fail, the sprite that Add has stored stays, with its default border and scale.
        sprites.emplace(path, std::nullopt);
        try {
            ApplySettings(path, Add(path, ReadPicture(path)));
        } catch (const std::exception& failure) {
            LogError("The sprite '{}' could not be loaded: {}", path, failure.what());
        }
    }
    const std::optional<Sprite>& sprite = sprites.find(path)->second;
    return sprite ? &*sprite : nullptr;
}

Sprite& SpriteAtlas::Add(std::string_view path, const Bitmap& picture) {
    const Vec2i cellSize = CellSize(picture.size);
    std::optional<PixelRect> cell;
    Page* page = nullptr;
    // A new page is at least as large as the cell, so Reserve succeeds there and the loop ends. A
    // picture 3000 wide gets a page 3024 wide.
    for (size_t i = 0; !cell; ++i) {
        if (i == pages.size())
            pages.push_back(std::make_unique<Page>(glm::max(cellSize, Vec2i(PAGE_SIZE))));
        page = pages[i].get();
        cell = page->Reserve(cellSize);
    }
    PaintCell(*page->texture, *cell, picture);

    // The coordinates leave out the gutter: a picture 100 wide in the first cell of a 2048 page
    // runs from 8 / 2048 to 108 / 2048.
    const Vec2 pageSize(page->texture->Size());
    const Vec2 corner(cell->x + GUTTER, cell->y + GUTTER);
    const Vec2 size(picture.size);
    return sprites[std::string(path)].emplace(Sprite{
        .texture = page->texture, .uv = Rect::FromSize(corner / pageSize, size / pageSize), .size = size});
}

const Sprite* LoadSprite(std::string_view path) {
    return CanvasSystem::Inst()->sprites.Load(path);
}

} // namespace qeld::engine
