/*
 * Paints snapshots of a small farm and inspects the draw commands that come out, instead of
 * pixels. Paint hands the package and the FarmFrame to the painter; Drawn then collects the
 * transforms of a mesh, and CountDraws counts commands. The painter keeps state between calls,
 * such as the grass mode, hidden blocks, the ground mesh and drill sizes, so the order of Paint
 * calls within a test matters. The last tests cover height easing and the models of the content.
 */
#include "content/catalogue/entity_so.h"
#include "content/catalogue/hat_so.h"
#include "render/farm/farm_painter.h"
#include "render/farm/farm_renderer.h"
#include "render/farm/propeller_blur.h"
#include "support/log_capture.h"
#include "support/sample_farm.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Mat4;
using engine::Trs;
using engine::Vec3;

// Looks straight down on the origin; a cell there covers `cellPixels`.
engine::View ViewFromAbove(float cellPixels) {
    // From 50 up, a field of view of 90 degrees sees 50 to each side, so 100 cells span the
    // picture and its size is cellPixels * 100.
    return {.position = {0, 0, 50},
            .rotation = engine::FromEuler({0, 180, 0}),
            .lens = {.fieldOfView = 90},
            .pixelSize = engine::Vec2i(engine::RoundToInt(cellPixels * 100))};
}

class Painting : public testing::Test {
protected:
    void Paint(const RenderPackage& package) {
        // A new frame starts with no draws, so Drawn and CountDraws see this Paint alone.
        graphics.BeginFrame({1, 1});
        painter.Paint(package, frame);
    }

    // Those that can be seen.
    std::vector<Mat4> Drawn(MeshId mesh) const {
        std::vector<Mat4> transforms;
        for (const engine::DrawCommand& command : graphics.world.Commands()) {
            if (command.mesh != MeshOf(mesh) ||
                command.params.shadowCasting == engine::ShadowCasting::ShadowsOnly)
                continue;
            for (const engine::Instance& instance : graphics.world.InstancesOf(command))
                transforms.push_back(instance.transform);
        }
        return transforms;
    }

    // Counts commands, not instances: a batch of 40 hats is one.
    size_t CountDraws(auto matches) const {
        return std::ranges::count_if(graphics.world.Commands(), matches);
    }

    engine::Graphics graphics;
    const FarmAssets& assets = FarmAssets::Get();
    // A copy that tests may change. The painter keeps looking at it, so a change made in a test
    // takes effect at the next Paint.
    DesignConstants design = *DesignConstants::Inst();
    SampleFarm farm{{3, 3}};
    FarmPainter painter{design, assets, graphics};
    FarmFrame frame;
};

TEST_F(Painting, InstancesAreCulledBySphereAndDrawnInBatches) {
    const engine::MeshPtr& quad = PropellerBlur::Quad();
    const engine::RenderParams params{.material = assets.paletteMaterial};
    InstancedDrawer drawer(graphics.world);
    // No view is set yet, so nothing is culled, and 2500 instances split into 1023 + 1023 + 454.
    drawer.RenderInstanced(quad, std::vector<Mat4>(2500), params);
    std::vector<size_t> batches;
    for (const engine::DrawCommand& command : graphics.world.Commands())
        batches.push_back(command.instanceCount);
    EXPECT_EQ(batches, (std::vector<size_t>{1023, 1023, 454}));

    const auto isDrawn = [&](const engine::View& view, const Mat4& instance) {
        graphics.world.Clear();
        drawer.SetView(view);
        drawer.RenderInstanced(quad, {&instance, 1}, params);
        return !graphics.world.Commands().empty();
    };
    engine::View view = ViewFromAbove(1);
    // The view reaches 50 to the side, so this centre is 1.5 past the edge; with the edge plane at
    // 45 degrees that is about 1.06 from the plane.
    const Vec3 justOutside(51.5f, 0, 0);
    EXPECT_TRUE(isDrawn(view, Trs(justOutside))) << "the camera has just arrived";
    EXPECT_FALSE(isDrawn(view, Trs(justOutside)));
    // A larger scale along z alone is enough: the sphere grows with the largest scale and now
    // reaches into view.
    EXPECT_TRUE(isDrawn(view, Trs(justOutside, {}, {1, 1, 2})));
    view.position.y += 3;
    // Moving along y brings the quad no nearer in x. It is drawn because a view that moved since
    // the last SetView gets a margin.
    EXPECT_TRUE(isDrawn(view, Trs(justOutside)));
}

TEST_F(Painting, GrassSwitchesBetweenTracedAndExactWithHysteresis) {
    const GridShadowBoxMesh& grass = assets.gridShadowBoxMeshes.front();
    const RenderPackage& package = farm.Snapshot();
    // Each share starts from the mode the last one left: 1.04 is too little to turn exact, 1.06 is
    // enough, 0.96 keeps it, 0.94 goes back, and 1.0 stays traced.
    for (const auto& [share, isExact] :
         {std::pair(1.04f, false), {1.06f, true}, {0.96f, true}, {0.94f, false}, {1.0f, false}}) {
        frame.view = ViewFromAbove(grass.hybridExactPixels * share);
        Paint(package);
        // Exact grass is one instance for each of the 3 by 3 cells; traced grass shows no mesh but
        // takes one command with a shader of its own.
        EXPECT_EQ(Drawn(grass.mesh).size(), isExact ? 9 : 0) << share;
        EXPECT_EQ(CountDraws([](auto& draw) { return draw.params.material->shader == "farm_traced"; }),
                  !isExact);
    }

    const auto onlyCasts = [](auto& draw) {
        return draw.params.shadowCasting == engine::ShadowCasting::ShadowsOnly;
    };
    EXPECT_EQ(CountDraws(onlyCasts), 0);
    // The last round left the grass traced. Without grid shadows it needs a mesh that casts its
    // shadow without being seen.
    frame.quality.gridShadows = false;
    Paint(package);
    EXPECT_EQ(CountDraws(onlyCasts), 1);
}

TEST_F(Painting, ReducedMeshesFollowTheZoomAndTheTier) {
    const auto [full, reduced] = assets.reducedQualityMeshes.back();
    RenderPackage& package = farm.Snapshot();
    package.farmMeshes = {{full, Trs({0, 0, 1})}};
    // The transform is compared as well, to single out the instance placed above.
    const auto isReduced = [&] { return std::ranges::count(Drawn(reduced), Trs({0, 0, 1})) == 1; };
    for (const auto& [share, expected] :
         {std::pair(0.9f, true), {1.1f, true}, {1.16f, false}, {0.99f, true}}) {
        // Once reduced, the mesh stays so at 1.1 and turns full at 1.16, so small changes of zoom
        // do not make it flicker; 0.99 reduces it again.
        frame.zoom = design.farmRenderer.reducedMeshZoomLow * share;
        Paint(package);
        EXPECT_EQ(isReduced(), expected) << share;
    }
    // The zoom still calls for the reduced mesh, so the tier alone decides here.
    frame.quality.meshTier = "Mobile Medium";
    Paint(package);
    EXPECT_FALSE(isReduced());
}

TEST_F(Painting, ASlideHidesItsTargetOncePerSnapshot) {
    RenderPackage& package = farm.Snapshot();
    package.slidingBlocks = {{.sourcePos = {0, 0}, .targetPos = {1, 0}},
                             {.sourcePos = {0, 1}, .targetPos = {1, 1}, .popEffect = true},
                             {.sourcePos = {2, 2}, .targetPos = {2, 2}}};
    // The first slide hides its target; the second pops and the third goes nowhere, so these two
    // leave theirs visible.
    Paint(package);
    EXPECT_TRUE(painter.suppression.IsBlockSuppressed({1, 0}));
    EXPECT_FALSE(painter.suppression.IsBlockSuppressed({1, 1}));
    EXPECT_FALSE(painter.suppression.IsBlockSuppressed({2, 2}));

    // Does what the end of a slide does. Painting the same snapshot again must not hide the column
    // anew, or the landed block would stay invisible.
    painter.suppression.ReleaseBlockSuppression({1, 0});
    Paint(package);
    EXPECT_FALSE(painter.suppression.IsBlockSuppressed({1, 0}));

    package.serial += 3;
    Paint(package);
    EXPECT_TRUE(painter.suppression.IsBlockSuppressed({1, 0})) << "a new snapshot at the same address";
}

TEST_F(Painting, AnIdleFrameLeavesTheGroundAloneAndAMissedSnapshotRebuildsIt) {
    Paint(farm.Snapshot());
    // The version rises when the mesh is written, so an equal number means that the idle frame
    // rebuilt nothing.
    const uint64_t version = painter.Ground().GetMesh()->Version();
    Paint(farm.Snapshot());
    EXPECT_EQ(painter.Ground().GetMesh()->Version(), version);

    farm.Grid().SetGround(engine::Vec2i(1, 1), "soil");
    // This snapshot, the first with the soil, is never painted; the painter has to notice the gap
    // and still bring the ground up to date.
    farm.Snapshot();
    Paint(farm.Snapshot());
    EXPECT_GT(painter.Ground().GetMesh()->Version(), version);
}

TEST_F(Painting, WhatStandsAboveTheCutIsNotDrawn) {
    const MeshId tree("Crops/tree");
    RenderPackage& package = farm.Snapshot();
    package.farmMeshes = {{tree, Mat4(1)}, {tree, Trs({0, 0, design.farmRenderer.maxFarmRenderHeight + 1})}};
    // One tree stands at 0 and the other one unit above maxFarmRenderHeight, so one is left.
    Paint(package);
    EXPECT_EQ(Drawn(tree).size(), 1);
}

TEST_F(Painting, TheHoverMarkerLiesOnTheHoveredBlock) {
    Paint(farm.Snapshot());
    EXPECT_TRUE(Drawn(assets.hoverMesh).empty());
    frame.hoveredBlock = {2, 1, 3};
    Paint(farm.Snapshot());
    // Block (2, 1, 3) is marked at x -2 and z -3: x is mirrored and depth counts downwards.
    EXPECT_EQ(Drawn(assets.hoverMesh), std::vector{Trs({-2, 1, -3})});
}

TEST_F(Painting, AnyNumberOfDronesGetTheirPartsAndOnlyTheLastPausedOneTheArrow) {
    constexpr int DRONES = 40;
    const HatSO* hat = ResourceManager::GetHat("golden_carrot_hat");
    RenderPackage& package = farm.Snapshot();
    package.droneMeshes.clear();
    for (int i = 0; i < DRONES; ++i)
        package.droneMeshes.push_back({hat, i < 2, Trs(Vec3(i, 0, 0)), 1});
    package.droneMeshes.push_back({hat, true, Trs(Vec3(NAN)), 1});
    // The drone added last is paused too, but its place is NaN. It must be dropped before the
    // arrow is given out, so the arrow goes to drone 1, the last paused one that can be drawn.
    Paint(package);

    for (const MeshId part : {assets.droneMesh, assets.drillMesh, hat->hatMesh})
        EXPECT_EQ(Drawn(part).size(), DRONES);
    EXPECT_EQ(Drawn(assets.propellerMesh).size(), 4 * DRONES);
    EXPECT_EQ(Drawn(assets.droneHighlightArrowMesh), std::vector{Trs({1, 0, 0})});
    // The 40 golden hats go out in one command, and so do the blurred propellers.
    EXPECT_EQ(CountDraws([&](auto& draw) { return draw.params.material == assets.goldenHatMaterial; }), 1);
    EXPECT_EQ(CountDraws([](auto& draw) { return draw.mesh == PropellerBlur::Quad(); }), 1);
}

TEST_F(Painting, TheDrillShrinksAwayAfterDigging) {
    // Each frame takes off 2 * 0.25 = 0.5, so after digging the drill is first at half size and
    // then at zero, where it is no longer drawn.
    design.farmRenderer.drillShrinkSpeed = 2;
    frame.deltaTime = 0.25f;
    RenderPackage& package = farm.Snapshot();
    package.droneMeshes = {{nullptr, false, Mat4(1), 1}};
    Paint(package);
    package.droneMeshes.front().diggingTimeRemaining = 0;
    Paint(package);
    EXPECT_EQ(Drawn(assets.drillMesh), std::vector{Trs({}, {}, Vec3(0.5f))});
    Paint(package);
    EXPECT_TRUE(Drawn(assets.drillMesh).empty());
}

TEST_F(Painting, OnlyTheSemiBlurSpins) {
    using Mode = PropellerBlur::Design::PropellerBlurMode;
    PropellerBlur::Design& blur = design.farmRenderer;
    // At PI per unit of time, time 1 is half a turn, which reverses the x axis, and time 2 is a
    // full turn.
    blur.propellerSemiBlurSpinSpeed = engine::PI;
    blur.propellerBlurMode = Mode::FullBlur;
    const Mat4 still = PropellerBlur::QuadLocal(blur, true, 1);
    blur.propellerBlurMode = Mode::SemiBlur;
    EXPECT_NEAR(PropellerBlur::QuadLocal(blur, false, 1)[0].x, -still[0].x, 1e-5);
    EXPECT_NEAR(PropellerBlur::QuadLocal(blur, true, 2)[2].z, -1, 1e-5);

    blur.propellerBlurMode = Mode::Off;
    Paint(farm.Snapshot());
    EXPECT_EQ(CountDraws([](auto& draw) { return draw.mesh == PropellerBlur::Quad(); }), 0);
}

TEST(HeightOffset, JumpsToWithinTheLimitThenEasesWithoutOvershooting) {
    const DesignConstants::FarmRendererDesignConstants design;
    // The lag is cut to 10 at once, from 0 to 90. From there 0.1 brings 2 more, and a long step of
    // 5 stops at 100.
    EXPECT_EQ(EaseHeightOffset(0, 100, 0.001f, design), 90);
    EXPECT_FLOAT_EQ(EaseHeightOffset(90, 100, 0.1f, design), 92);
    EXPECT_EQ(EaseHeightOffset(90, 100, 5, design), 100);
}

TEST(FarmModels, EveryModelOfTheContentLoadsAndHasAShapeOfItsOwn) {
    // Opened before LoadAll, so that errors from loading the content and the meshes are caught for
    // the check at the end.
    LogCapture log;
    ResourceManager::LoadAll();
    std::set<MeshId> used;
    for (const EntitySO* entity : ResourceManager::GetAllEntitites())
        used.insert(entity->meshes.begin(), entity->meshes.end());
    for (const HatSO* hat : ResourceManager::GetAllHats())
        used.insert(hat->hatMesh);
    for (const GroundSO* ground : ResourceManager::GetAllGrounds()) {
        for (const GroundSO::GroundDecoration& decoration : ground->decorations) {
            used.insert(decoration.mesh);
            used.insert(decoration.wetMeshes.begin(), decoration.wetMeshes.end());
        }
    }
    // The empty id stands for no mesh and would fail the check for a loaded one.
    used.erase(MeshId());

    std::map<std::vector<std::byte>, MeshId> byContents;
    for (const MeshId id : used) {
        const engine::MeshPtr& mesh = MeshOf(id);
        ASSERT_TRUE(mesh) << id.Name();
        // The vertex bytes are the key, so a second id with the same bytes is not inserted, and
        // twin then names the first holder.
        const auto [twin, isNew] =
            byContents.try_emplace({mesh->VertexBytes().begin(), mesh->VertexBytes().end()}, id);
        EXPECT_TRUE(isNew) << id.Name() << " is a copy of " << twin->second.Name();
    }
    EXPECT_EQ(log.TakeErrors(), std::vector<std::string>());
}

} // namespace
} // namespace qeld
