/*
 * Decides between full and reduced meshes by zoom, and between exact and traced grass by the size
 * of a cell on screen. UpdateZoom sets the state that ResolveMesh reads, whereas HybridExact keeps
 * a separate state for each grass mesh and updates it as it answers.
 */
#include "render/farm/mesh_detail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld {
namespace {

constexpr float REDUCED_MESH_HYSTERESIS = 1.15f;
constexpr float STAY_EXACT_FACTOR = 0.95f;
constexpr float BECOME_EXACT_FACTOR = 1.05f;

// Only `text` is folded, and only A to Z, so the word itself must be given in lower case.
bool EndsWithWord(std::string_view text, std::string_view lowerCaseWord) {
    const auto toLower = [](char letter) {
        return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
    };
    return text.size() >= lowerCaseWord.size() &&
           std::ranges::equal(text.substr(text.size() - lowerCaseWord.size()), lowerCaseWord, {}, toLower);
}

} // namespace

float ReducedMeshZoom(const DesignConstants::FarmRendererDesignConstants& design, std::string_view tierName) {
    if (EndsWithWord(tierName, "low"))
        return design.reducedMeshZoomLow;
    return EndsWithWord(tierName, "medium") ? design.reducedMeshZoomMedium : design.reducedMeshZoomHigh;
}

float CellPixels(const std::optional<engine::View>& view, const engine::Mat4& sceneTransform,
                 float renderScale) {
    const float distance =
        view ? glm::dot(engine::Vec3(sceneTransform[3]) - view->position, view->Forward()) : 0;
    // Infinity reaches any finite pixel threshold, so grass counts as exact when there is no view
    // or the origin is not in front of it.
    if (distance <= 0)
        return std::numeric_limits<float>::infinity();
    // At distance 10 and a field of view of 90 degrees the view is 20 high, so a cell of length 1
    // covers 54 of 1080 pixels at render scale 1.
    const float viewHeight = 2 * distance * std::tan(glm::radians(view->lens.fieldOfView) / 2);
    const float cellScreenFraction = glm::length(engine::Vec3(sceneTransform[0])) / viewHeight;
    return renderScale * cellScreenFraction * static_cast<float>(view->pixelSize.y);
}

MeshDetail::MeshDetail(std::span<const ReducedQualityMesh> reducedMeshes,
                       std::span<const GridShadowBoxMesh> boxMeshes) {
    for (const auto& [full, reduced] : reducedMeshes) {
        if (full && reduced)
            reducedMeshLookup[full] = reduced;
    }
    for (const GridShadowBoxMesh& boxMesh : boxMeshes) {
        // The first entry for a mesh wins; later ones are ignored.
        if (boxMesh.mesh && !grassMeshes.Find(boxMesh.mesh))
            grassMeshes[boxMesh.mesh] = {boxMesh.hybridExactPixels};
    }
}

void MeshDetail::UpdateZoom(float zoom, float threshold) {
    // With a threshold of 10, reduced meshes come in below 10 and stay until the zoom passes 11.5.
    useReducedMeshes = useReducedMeshes ? zoom <= threshold * REDUCED_MESH_HYSTERESIS : zoom < threshold;
}

MeshId MeshDetail::ResolveMesh(MeshId mesh) const {
    const MeshId* reduced = useReducedMeshes ? reducedMeshLookup.Find(mesh) : nullptr;
    return reduced ? *reduced : mesh;
}

bool MeshDetail::HybridExact(MeshId mesh, float cellPixels) {
    if (!grassMeshes.Find(mesh))
        return false;
    Grass& grass = grassMeshes[mesh];
    // For 40 pixels, grass turns exact at 42 and stays so until it falls below 38.
    grass.isExact =
        cellPixels >= grass.hybridExactPixels * (grass.isExact ? STAY_EXACT_FACTOR : BECOME_EXACT_FACTOR);
    return grass.isExact;
}

} // namespace qeld
