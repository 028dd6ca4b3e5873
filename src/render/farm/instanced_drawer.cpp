/*
 * Culls instances by bounding sphere and records the rest in batches. SetView has to run before
 * the frame's RenderInstanced calls, as they all use the frustum it leaves behind.
 */
#include "render/farm/instanced_drawer.h"

#include <algorithm>
#include <cmath>

namespace qeld {

using engine::Mat4;
using engine::Vec3;

namespace {

// Compares squared column lengths, so one root is enough. A scale of (1, 2, 3) gives 3, which
// keeps the sphere around the mesh along its longest axis.
float LargestScale(const Mat4& matrix) {
    const auto squaredLength = [](const engine::Vec4& v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
    return std::sqrt(
        std::max({squaredLength(matrix[0]), squaredLength(matrix[1]), squaredLength(matrix[2])}));
}

} // namespace

void InstancedDrawer::SetView(const std::optional<engine::View>& view) {
    frustum.reset();
    if (!view)
        return;
    // Measured before the old eye is overwritten. Frames without a view leave that eye alone, so
    // the next margin spans the whole gap.
    frustum.emplace(*view).Grow(glm::distance(view->position, lastViewEye));
    lastViewEye = view->position;
}

void InstancedDrawer::RenderInstanced(const engine::MeshPtr& mesh, std::span<const Mat4> instances,
                                      const engine::RenderParams& params, int subMesh) {
    if (!mesh)
        return;
    const std::span<const Mat4> visible = CullToView(mesh->bounds, instances);
    // 2500 instances become batches of 1023, 1023 and 454.
    for (size_t start = 0; start < visible.size(); start += MAX_BATCH)
        draws.DrawInstanced(mesh, params, visible.subspan(start, std::min(MAX_BATCH, visible.size() - start)),
                            subMesh);
}

std::span<const Mat4> InstancedDrawer::CullToView(const engine::Bounds& bounds,
                                                  std::span<const Mat4> instances) {
    if (!frustum)
        return instances;
    visibleInstances.clear();
    const engine::Vec4 center(bounds.Center(), 1);
    const float radius = glm::length(bounds.Extents());
    for (const Mat4& instance : instances) {
        if (frustum->Touches(Vec3(instance * center), radius * LargestScale(instance)))
            visibleInstances.push_back(instance);
    }
    return visibleInstances;
}

} // namespace qeld
