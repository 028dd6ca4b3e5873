#pragma once

#include "engine/base/math/math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qeld {

// How the rules refer to a model without knowing any graphics: "Crops/carrot" stands for
// assets/Models/Crops/carrot.glb. Equal names give equal ids, on any thread and for the whole process.
class MeshId {
public:
    // No mesh; the empty name gives the same.
    constexpr MeshId() = default;

    // Takes a lock and a hash lookup, so make an id once and keep it.
    explicit MeshId(std::string_view name);

    const std::string& Name() const;

    // Small and dense, so the view can keep its meshes in a plain array. 0 is no mesh.
    constexpr std::uint32_t Index() const { return index; }

    constexpr explicit operator bool() const { return index != 0; }
    friend constexpr auto operator<=>(MeshId, MeshId) = default;

private:
    std::uint32_t index = 0;
};

// One placement of a mesh in the farm's local space.
struct MeshInstance {
    MeshId mesh;
    engine::Mat4 transform{1};

    friend bool operator==(const MeshInstance&, const MeshInstance&) = default;
};

} // namespace qeld

template <>
struct std::hash<qeld::MeshId> {
    std::size_t operator()(qeld::MeshId id) const noexcept { return id.Index(); }
};
