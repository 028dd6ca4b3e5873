/*
 * Holds the arithmetic for how far shadows reach, how much of the view the farm fills, and where
 * the sun points. The functions keep no state; the coverage result corresponds to the flag that
 * ShadowDistance takes, which picks depth or fog as its measure.
 */
#include "render/farm/sun_and_shadow_distance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qeld {

using engine::Mat4;
using engine::Vec3;

namespace {

constexpr float BASE_FOG_DEPTH = 1;

Vec3 Direction(const Mat4& transform, Vec3 v) {
    const Vec3 d = engine::TransformVector(transform, v);
    // Too short a vector has no usable direction and gives zero instead of a division by almost
    // nothing.
    return glm::length(d) <= 1e-5f ? Vec3(0) : glm::normalize(d);
}

} // namespace

float ShadowDistance(const ShadowDistanceInput& input) {
    const float offset = engine::RoundHalfToEven(input.heightOffset);
    // With a `maxDepth` of 10 and an offset of 2.5, which rounds to 2, the depth is 10; at scale 1
    // the distance is 13 + 9 = 22.
    const float depth = input.farmCoversHalfTheScreen ? static_cast<float>(input.maxDepth) - offset + 2
                                                      : input.fogFade - input.fogHeight;
    return BASE_SHADOW_DISTANCE + std::abs(input.sceneScale) * std::max(0.0f, depth - BASE_FOG_DEPTH);
}

bool FarmCoversMoreThanHalf(const engine::View& view, const Mat4& sceneTransform, engine::Vec2i size,
                            std::span<const int> cellDepths, float averageDepth) {
    if (size.x <= 0 || size.y <= 0)
        return false;
    const auto depthAt = [&](int x, int y) {
        const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * size.x;
        const size_t cells = static_cast<size_t>(size.x) * size.y;
        return cellDepths.size() >= cells ? static_cast<float>(cellDepths[index]) : averageDepth;
    };
    // Farm x falls as the cell's x rises, and cells reach half a unit around their centre, so a
    // width of 4 spans 0.5 to -3.5.
    const std::array corners{
        Vec3(0.5f, -0.5f, -depthAt(0, 0)),
        Vec3(-size.x + 0.5f, -0.5f, -depthAt(size.x - 1, 0)),
        Vec3(0.5f, size.y - 0.5f, -depthAt(0, size.y - 1)),
        Vec3(-size.x + 0.5f, size.y - 0.5f, -depthAt(size.x - 1, size.y - 1)),
    };
    engine::Vec2 low(1e30f);
    engine::Vec2 high(-1e30f);
    for (const Vec3& corner : corners) {
        const Vec3 onView = view.WorldToViewport(engine::TransformPoint(sceneTransform, corner));
        // Written as a negation so that NaN is caught as well.
        if (!(onView.z > 0))
            return true;
        low = glm::min(low, engine::Vec2(onView));
        high = glm::max(high, engine::Vec2(onView));
    }
    // This is the box around the corners, cut to the view: x from -0.5 to 0.8 and y from 0 to 0.7
    // cover 0.56, which is more than half.
    const engine::Vec2 covered = glm::clamp(high, 0.0f, 1.0f) - glm::clamp(low, 0.0f, 1.0f);
    return covered.x * covered.y > 0.5f;
}

engine::Quat SnapSun(engine::Quat authored, const Mat4& sceneTransform, Vec3 towardSunGrid) {
    const Vec3 towardSunFarm(-towardSunGrid.x, towardSunGrid.y, towardSunGrid.z);
    // The light shines along its local +z, so -z points to the sun. The angle is measured in farm
    // space.
    const Vec3 d = Direction(glm::inverse(sceneTransform), authored * Vec3(0, 0, -1));
    const float lengths = glm::length(d) * glm::length(towardSunGrid);
    if (lengths >= 1e-15f) {
        // Rounding could push the cosine past 1, where acos gives NaN and the comparison below
        // would never reject.
        const float cosine = std::clamp(glm::dot(d, towardSunFarm) / lengths, -1.0f, 1.0f);
        if (glm::degrees(std::acos(cosine)) > MAX_SUN_SNAP_DEGREES)
            return authored;
    }
    const Vec3 w = Direction(sceneTransform, towardSunFarm);
    return engine::FromToRotation(authored * Vec3(0, 0, 1), -w) * authored;
}

} // namespace qeld
