/*
 * Builds world matrices for farm-local places, and splits instanced draws so that none exceeds the
 * instance limit.
 */
#include "render/effects/effect_frame.h"

#include <algorithm>

namespace qeld {

using namespace engine;

Mat4 EffectFrame::Place(Vec3 localPosition, Quat rotation, float scale) const {
    Mat4 local(glm::mat3_cast(rotation) * scale);
    local[3] = Vec4(localPosition, 1);
    return sceneTransform * local;
}

void EffectFrame::DrawInstanced(const MeshPtr& mesh, const MaterialPtr& material,
                                std::span<const Mat4> transforms, std::span<const Color> colors) const {
    const RenderParams params{.material = material, .properties = fogProperties, .layer = layer};
    // 2500 transforms go out as 1023, 1023 and 454, and an empty span draws nothing.
    for (size_t first = 0; first < transforms.size(); first += MAX_INSTANCES_PER_DRAW) {
        const size_t count = std::min(transforms.size() - first, MAX_INSTANCES_PER_DRAW);
        // An empty colour span is passed on as it is, since a part of `count` elements would reach
        // past its end.
        draws.DrawInstanced(mesh, params, transforms.subspan(first, count), 0,
                            colors.empty() ? colors : colors.subspan(first, count));
    }
}

} // namespace qeld
