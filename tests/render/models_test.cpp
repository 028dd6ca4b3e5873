/*
 * Loads the shipped models and checks that each has a shape of its own and that crops keep to
 * their size and triangle limits.
 */
#include "engine/base/files/assets.h"
#include "engine/gfx/resources/graphics_assets.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Assets;

// A mesh that fails to load ends the walk through its group, so check never gets a null mesh. The
// trace adds the model's name to failures inside check.
void ForEachModel(const std::string& group,
                  const std::function<void(const std::string&, const engine::Mesh&)>& check) {
    for (const std::string& file : Assets::ListFiles("Models/" + group)) {
        if (!file.ends_with(".glb"))
            continue;
        const std::string name = group + "/" + engine::Path(file).stem().string();
        SCOPED_TRACE(name);
        const engine::MeshPtr mesh = engine::LoadMesh(name);
        ASSERT_TRUE(mesh);
        check(name, *mesh);
    }
}

TEST(Models, AllLoadAndNoTwoShareAShape) {
    std::map<std::vector<float>, std::string> shapes;
    for (const std::string& group : Assets::ListFolders("Models")) {
        ForEachModel(group, [&](const std::string& name, const engine::Mesh& mesh) {
            // The key is the list of positions in vertex order, compared exactly. Models that
            // differ only in colour therefore count as the same shape.
            std::vector<float> shape;
            for (const engine::Vertex& vertex : mesh.Vertices())
                shape.insert(shape.end(), {vertex.position.x, vertex.position.y, vertex.position.z});
            const auto [first, isNew] = shapes.emplace(shape, name);
            EXPECT_TRUE(isNew) << "is shaped like " << first->second;
        });
    }
    // Guards against passing because no model was found.
    EXPECT_FALSE(shapes.empty());
}

// A shadow stamp covers one cell, and a full farm has 1024 plants.
TEST(Models, CropsStayInTheirCellAndReducedOnesInTheirBudget) {
    // Half a cell plus a margin of 0.02, measured from the model's origin to its farthest side.
    constexpr float MAX_REACH = 0.52f;
    constexpr size_t MAX_REDUCED_TRIANGLES = 80;
    ForEachModel("Crops", [&](const std::string& name, const engine::Mesh& mesh) {
        const engine::Vec3 reach = glm::max(-mesh.bounds.min, mesh.bounds.max);
        // A wall stands between two cells.
        if (!name.starts_with("Crops/hedge_wall"))
            EXPECT_LE(std::max(reach.x, reach.y), MAX_REACH);
        if (name.ends_with("_reduced"))
            EXPECT_LE(mesh.Indices().size() / 3, MAX_REDUCED_TRIANGLES);
    });
}

} // namespace
} // namespace qeld
