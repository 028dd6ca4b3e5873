#pragma once

#include "engine/gfx/draw_list.h"
#include "engine/gfx/view.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld {

// Records instances in batches, leaving out those that the camera cannot see.
class InstancedDrawer {
public:
    static constexpr size_t MAX_BATCH = 1023;

    explicit InstancedDrawer(engine::DrawList& draws) : draws(draws) {}

    // Once a frame; without a view nothing is culled. The camera is placed again before it renders, so the
    // frustum is widened by as much as it moved since the last frame.
    void SetView(const std::optional<engine::View>& view);

    void RenderInstanced(const engine::MeshPtr& mesh, std::span<const engine::Mat4> instances,
                         const engine::RenderParams& params, int subMesh = 0);

private:
    // Valid until the next call.
    std::span<const engine::Mat4> CullToView(const engine::Bounds& bounds,
                                             std::span<const engine::Mat4> instances);

    engine::DrawList& draws;
    std::optional<engine::Frustum> frustum;
    engine::Vec3 lastViewEye{0};
    std::vector<engine::Mat4> visibleInstances;
};

} // namespace qeld
