/*
 * Stores uniform values flat: the numbers of all names share one float array, in which each entry
 * owns a range, while textures have a list of their own. The numeric setters reduce their value to
 * a span of floats for SetNumbers, and lookups search the entries one by one.
 */
#include "engine/gfx/property_block.h"

#include <algorithm>
#include <array>

namespace qeld::engine {

void PropertyBlock::Set(PropertyId id, float value) {
    SetNumbers(id, {&value, 1});
}

void PropertyBlock::Set(PropertyId id, const Vec4& value) {
    SetNumbers(id, std::array{value.x, value.y, value.z, value.w});
}

void PropertyBlock::Set(PropertyId id, const Color& value) {
    SetNumbers(id, std::array{value.r, value.g, value.b, value.a});
}

void PropertyBlock::Set(PropertyId id, const Mat4& value) {
    SetNumbers(id, {reinterpret_cast<const float*>(&value), sizeof(value) / sizeof(float)});
}

void PropertyBlock::Set(PropertyId id, std::span<const Vec4> values) {
    // Two Vec4 make 32 bytes and so 8 floats.
    SetNumbers(id, {reinterpret_cast<const float*>(values.data()), values.size_bytes() / sizeof(float)});
}

void PropertyBlock::Set(PropertyId id, TexturePtr texture) {
    const auto entry = std::ranges::find(textures, id, &TextureEntry::id);
    if (entry != textures.end())
        entry->texture = std::move(texture);
    else
        textures.push_back({id, std::move(texture)});
}

void PropertyBlock::Clear() {
    numberEntries.clear();
    numbers.clear();
    textures.clear();
}

// The span points into the shared array, so a later Set that enlarges the array can leave it
// dangling.
std::span<const float> PropertyBlock::FindNumbers(PropertyId id) const {
    for (const NumberEntry& entry : numberEntries) {
        if (entry.id == id)
            return {numbers.data() + entry.offset, entry.count};
    }
    return {};
}

const TexturePtr* PropertyBlock::FindTexture(PropertyId id) const {
    for (const TextureEntry& entry : textures) {
        // A name set to a null texture counts as not set.
        if (entry.id == id && entry.texture)
            return &entry.texture;
    }
    return nullptr;
}

void PropertyBlock::SetNumbers(PropertyId id, std::span<const float> values) {
    auto entry = std::ranges::find(numberEntries, id, &NumberEntry::id);
    if (entry == numberEntries.end())
        entry = numberEntries.insert(entry, {.id = id});
    // A new entry has capacity 0 and gets its range here. A value that outgrows its range moves to
    // the end, and the old range lies idle until Clear: a float followed by a Mat4 under one name
    // leaves offset 1, capacity 16 and 17 floats in all. A shorter value stays in place and only
    // lowers `count`.
    if (entry->capacity < values.size()) {
        entry->offset = numbers.size();
        entry->capacity = values.size();
        numbers.resize(numbers.size() + values.size());
    }
    entry->count = values.size();
    std::ranges::copy(values, numbers.data() + entry->offset);
}

} // namespace qeld::engine
