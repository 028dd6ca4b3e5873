/*
 * Builds the blocks of a small and a large pumpkin cube once, then buries copies of them in a
 * lattice of cells. The constructor uses a temporary Skin to give each outer block the meshes for
 * its exposed faces, and keeps the results in two Cubes. Generate splits the chunk into strips and
 * the strips into cells, picks a cube size for each strip and places at most one cube in a cell.
 * Bury then writes the blocks in the order in which Skin produced them, so both loops must keep
 * the same order.
 */
#include "content/worldgen/features/petrified_pumpkins_feature.h"

#include "content/grid_square.h"
#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "content/worldgen/lattice.h"

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

// Both sizes are odd because the top face needs a single middle block: side 5 has its middle at 2,
// with offsets from -2 to 2.
constexpr int PATCH_SIZE_SMALL = 3;
constexpr int PATCH_SIZE_LARGE = 5;
constexpr engine::Color DECORATED_BLOCK_COLOR = engine::Color::Rgb(0xE49400);
constexpr float SIDE_ROTATION = -90;

// Dresses the blocks of a cube with the meshes of a pumpkin's skin.
class Skin {
public:
    explicit Skin(FeatureRow& row) : base(row.FixedGround("petrified_pumpkin")) {
        row.Read("topMiddleMesh", topMiddle);
        row.Read("topDiagonalMesh", topDiagonal);
        row.Read("topCornerMesh", topCorner);
        row.Read("sideCornerMeshL", topRow.left);
        row.Read("straightEdgeMesh", topRow.middle);
        row.Read("sideCornerMeshR", topRow.right);
        row.Read("sideEdgeMeshL", lowerRow.left);
        row.Read("straightMesh", lowerRow.middle);
        row.Read("sideEdgeMeshR", lowerRow.right);
    }

    // Ordered by cell and then from the top down, giving 27 blocks for side 3 and 125 for side 5.
    // Bury reads them back without indices and depends on this order.
    std::vector<GroundSO> CreateDecoratedGrounds(int side) const {
        std::vector<GroundSO> blocks;
        for (Vec2i cell : CellsByColumn(Vec2i(side))) {
            for (int z = 0; z < side; ++z)
                blocks.push_back(GroundFor({cell, z}, side - 1));
        }
        return blocks;
    }

private:
    using Decorations = std::vector<GroundSO::GroundDecoration>;

    // Of a side, as seen from outside.
    struct Row {
        MeshId left, middle, right;

        // For side 3, last is 2, so places 0, 1 and 2 give left, middle and right.
        MeshId At(int place, int last) const { return place == 0 ? left : place == last ? right : middle; }
    };

    // Adds one decoration for each exposed face except the underside. A top corner block therefore
    // gets up to three: the top and two sides.
    GroundSO GroundFor(Vec3i pos, int last) const {
        Decorations decorations;
        if (pos.z == 0)
            AddTopDecoration(decorations, Vec2i(pos) - last / 2, last / 2);
        // Seen from outside, the west and north faces run against their axis, so the coordinate is
        // mirrored there. At x 0, the block at y last is the left end of the face.
        if (pos.x == 0)
            AddSideDecoration(decorations, last - pos.y, pos.z, last, FaceDirection::West);
        if (pos.x == last)
            AddSideDecoration(decorations, pos.y, pos.z, last, FaceDirection::East);
        if (pos.y == 0)
            AddSideDecoration(decorations, pos.x, pos.z, last, FaceDirection::South);
        if (pos.y == last)
            AddSideDecoration(decorations, last - pos.x, pos.z, last, FaceDirection::North);

        GroundSO ground = base;
        // The bottom level takes the pumpkin colour even where it has no side decoration. With all
        // meshes set, the one block of a side 3 cube that remains plain base is its centre.
        if (pos.z == last || !decorations.empty()) {
            ground.decorations = std::move(decorations);
            ground.colorGradient = CreateDecoratedBlockGradient();
        }
        return ground;
    }

    // The same colour at every hardness.
    static engine::Gradient CreateDecoratedBlockGradient() {
        engine::Gradient gradient;
        gradient.keys = {{0, DECORATED_BLOCK_COLOR}};
        return gradient;
    }

    // `horizontal` runs from the left end of the face to its right, seen from outside; depth 0 is the top.
    void AddSideDecoration(Decorations& decorations, int horizontal, int depth, int last,
                           FaceDirection face) const {
        const Row& row = depth == 0 ? topRow : lowerRow;
        AddDecoration(decorations, row.At(horizontal, last), SIDE_ROTATION, face);
    }

    // Chooses the mesh by distance from the middle. With radius 2, (0, 0) is the middle, (1, 1) a
    // diagonal, (2, 2) a corner, (2, 0) an edge and (1, 0) a plain straight piece. Radius 1 has no
    // inner diagonals or straight pieces.
    void AddTopDecoration(Decorations& decorations, Vec2i fromMiddle, int radius) const {
        const Vec2i distance = glm::abs(fromMiddle);
        const bool isOnEdge = distance.x == radius || distance.y == radius;
        if (fromMiddle == Vec2i(0))
            AddDecoration(decorations, topMiddle, 0, FaceDirection::Top);
        else if (distance.x == distance.y)
            AddDecoration(decorations, isOnEdge ? topCorner : topDiagonal, RotationForQuadrant(fromMiddle),
                          FaceDirection::Top);
        else
            AddDecoration(decorations, (isOnEdge ? topRow : lowerRow).middle, RotationTowardsEdge(fromMiddle),
                          FaceDirection::Top);
    }

    // Called for diagonal offsets other than the middle, so neither coordinate is 0 and the signs
    // alone identify the quadrant.
    static float RotationForQuadrant(Vec2i fromMiddle) {
        if (fromMiddle.x > 0)
            return fromMiddle.y > 0 ? 0 : 90;
        return fromMiddle.y < 0 ? 180 : 270;
    }

    static float RotationTowardsEdge(Vec2i fromMiddle) {
        if (fromMiddle.y > 0)
            return 270;
        if (fromMiddle.x > 0)
            return 0;
        return fromMiddle.y < 0 ? 90 : 180;
    }

    static void AddDecoration(Decorations& decorations, MeshId mesh, float rotation, FaceDirection face) {
        // A mesh that is not set adds nothing. A block above the bottom level that ends up with no
        // decorations stays an unchanged copy of the base ground.
        if (!mesh)
            return;
        const bool onTop = face == FaceDirection::Top;
        decorations.push_back({.mesh = mesh,
                               .wetMeshes = {},
                               .probability = 1,
                               .top = onTop,
                               .sides = !onTop,
                               .randomRotation = false,
                               .fixedRotation = rotation,
                               .face = face});
    }

    const GroundSO& base;
    MeshId topMiddle, topDiagonal, topCorner;
    Row topRow, lowerRow;
};

} // namespace

PetrifiedPumpkinsFeature::PetrifiedPumpkinsFeature(FeatureRow& row)
    : GroundFeature(row), dirt(row.FixedGround("dirt")) {
    row.Read("probability", probability);
    row.ReadAtLeast("periodHorizontalSmall", periodHorizontalSmall, 1);
    row.ReadAtLeast("periodHorizontalLarge", periodHorizontalLarge, 1);
    row.ReadAtLeast("periodVertical", periodVertical, 1);
    row.Read("skipSpawnChance", skipSpawnChance);
    row.Read("largePumpkinChance", largePumpkinChance);
    // Needed only while the two sets of blocks are built, since the cubes hold their own grounds.
    const Skin skin(row);
    small = {PATCH_SIZE_SMALL, skin.CreateDecoratedGrounds(PATCH_SIZE_SMALL)};
    large = {PATCH_SIZE_LARGE, skin.CreateDecoratedGrounds(PATCH_SIZE_LARGE)};
}

// The longer side of the farm must exceed 3 blocks; otherwise the chance is 0.
float PetrifiedPumpkinsFeature::GetProbability(const FeatureContext& context) const {
    return std::max(context.size.x, context.size.y) > PATCH_SIZE_SMALL ? probability : 0;
}

std::optional<GroundFeature::Boxes> PetrifiedPumpkinsFeature::Generate(FeatureContext& context) const {
    const bool isWide = context.size.x > PATCH_SIZE_LARGE;
    const int period = isWide ? periodHorizontalSmall : periodHorizontalLarge;
    // The chunk's first level is left for the caps.
    const BoundingBoxInt space = context.Layers(context.top + 1, context.bottom);
    Boxes boxes;
    // Each strip is one period wide in x and takes the full y extent and height of the space. The
    // size is drawn once per strip, so all cubes in a strip are equally large.
    for (const BoundingBoxInt& strip : LatticeCells(space, {period, space.Size().y, space.Size().z})) {
        // On a farm that is not wide the test stops at isWide, so no random number is drawn and
        // the cube is small.
        const Cube& cube = isWide && context.random.NextDouble() < largePumpkinChance ? large : small;
        for (const BoundingBoxInt& cell : LatticeCells(strip, {period, period, periodVertical})) {
            // The fit is tested first, so a cell that cannot hold the cube uses up no random
            // number.
            if (!CubeFits(cell, cube.side) || context.random.NextDouble() < skipSpawnChance)
                continue;
            boxes.push_back(RandomCubeIn(cell, cube.side, context.random));
            Bury(context, cube, boxes.back().min);
        }
    }
    // The boxes cover the cubes without their caps, and the list is empty if every cell was
    // skipped.
    return boxes;
}

void PetrifiedPumpkinsFeature::Bury(FeatureContext& context, const Cube& cube, Vec3i corner) const {
    auto ground = cube.blocks.begin();
    for (Vec2i cell : GridSquare{corner, cube.side}.Cells()) {
        // The cap lies one level above the cube. Generate starts its space at top + 1, so this
        // level is still inside the chunk. A tile that belongs to another feature is left alone.
        if (const Vec3i cap(cell, corner.z - 1); !context.OtherFeatureContains(cap))
            context.Write(cap, {&dirt, 1, 0});
        // The iterator advances once per block, top to bottom within a column, and reaches the end
        // of the list with the last cell.
        for (int z = 0; z < cube.side; ++z)
            context.Write({cell, corner.z + z}, *ground++);
    }
}

} // namespace qeld
