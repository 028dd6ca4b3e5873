/*
 * Plays short farm programs in the running game and waits until the effects they cause turn up in
 * the farm's VFXManager. Run sets up the simulation and starts a program, and the two WaitFor
 * overloads then wait for an effect by its type or kind. Where the checks between two waits depend
 * on how far the program has come, the order of the waits matters. The piggy bank tests start no
 * program and watch only its position.
 */
#include "driver/game_test.h"
#include "engine/scene/time.h"
#include "render/effects/piggy/piggy_bank.h"
#include "render/effects/vfx_manager.h"
#include "render/farm/farm_renderer.h"
#include "sim/runners/main_sim.h"
#include "support/test_farm.h"

namespace qeld {
namespace {

class GameEffects : public DesktopGame {
protected:
    void Run(std::u16string code) {
        MainSim::Inst()->SetupSim(ResearchWith(), ItemsOf({{"dynamite", 100}, {"block", 100}}), false);
        Step(2);
        // A member, so that the file stays alive after Run returns, while the program is still
        // being executed.
        file = std::make_shared<CodeFile>("test", std::move(code));
        MainSim::Inst()->StartMainExecution(ParseOrFail(*file), false);
    }

    engine::Object& FarmRoot() { return *Scene().FindDescendant("Farm"); }
    const VFXManager& Manager() { return *FarmRoot().Get<VFXManager>(); }

    void WaitFor(VFXType type) {
        WaitUntil([&] { return Manager().Pool().CountPlaying(type, engine::Time::Now()) > 0; });
    }

    void WaitFor(CrumbleEffectKind kind) {
        WaitUntil(
            [&] { return std::ranges::count(Manager().Blocks().Effects(), kind, &CrumbleEffect::kind) > 0; });
    }

    std::shared_ptr<CodeFile> file;
};

TEST_F(GameEffects, AHarvestRaisesDustAndEndsInCoins) {
    Run(u"while not can_harvest():\n\tpass\nharvest()\nprint(1)\npet_the_piggy()");
    for (const VFXType type :
         {VFXType::dust, VFXType::hit, VFXType::coins, VFXType::print_sign, VFXType::hearts})
        WaitFor(type);
}

TEST_F(GameEffects, BlocksSlideBreakAndAreBlownUp) {
    Run(u"place(Grounds.Block_Red)\npush(East)\ndig()\nplant(Entities.Dynamite)\ndig()");
    const FarmRenderer& renderer = *FarmRoot().Get<FarmRenderer>();
    WaitFor(CrumbleEffectKind::SlidingBlock);
    // While the effect shows the block sliding, the renderer holds back the block of its goal, the
    // tile east of the start. Once it is broken and the dynamite has gone off, the tile must be
    // released again.
    EXPECT_TRUE(renderer.IsBlockSuppressed({1, 0}));
    WaitFor(CrumbleEffectKind::BlockBreak);
    WaitFor(VFXType::explosion);
    EXPECT_FALSE(renderer.IsBlockSuppressed({1, 0}));
    EXPECT_THAT(Manager().Blocks().Effects(),
                testing::Contains(testing::Field(&CrumbleEffect::wasPushedByExplosion, true)));
    Wait(0.2f);
    SaveScreenshot("explosion");
}

TEST_F(GameEffects, ThePiggyBankComesToTheMouse) {
    const PiggyBank& piggy = *FarmRoot().GetInChildren<PiggyBank>();
    const engine::Vec3 start = piggy.Position();
    // The position is relative to the parent, so the lure is turned into world space before the
    // camera projects it. From y = 5 the lure lies at 3, and the bank must sink below 4.5.
    const engine::Vec3 lure = piggy.GetTransform().Parent()->TransformPoint(start - engine::Vec3(0, 2, 0));
    Hover(Vec2(FarmRoot().GetInChildren<engine::Camera>()->CurrentView().WorldToScreen(lure)));
    Wait(2);
    EXPECT_LT(piggy.Position().y, start.y - 0.5f);
}

// The mouse still rests where Play was, which is over the middle of the farm.
TEST_F(TabletGame, ThePiggyBankKeepsOffASmallFarmUntilTheMouseMoves) {
    const PiggyBank& piggy = *Scene().FindDescendant("Farm")->GetInChildren<PiggyBank>();
    float nearest = std::numeric_limits<float>::max();
    // Sixty looks a quarter of a second apart watch the bank for 15 seconds, and the closest one
    // counts.
    for (int look = 0; look < 60; ++look) {
        Wait(0.25f);
        nearest = std::min(nearest, glm::length(engine::Vec2(piggy.Position())));
    }
    EXPECT_GT(nearest, 1);
}

} // namespace
} // namespace qeld
