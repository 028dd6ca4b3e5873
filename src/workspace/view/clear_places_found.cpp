#include "workspace/view/clear_place_search.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

// So many that a turn of the most crowded screen keeps what it found, and few enough that they take no more
// than a few megabytes.
constexpr size_t MOST_FOUND = 4096;

// Every number that the search reads, bit for bit, so that only the same search finds a place again.
void SearchKey(const Rect& room, const Rect& wanted, Vec2 minSize, const Sights& sights, float tallest,
               std::vector<uint32_t>& key) {
    key.clear();
    const auto add = [&](float value) { key.push_back(std::bit_cast<uint32_t>(value)); };
    const auto addRect = [&](const Rect& rect) {
        add(rect.min.x);
        add(rect.min.y);
        add(rect.max.x);
        add(rect.max.y);
    };
    const auto addCount = [&](size_t count) { key.push_back(static_cast<uint32_t>(count)); };
    addRect(room);
    addRect(wanted);
    add(minSize.x);
    add(minSize.y);
    add(tallest);
    add(sights.gap);
    addCount(sights.kept.size());
    std::ranges::for_each(sights.kept, addRect);
    addCount(sights.keptEither.size());
    for (const auto& [one, other] : sights.keptEither) {
        addRect(one);
        addRect(other);
    }
    addCount(sights.spared.size());
    for (const Spared& spared : sights.spared) {
        addRect(spared.rect);
        add(spared.weight);
    }
    addCount(sights.besideAlways.size());
    std::ranges::for_each(sights.besideAlways, addRect);
}

} // namespace

ClearPlacesFound::ClearPlacesFound() : buffers(std::make_unique<Buffers>()) {}

ClearPlacesFound::~ClearPlacesFound() = default;

size_t ClearPlacesFound::Hash::operator()(const std::vector<uint32_t>& key) const {
    // Four words at a time, each into a hash of its own, which the processor multiplies side by side: a key
    // holds every sight of a search, and is hashed at every search.
    constexpr uint64_t PRIME = 1099511628211ull;
    std::array<uint64_t, 4> lanes{14695981039346656037ull, 1, 2, 3};
    size_t word = 0;
    for (; word + lanes.size() <= key.size(); word += lanes.size()) {
        for (size_t lane = 0; lane < lanes.size(); ++lane)
            lanes[lane] = (lanes[lane] ^ key[word + lane]) * PRIME;
    }
    uint64_t hash = key.size();
    for (; word < key.size(); ++word)
        hash = (hash ^ key[word]) * PRIME;
    for (const uint64_t lane : lanes)
        hash = (hash ^ lane ^ (lane >> 29)) * PRIME;
    return static_cast<size_t>(hash);
}

std::optional<Rect> ClearPlacesFound::Find(const Rect& room, const Rect& wanted, Vec2 minSize,
                                           const Sights& sights, float tallest) {
    SearchKey(room, wanted, minSize, sights, tallest, key);
    if (const auto known = found.find(key); known != found.end())
        return known->second;
    if (found.size() >= MOST_FOUND)
        found.clear();
    const std::optional<Rect> place =
        clear_place::ClearPlaceWith(room, wanted, minSize, sights, tallest, *buffers);
    found.emplace(key, place);
    return place;
}

} // namespace qeld
