#pragma once

#include "core/design_constants.h"
#include "render/farm/instanced_drawer.h"
#include "render/farm_assets.h"
#include "sim/render_package.h"

#include <span>
#include <vector>

namespace qeld {

// Puts the drones together from their parts: body, hat, drill, pause arrow, propellers and their blur.
// Each kind of part is one instanced draw, however many drones there are.
class DroneInstances {
public:
    using Design = DesignConstants::FarmRendererDesignConstants;

    DroneInstances(const Design& design, const FarmAssets& assets) : design(design), assets(assets) {}

    void Collect(std::span<const DroneMesh> drones, const engine::Mat4& sceneTransform, double time,
                 float deltaTime);
    void Draw(InstancedDrawer& drawer, int layer) const;

private:
    struct Part {
        MeshId mesh;
        engine::MaterialPtr material;
        int subMesh;
        std::vector<engine::Mat4> transforms;
    };

    std::vector<engine::Mat4>& TransformsOf(MeshId mesh, const engine::MaterialPtr& material,
                                            int subMesh = 0);
    void AddDrill(float& size, const DroneMesh& drone, const engine::Mat4& toWorld, float deltaTime);
    void AddHat(const HatSO& hat, const engine::Mat4& toWorld);
    void AddPropellers(const engine::Mat4& toWorld);

    const Design& design;
    const FarmAssets& assets;
    std::vector<Part> parts;
    std::vector<engine::Mat4> blurQuads;
    engine::Mat4 plainQuad{1};
    engine::Mat4 mirroredQuad{1};
    // By position in the list of drones. A drill is out at 1 and gone at 0.
    std::vector<float> drillSizes;
};

} // namespace qeld
