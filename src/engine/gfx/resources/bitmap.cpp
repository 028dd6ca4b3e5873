/*
 * Converts between image files and bitmaps by way of stb. Both directions pass through
 * CopyRowsFlipped, because files start with the top row and a Bitmap with the bottom one. Decoding
 * checks the size in the header before it unpacks any pixels.
 */
#include "engine/gfx/resources/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

namespace qeld::engine {
namespace {

constexpr int CHANNELS = 4;
constexpr int MAX_SIDE = 16384;
// At 4 bytes a pixel this is 256 MiB. A picture of 16384 by 4096 just fits, while 16384 by 16384
// passes the limit on sides but not this one.
constexpr long long MAX_PIXELS = 64LL * 1024 * 1024;

// Files list their rows from the top.
void CopyRowsFlipped(const void* from, void* to, Vec2i size) {
    // The two buffers must not overlap. With 3 rows, row 0 is taken from row 2 and row 1 from
    // itself.
    const size_t rowBytes = static_cast<size_t>(size.x) * CHANNELS;
    for (int y = 0; y < size.y; ++y)
        std::memcpy(static_cast<char*>(to) + y * rowBytes,
                    static_cast<const char*>(from) + (size.y - 1 - y) * rowBytes, rowBytes);
}

bool IsReasonable(Vec2i size) {
    return size.x > 0 && size.y > 0 && size.x <= MAX_SIDE && size.y <= MAX_SIDE &&
           static_cast<long long>(size.x) * size.y <= MAX_PIXELS;
}

} // namespace

// `this->size` is the clamped member, not the parameter of the same name; a negative side would
// otherwise turn into a huge count.
Bitmap::Bitmap(Vec2i size, Color32 fill)
    : size(glm::max(size, Vec2i(0))), pixels(static_cast<size_t>(this->size.x) * this->size.y, fill) {}

std::optional<Bitmap> DecodeBitmap(std::string_view fileBytes) {
    // stb takes the length as an int.
    if (fileBytes.empty() || fileBytes.size() > INT_MAX)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(fileBytes.data());
    const int length = static_cast<int>(fileBytes.size());

    Vec2i size(0);
    if (!stbi_info_from_memory(bytes, length, &size.x, &size.y, nullptr) || !IsReasonable(size))
        return std::nullopt;
    // Asking for 4 channels makes stb fill in the missing ones, with an opaque alpha for pictures
    // that have none. The pointer frees the pixels on every way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes, length, &size.x, &size.y, nullptr, CHANNELS), stbi_image_free);
    if (!decoded)
        return std::nullopt;

    Bitmap bitmap(size);
    CopyRowsFlipped(decoded.get(), bitmap.pixels.data(), size);
    return bitmap;
}

std::string EncodePng(const Bitmap& bitmap) {
    std::string file;
    if (bitmap.pixels.empty())
        return file;
    std::vector<Color32> rows(bitmap.pixels.size());
    CopyRowsFlipped(bitmap.pixels.data(), rows.data(), bitmap.size);
    // Adds to the end, so the file comes out whole even if stb delivers it in several pieces.
    const auto append = [](void* target, void* bytes, int count) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), count);
    };
    stbi_write_png_to_func(append, &file, bitmap.size.x, bitmap.size.y, CHANNELS, rows.data(),
                           bitmap.size.x * CHANNELS);
    return file;
}

} // namespace qeld::engine
