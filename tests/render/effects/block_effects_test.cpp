/*
 * Runs the moving blocks and loose pieces of the farm frame by frame and checks their places,
 * speeds and ends. The fixture plays the host: it records which columns are hidden and which
 * sounds are asked for. A test prepares the RenderPackage, adds effects to BlockEffects and
 * advances them with Step. A column hidden for a slide must be released however the slide ends, so
 * several tests finish by looking at suppressed.
 */
#include "render/effects/blocks/block_effects.h"
#include "render/effects/blocks/block_space.h"
#include "support/sample_farm.h"

#include <gmock/gmock.h>

#include <set>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3;

// A power of two, so sums of frame times are exact and 16 frames make precisely 0.25.
constexpr float FRAME = 1.0f / 64;
constexpr int FRAMES_PER_SLIDE = 16;

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

class BlockEffectsTest : public testing::Test, public IBlockEffectHost {
protected:
    void SuppressBlock(Vec2i column) override { suppressed.emplace(column.x, column.y); }
    void ReleaseBlockSuppression(Vec2i column) override { suppressed.erase({column.x, column.y}); }
    void PlayAvalancheStartSound(Vec3, int blockCount) override { avalanches.push_back(blockCount); }
    void PlayCollisionSound(Vec3, float) override { ++collisionSounds; }

    // timeFactor is handed over beside an unchanged deltaTime, so it speeds up the effects but not
    // the clock in now.
    void Step(int frames, float timeFactor = 1) {
        for (int i = 0; i < frames; ++i) {
            now += FRAME;
            blocks.UpdateCrumbleEffects(
                package, {.deltaTime = FRAME, .realDeltaTime = FRAME, .timeFactor = timeFactor});
        }
    }

    // Asks for pieces of the level above which the whole farm has been dug away.
    void Crumble(int count) {
        package.crumblingBlocks.clear();
        // Fills 16 columns, x and y each from 2 to 5, and then starts over: piece 5 is at (3, 3),
        // and piece 16 is at (2, 2) again.
        for (int i = 0; i < count; ++i)
            package.crumblingBlocks.push_back({{2 + i % 4, 2 + i / 4 % 4, 0}});
        blocks.AddCrumbleEffects(package, 3, now);
    }

    void DigTo(int depth) {
        for (const GridManager::Cell& cell : farm.Grid().Cells())
            farm.Grid().ClearGround(cell.pos, depth, false);
        // The new snapshot is written into the object that package refers to, so tests go on using
        // package without fetching it again.
        farm.Snapshot();
    }

    const CrumbleEffect& First() const { return blocks.Effects().front(); }

    SampleFarm farm{{8, 8}};
    RenderPackage& package = farm.Snapshot();
    // A copy, so a test can change figures without touching the shared instance. It and random
    // precede blocks, whose constructor takes them.
    DesignConstants::VFXDesignConstants design = DesignConstants::Inst()->vfx;
    engine::Random random{1};
    BlockEffects blocks{design, random, *this};
    double now = 0;

    std::set<std::pair<int, int>> suppressed;
    std::vector<int> avalanches;
    int collisionSounds = 0;
};

TEST_F(BlockEffectsTest, APushedBlockSlidesAcrossThenDropsAndGivesItsPlaceBack) {
    DigTo(1);
    blocks.AddSlidingBlockEffect(package, {.sourcePos = {1, 1}, .targetPos = {2, 1}, .targetDepth = 2});
    // Local x is the negated column, and a block's centre lies half a level below its top: column
    // (1, 1) at depth 0 gives (-1, 1, -0.5).
    EXPECT_THAT(First().localPosition, IsNear(Vec3(-1, 1, -0.5f)));
    Step(FRAMES_PER_SLIDE);
    EXPECT_THAT(First().localPosition, IsNear(Vec3(-2, 1, -0.5f)));
    // Eight frames at double speed do the work of 16, enough for the whole drop from -0.5 to -2.5.
    Step(FRAMES_PER_SLIDE / 2, 2);
    EXPECT_THAT(First().localPosition, IsNear(Vec3(-2, 1, -2.5f)));
    EXPECT_TRUE(suppressed.contains({2, 1}));
    // The block is still there in the frame in which it arrives; the next step removes it and
    // releases the column.
    Step(1);
    EXPECT_TRUE(blocks.Effects().empty());
    EXPECT_TRUE(suppressed.empty());
}

TEST_F(BlockEffectsTest, ARefusedOrCancelledSlideNeverLeavesItsTargetHidden) {
    for (const SlidingBlockCall& call :
         {SlidingBlockCall{.sourcePos = {2, 1}, .targetPos = {2, 1}},
          SlidingBlockCall{.sourcePos = {-1, 1}, .targetPos = {2, 1}},
          SlidingBlockCall{.sourcePos = {1, 1}, .targetPos = {2, 1}, .targetDepth = 900}}) {
        // The column is hidden before the call, as for a slide about to start, so a refusal has to
        // release it too.
        SuppressBlock(call.targetPos);
        blocks.AddSlidingBlockEffect(package, call);
        EXPECT_TRUE(blocks.Effects().empty());
        EXPECT_TRUE(suppressed.empty());
    }
    blocks.AddSlidingBlockEffect(package, {.sourcePos = {1, 1}, .targetPos = {2, 1}});
    // Three of the 16 frames, so the slide is cancelled while under way.
    Step(3);
    blocks.CancelSlidingBlockEffects();
    EXPECT_TRUE(blocks.Effects().empty());
    EXPECT_TRUE(suppressed.empty());
}

TEST_F(BlockEffectsTest, AMatchedMushroomPopsTogetherWithTheOneThatLandsOnIt) {
    DigTo(1);
    package.cellDepths[2 + 8] = 4;
    // Index 2 + 8 above is column (2, 1) in a farm 8 wide. This block slides in and the next one
    // already stands there; a lifetimeCount of 2 makes both wait 32 frames, so they pop together
    // in frame 33.
    blocks.AddSlidingBlockEffect(
        package,
        {.sourcePos = {1, 1}, .targetPos = {2, 1}, .targetDepth = 2, .lifetimeCount = 2, .popEffect = true});
    blocks.AddSlidingBlockEffect(
        package,
        {.sourcePos = {2, 1}, .targetPos = {2, 1}, .targetDepth = 3, .lifetimeCount = 2, .popEffect = true});
    Step(2 * FRAMES_PER_SLIDE);
    EXPECT_THAT(blocks.Effects(),
                testing::Each(testing::Field(&CrumbleEffect::kind, CrumbleEffectKind::SlideAndPop)));
    Step(1);
    for (const CrumbleEffect& piece : blocks.Effects()) {
        EXPECT_EQ(piece.kind, CrumbleEffectKind::SpecialCrumble);
        // The speed can be compared exactly because this is the frame of the change, before any
        // motion has altered it.
        EXPECT_EQ(piece.velocity.z, design.popEffectZVelocity);
    }
    EXPECT_TRUE(suppressed.empty());
}

TEST_F(BlockEffectsTest, APopWithoutDelayLeavesAtOnceWithItsOwnVelocity) {
    blocks.AddSlidingBlockEffect(package, {.popEffect = true,
                                           .startAtTarget = true,
                                           .overrideDuration = true,
                                           .overridePopVelocity = true,
                                           .popVelocity = {1, 2, 3}});
    // The duration is overridden but left unset, so there is nothing to wait for and the first
    // step already pops.
    Step(1);
    EXPECT_EQ(First().velocity, Vec3(1, 2, 3));
}

TEST_F(BlockEffectsTest, ADugBlockWigglesAndShrinksInsteadOfCrumbling) {
    DigTo(1);
    package.vfxCalls = {{.effect = VFXType::block_break, .localPos = {-2, 2, -0.5f}, .lifetime = 0.5f}};
    Crumble(1);
    // The package already holds a block_break at (-2, 2, -0.5), the centre of block (2, 2, 0), so
    // that block yields no loose piece.
    EXPECT_TRUE(blocks.Effects().empty());

    blocks.AddBlockBreakEffect(package, package.vfxCalls.front());
    // A lifetime of 0.5 is 32 frames: after 26 the block is smaller and turned, and 6 more end it.
    Step(26);
    EXPECT_LT(First().scale, 0.9f);
    EXPECT_GT(glm::degrees(glm::angle(First().rotation)), 5);
    Step(6);
    EXPECT_TRUE(blocks.Effects().empty());
}

TEST_F(BlockEffectsTest, PiecesBounceOnTheGroundAndExpire) {
    // The starting speed is pinned to 1, so an upward speed above 3 later on has to come from a
    // bounce.
    design.crumbleEffectStartSpeedMin = design.crumbleEffectStartSpeedMax = 1;
    DigTo(3);
    Crumble(80);
    EXPECT_THAT(avalanches, testing::ElementsAre(80));
    bool hasBounced = false;
    for (int frame = 0; frame < 64 && !blocks.Effects().empty(); ++frame) {
        collisionSounds = 0;
        Step(1);
        // However many of the 80 pieces land together, one frame may ask for at most four sounds.
        ASSERT_LE(collisionSounds, 4);
        for (const CrumbleEffect& piece : blocks.Effects()) {
            ASSERT_GT(piece.localPosition.z, -3);
            hasBounced |= piece.velocity.z > 3 && collisionSounds > 0;
        }
    }
    EXPECT_TRUE(hasBounced);
    EXPECT_TRUE(blocks.Effects().empty());
}

TEST_F(BlockEffectsTest, AnAvalancheSettlesNearTheLimitAndSkipsWhatIsAboveTheView) {
    DigTo(1);
    Crumble(400);
    EXPECT_NEAR(static_cast<double>(blocks.Effects().size()), 100, 25);
    // Forty seconds with 30 requests in each of 64 frames, or 1920 a second, must still hover
    // around 100 pieces.
    for (int frame = 0; frame < 40 * 64; ++frame) {
        Crumble(30);
        Step(1);
    }
    EXPECT_NEAR(static_cast<double>(blocks.Effects().size()), 100, 15);

    Step(4 * 64);
    // The package still lists the last 30 pieces at level 0; a limit of -1 lies below them, so
    // none is added.
    blocks.AddCrumbleEffects(package, -1, now);
    EXPECT_TRUE(blocks.Effects().empty());
}

TEST_F(BlockEffectsTest, AnExplosionThrowsEachPieceOnce) {
    DigTo(1);
    Crumble(1);
    const Vec3 before = First().velocity;
    const Vec3 blast = First().localPosition - Vec3(5, 0, 0);
    // The second round expects the same total change of 2.5 and not 5, because a piece that was
    // thrown ignores the repeated blast.
    for (int i = 0; i < 2; ++i) {
        blocks.PushCrumbleEffectsFromExplosion(blast, 90);
        EXPECT_THAT(First().velocity - before, IsNear(Vec3(0, 2.5f, 2.5f)));
    }
}

TEST_F(BlockEffectsTest, ACurveThatWouldKeepPiecesForEverIsRejected) {
    design.crumbleEffectMoveSpeedLifetimeSpeedMultiplier = {};
    EXPECT_THROW(PieceMotion{design}, std::invalid_argument);
}

TEST_F(BlockEffectsTest, DownhillIsNowhereOnLevelGroundAndOutwardAtARise) {
    EXPECT_EQ(CalculateDownhillDirection(package, {3, 3}), engine::Vec2(0));
    package.cellDepths[4 + 3 * 8] = -1;
    // Index 4 + 3 * 8 above is column (4, 3), raised by one level. The result points to smaller x,
    // away from it as columns are counted.
    EXPECT_NEAR(CalculateDownhillDirection(package, {3, 3}).x, -1, 1e-4);
}

TEST_F(BlockEffectsTest, ABallTouchesTheNearestFace) {
    // The ball's lowest point is 0.6 - 0.5 = 0.1 above the ground, so there is no contact; from
    // 0.4 it reaches 0.1 into the ground.
    EXPECT_FALSE(TryGetSphereVoxelCollision({-2, 2, 0.6f}, 0.5f, package.groundData));
    const VoxelContact resting =
        TryGetSphereVoxelCollision({-2.3f, 2, 0.4f}, 0.5f, package.groundData).value();
    EXPECT_THAT(resting.normal, IsNear(Vec3(0, 0, 1)));
    EXPECT_NEAR(resting.penetration, 0.1f, 1e-4);
    const VoxelContact buried =
        TryGetSphereVoxelCollision({0.25f, -0.25f, -0.25f}, 0.1f, package.groundData).value();
    // The centre is 0.25 below the top and equally far from the +x and -y sides; the tie goes to
    // x.
    EXPECT_EQ(buried.normal, Vec3(1, 0, 0));
}

TEST(DroneView, HurriesOnlyWhatIsBetweenCameraAndDrone) {
    const DroneView view{.cameraPosition = {0, 0, 10}};
    // On the line of sight the full 3 applies, half a unit beside it 2, and beyond the drone 1,
    // which changes nothing.
    EXPECT_FLOAT_EQ(view.GetCrumbleLifetimeSpeedMultiplierNearMainDrone({0, 0, 5}, 2, 3), 3);
    EXPECT_FLOAT_EQ(view.GetCrumbleLifetimeSpeedMultiplierNearMainDrone({0.5f, 0, 5}, 2, 3), 2);
    EXPECT_FLOAT_EQ(view.GetCrumbleLifetimeSpeedMultiplierNearMainDrone({0, 0, -1}, 2, 3), 1);
}

} // namespace
} // namespace qeld
