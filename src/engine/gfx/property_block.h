#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"
#include "engine/gfx/resources/texture.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qeld::engine {

// The name of a shader uniform, reduced to a hash that a `constexpr` constant works out at compile time.
class PropertyId {
public:
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    constexpr explicit PropertyId(std::string_view name) {
        for (const char letter : name)
            hash = (hash ^ static_cast<unsigned char>(letter)) * FNV_PRIME;
    }

    bool operator==(const PropertyId&) const = default;

private:
    static constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325;
    static constexpr uint64_t FNV_PRIME = 0x100000001b3;

    uint64_t hash = FNV_OFFSET;
};

// Values for shader uniforms (float, vec2 to vec4, mat4, arrays of those, samplers) by name. Colours
// are passed as they are written, without conversion. Setting a name again allocates nothing.
class PropertyBlock {
public:
    void Set(PropertyId id, float value);
    void Set(PropertyId id, const Vec4& value);
    void Set(PropertyId id, const Color& value);
    void Set(PropertyId id, const Mat4& value);
    void Set(PropertyId id, std::span<const Vec4> values);
    void Set(PropertyId id, TexturePtr texture);
    void Clear();

    // Empty when the block has no such value.
    std::span<const float> FindNumbers(PropertyId id) const;
    const TexturePtr* FindTexture(PropertyId id) const;

private:
    struct NumberEntry {
        PropertyId id;
        size_t offset = 0;
        size_t count = 0;
        size_t capacity = 0;
    };
    struct TextureEntry {
        PropertyId id;
        TexturePtr texture;
    };

    void SetNumbers(PropertyId id, std::span<const float> values);

    std::vector<NumberEntry> numberEntries;
    std::vector<float> numbers;
    std::vector<TextureEntry> textures;
};

} // namespace qeld::engine
