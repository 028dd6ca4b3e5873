/*
 * Runs effects in the whole farm view. Calls are put into the snapshot, frames are stepped, and
 * the result is read from the pool of the VFXManager, the scale of the piggy bank or the picture
 * itself.
 */
#include "driver/farm_view_driver.h"
#include "driver/screen_test.h"
#include "engine/scene/time.h"
#include "render/effects/vfx_manager.h"

namespace qeld {
namespace {

class Effects : public DrivenTest<FarmViewDriver> {
protected:
    Effects() { ShowFarm({4, 4}); }

    void Request(std::vector<VFXCall> calls) { farm->Snapshot().vfxCalls = std::move(calls); }
    int Playing(VFXType type) {
        return stage->main.root.Get<VFXManager>()->Pool().CountPlaying(type, engine::Time::Now());
    }
};

TEST_F(Effects, EachSnapshotPlaysOnceAlsoAfterHiddenFrames) {
    const VFXCall sign{.effect = VFXType::print_sign, .text = u"a"};
    Request({sign});
    Step(3);
    EXPECT_EQ(Playing(VFXType::print_sign), 1);

    // The old sign must not replay when the farm shows again, and the new request must count as
    // new: one still playing plus one more makes 2.
    visibility.worldHidden = true;
    Step(3);
    visibility.worldHidden = false;
    // The new snapshot has the old one's address.
    Request({sign});
    Step(3);
    EXPECT_EQ(Playing(VFXType::print_sign), 2);
}

TEST_F(Effects, AnItemThatArrivesSwellsThePiggyBankAndBurstsIntoCoins) {
    Request({{.effect = VFXType::moving_mesh_piggy, .localPos = {-3, 3, 0}, .mesh = MeshId("Items/carrot")}});
    // The coins start at the arrival, so their count marks the moment from which the swelling is
    // timed: about 1.2 after 0.12, back to 1 by 0.27.
    WaitUntil([&] { return Playing(VFXType::coins) == 1; }, 2);
    const engine::Transform& piggy = stage->main.piggyBank.GetTransform();
    Wait(0.12f);
    EXPECT_NEAR(piggy.LocalScale().x, 1.2f, 0.02f);
    Wait(0.15f);
    EXPECT_NEAR(piggy.LocalScale().x, 1, 1e-4);
}

TEST_F(Effects, EveryBurstShowsInThePicture) {
    const engine::Vec3 cell(2, 1, 0);
    const auto changedPixels = [&](const engine::Bitmap& a, const engine::Bitmap& b) {
        int count = 0;
        for (int y = -100; y < 200; ++y) {
            for (int x = -100; x < 100; ++x)
                count += a.At(PixelOf(cell).x + x, PixelOf(cell).y + y) !=
                         b.At(PixelOf(cell).x + x, PixelOf(cell).y + y);
        }
        return count;
    };
    // The bank and the drones could change the picture by themselves and spoil the comparison with
    // calm.
    stage->main.piggyBank.Owner().SetActive(false);
    farm->Snapshot().droneMeshes.clear();
    Wait(1);
    AwaitSunShadows();
    const engine::Bitmap calm = Screenshot();
    for (const auto& [type, emitters] : EffectTemplates::Get().bursts) {
        RenderPackage& package = farm->Snapshot();
        package.droneMeshes.clear();
        package.vfxCalls = {{.effect = type,
                             .localPos = GridManager::CellToLocal(cell),
                             .changeColor = true,
                             .color = {1, 0.5f, 0.1f}}};
        // Waits until the first emitter's delay is over, and 0.2 more so that there is something
        // to see.
        Wait(emitters.front().delay.y + 0.2f);
        EXPECT_GT(changedPixels(calm, SaveScreenshot("effect_" + std::to_string(static_cast<int>(type)))),
                  200);
        // Gives the burst time to end, so the next picture differs from calm by its own effect
        // alone; the final comparison confirms that nothing lingers.
        Wait(2);
    }
    EXPECT_EQ(changedPixels(calm, Screenshot()), 0);
}

} // namespace
} // namespace qeld
