#pragma once

#include "engine/base/math/math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qeld::engine {

class Object;

// The objects whose graphics lie under a screen point, front first. Clips, groups, ray filters and canvases
// that take no rays are honoured. It reads the tree as it stands, not as last drawn.
std::vector<Object*> RaycastAll(Vec2 screenPoint);

// The first of those, or null. A cast at a point met before, with nothing that rays look at changed since,
// answers as then without a walk: the pointer, the tooltip and the text beam all ask each frame.
Object* Raycast(Vec2 screenPoint);

// The latest answers of Raycast, good while the canvases' count of ray changes stays the same. An
// IRayFilter whose answer changes with anything else calls NoteRaysChanged.
class RayMemo {
public:
    std::optional<Object*> Find(Vec2 point, std::uint64_t changes) const;
    void Keep(Vec2 point, std::uint64_t changes, Object* hit);

private:
    struct Answer {
        Vec2 point;
        Object* hit;
    };
    // A frame asks at the pointer and at the middle of the beam's bands.
    static constexpr std::size_t SIZE = 4;

    std::array<Answer, SIZE> answers{};
    std::size_t count = 0;
    std::size_t next = 0;
    std::uint64_t changes = 0;
};

} // namespace qeld::engine
