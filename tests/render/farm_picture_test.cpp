/*
 * Shows small farms through a view driver, takes screenshots and compares mean colours at chosen
 * places, so the rendered picture itself is under test. A test builds its farm, lets the driver
 * draw with Refresh, Step or AwaitSunShadows, and then samples the Bitmap at pixels that PixelOf
 * finds for a grid point. Grid z grows downwards: a pit floor two deep is at z 2, the top of a
 * hedge at -0.4. Options are changed in mid-test, and a frame has to be drawn before the next
 * picture can show the change.
 */
#include "content/catalogue/hat_so.h"
#include "content/entities/maze/bush_plant.h"
#include "core/options/mobile_graphics.h"
#include "core/options/option_holder.h"
#include "driver/farm_view_driver.h"
#include "driver/screen_test.h"
#include "engine/scene/time.h"
#include "render/camera/shader_grading.h"
#include "render/farm/farm_painter.h"
#include "render/world_visibility.h"

namespace qeld {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::Vec2i;
using engine::Vec3;

// The square is 2 * reach + 1 pixels wide, so reach 4 averages 81 pixels. Nothing is clamped here:
// the middle has to lie at least reach pixels inside the picture.
Vec3 MeanAround(const Bitmap& picture, Vec2i middle, int reach) {
    Vec3 sum(0);
    for (int y = middle.y - reach; y <= middle.y + reach; ++y) {
        for (int x = middle.x - reach; x <= middle.x + reach; ++x)
            sum += Vec3(Color::From(picture.At(x, y)).ToVec4());
    }
    return sum / static_cast<float>((2 * reach + 1) * (2 * reach + 1));
}

// Per channel, from 0 to 1.
float MeanDifference(const Bitmap& a, const Bitmap& b) {
    // The loop runs by a's pixel count, so b needs at least as many pixels, and an empty a would
    // divide by zero. The sum is a double because millions of small terms are added.
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Vec3 difference =
            Vec3(Color::From(a.pixels[i]).ToVec4()) - Vec3(Color::From(b.pixels[i]).ToVec4());
        sum += std::abs(difference.r) + std::abs(difference.g) + std::abs(difference.b);
    }
    return static_cast<float>(sum / (3.0 * static_cast<double>(a.pixels.size())));
}

class FarmPicture : public DrivenTest<FarmViewDriver> {
protected:
    // The grid point is projected when this is called, not when the picture was taken, so the
    // camera must not move in between.
    Vec3 ColorAt(const Bitmap& picture, Vec3 gridPoint, int reach = 4) const {
        return MeanAround(picture, PixelOf(gridPoint), reach);
    }
    // This is the length of the colour vector, about 1.73 for white rather than 1. It serves to
    // compare two places, not as a share of full brightness.
    float BrightnessAt(const Bitmap& picture, Vec3 gridPoint) const {
        return glm::length(ColorAt(picture, gridPoint));
    }

    // Removing the entities along with the old ground leaves one plain colour, so a sample differs
    // only through what the test adds afterwards.
    void Pave(std::string_view ground) {
        for (const GridManager::Cell& cell : farm->Grid().Cells()) {
            farm->Grid().SetGround(cell.pos, ground);
            farm->Grid().RemoveEntity(cell.pos, false);
        }
    }
    void SetResolution(const char* level) {
        OptionHolder::SetOptionForTheRun(MobileGraphics::RESOLUTION_OPTION, level);
    }
};

TEST_F(FarmPicture, TheFirstCellIsAtTheBottomLeftInBothOrientations) {
    ShowFarm({4, 4});
    Pave("block_blue");
    farm->Grid().SetGround(Vec2i(3, 0), "block_red");
    farm->Grid().SetGround(Vec2i(0, 3), "block_green");
    // The second pass repeats the checks after Rotate(). The distances are measured anew in each
    // pass, since the scale on screen may change with the orientation.
    for (int turn = 0; turn < 2; ++turn) {
        Refresh();
        const Bitmap picture = Screenshot();
        const Vec2i middle = picture.size / 2;
        // The farm's middle is at 1.5, so this is the width of one and a half cells in pixels.
        // With a step of 40 the red cell is sampled at (+40, -30) from the middle: rows count
        // upwards from the bottom of the picture.
        const int step = PixelOf({3, 1.5f, 0}).x - middle.x;
        const Vec3 southEast = MeanAround(picture, middle + Vec2i(step, -step * 3 / 4), 4);
        const Vec3 northWest = MeanAround(picture, middle + Vec2i(-step, step * 3 / 4), 4);
        EXPECT_GT(southEast.r, southEast.b + 0.2f);
        EXPECT_GT(northWest.g, northWest.b + 0.1f);
        Rotate();
    }
}

TEST_F(FarmPicture, ADronesShadowFollowsItUnlessShadowsAreOff) {
    ShowFarm({5, 5});
    Pave("sand");
    // The mesh takes x negated, while the sample point is in grid coordinates: flyOver(1) puts -1
    // into the transform.
    const auto flyOver = [&](float x) {
        farm->Snapshot().droneMeshes.front().transform = engine::Trs({-x, 1, 1.25f});
        Step();
        return Screenshot();
    };
    // For the drone at (1, 1) the shadow falls 0.8 further in x and 0.3 in y. At x 3.5 it would
    // fall near 4.3, well clear of this point.
    const Vec3 shadowOfFirst(1.8f, 1.3f, 0);
    const float shaded = BrightnessAt(flyOver(1), shadowOfFirst);
    const float lit = BrightnessAt(flyOver(3.5f), shadowOfFirst);
    EXPECT_LT(shaded, lit * 0.9f);
    OptionHolder::SetOptionForTheRun(MobileGraphics::SHADOWS_OPTION, "off");
    // The drone is back at its first place, so an unchanged brightness shows that the shadow
    // darkened the point and not the drone's body covering it.
    EXPECT_NEAR(BrightnessAt(flyOver(1), shadowOfFirst), lit, 0.02);
}

TEST_F(FarmPicture, APitsFloorLiesInTheShadowOfItsSunnyWallAndTheShadowsFollowTheSetting) {
    ShowFarm({6, 6});
    Pave("sand");
    for (const Vec2i& cell : {Vec2i(2, 2), Vec2i(3, 2), Vec2i(2, 3), Vec2i(3, 3)})
        farm->Grid().ClearGround(cell, 2, false);
    Refresh();
    // Without the drones and the piggy bank, neither they nor their shadows can fall on the
    // sampled floor.
    farm->Snapshot().droneMeshes.clear();
    stage->main.piggyBank.Owner().SetActive(false);
    AwaitSunShadows();
    ASSERT_TRUE(stage->main.renderer.Painter().Shadows().Cache()->Ready());
    // The sun stands to the south-west: the western wall shades the floor beside it.
    const Vec3 southWest(1.7f, 3.3f, 2);
    // The pit spans 1.5 to 3.5. Both points share y and depth and differ only in x: 1.7 is 0.2
    // from the western wall, 3.3 is 1.8 from it.
    const Vec3 northEast(3.3f, 3.3f, 2);
    const Bitmap low = SaveScreenshot("farm_pit_shadows_low");
    EXPECT_LT(BrightnessAt(low, southWest), BrightnessAt(low, northEast) * 0.8f);

    OptionHolder::SetOptionForTheRun(MobileGraphics::SHADOWS_OPTION, "high");
    AwaitSunShadows();
    const Bitmap high = SaveScreenshot("farm_pit_shadows_high");
    EXPECT_LT(BrightnessAt(high, southWest), BrightnessAt(high, northEast) * 0.8f);
    OptionHolder::SetOptionForTheRun(MobileGraphics::SHADOWS_OPTION, "off");
    AwaitSunShadows();
    const Bitmap off = SaveScreenshot("farm_pit_shadows_off");
    // The same point is compared between two pictures here, which shows that the setting took
    // effect. The checks above compare two points within one picture.
    EXPECT_GT(BrightnessAt(off, southWest), BrightnessAt(low, southWest) * 1.1f);
}

// Trees, bushes, sunflowers, pumpkins, cacti and the rest shade the ground on the sun's far side.
class PlantedFarmPicture : public FarmPicture, public testing::WithParamInterface<const char*> {};

TEST_P(PlantedFarmPicture, PlantsCastSunShadowsOnEveryDevice) {
    // The fixture's own runtime is dropped before a second driver is built for the named device.
    // From here on the scene is reached only through phoneOrTablet.
    runtime.reset();
    FarmViewDriver phoneOrTablet(engine::DeviceProfile::Named(GetParam()).value());
    phoneOrTablet.ShowFarm({12, 12});
    phoneOrTablet.farm->PlantStripes();
    phoneOrTablet.farm->Wait(60);
    phoneOrTablet.Refresh();
    phoneOrTablet.AwaitSunShadows();
    const Bitmap shaded = phoneOrTablet.SaveScreenshot(fmt::format("farm_planted_shadows_{}", GetParam()));
    // If the first picture had already come from the CPU, the comparison below would set one
    // method against itself and prove nothing.
    ASSERT_EQ(phoneOrTablet.stage->main.renderer.Painter().Shadows().Cache()->DrawnOn(),
              GridShadowDrawOn::Gpu);
    // The CPU traces the plants' ellipsoids and fitted shapes where the GPU stamps their meshes: the shadows
    // fall in the same places.
    phoneOrTablet.stage->main.renderer.shadowCacheOn = GridShadowDrawOn::Cpu;
    phoneOrTablet.AwaitSunShadows();
    const Bitmap traced =
        phoneOrTablet.SaveScreenshot(fmt::format("farm_planted_shadows_cpu_{}", GetParam()));
    ASSERT_EQ(phoneOrTablet.stage->main.renderer.Painter().Shadows().Cache()->DrawnOn(),
              GridShadowDrawOn::Cpu);
    EXPECT_LT(MeanDifference(shaded, traced), 0.03f);
    OptionHolder::SetOptionForTheRun(MobileGraphics::SHADOWS_OPTION, "off");
    phoneOrTablet.Step();
    const Bitmap flat = phoneOrTablet.SaveScreenshot(fmt::format("farm_planted_no_shadows_{}", GetParam()));
    // The reach is a fifth of the width, so a picture 1000 wide is averaged over 401 by 401
    // pixels, many plants and the ground between them.
    const auto brightness = [&](const Bitmap& picture) {
        return glm::length(MeanAround(picture, picture.size / 2, picture.size.x / 5));
    };
    // Lit leaves and ground are part of the mean as well, so a drop of 3 percent is all that is
    // asked.
    EXPECT_LT(brightness(shaded), brightness(flat) * 0.97f);
}

// The names go to DeviceProfile::Named and into the names of the saved pictures, so an added one
// must be a profile known there.
INSTANTIATE_TEST_SUITE_P(On, PlantedFarmPicture, testing::Values("phone", "tablet", "desktop"));

TEST_F(FarmPicture, AHoleTiltsTheCameraAndTheWallsMeltIntoTheSky) {
    ShowFarm({8, 8});
    LookAt({3.5f, 3.5f, 6}, 22);
    Refresh();
    const Bitmap undug = Screenshot();
    // Row 6 with reach 4 covers rows 2 to 10, just inside the bottom edge. Grid x -5 is well to
    // the side of the farm, so only sky is there.
    const Vec3 sky = MeanAround(undug, {PixelOf({-5, -0.5f, 0}).x, 6}, 4);
    // The front wall must still stand out two units down, yet have faded to the sky's colour at
    // the bottom of the picture.
    EXPECT_GT(glm::distance(ColorAt(undug, {3.5f, -0.5f, 2}), sky), 0.3f);
    EXPECT_LT(glm::distance(MeanAround(undug, {undug.size.x / 2, 6}, 4), sky), 0.1f);

    const float restingSlope = stage->main.camera.CurrentView().Forward().y;
    for (int i = 0; i < 25; ++i) {
        const Vec2i offset(i % 5 - 2, i / 5 - 2);
        // The depth falls by 2 with each ring around cell (4, 4): 7 in the middle, 5 around it, 3
        // at the rim. For i = 0 the offset is (-2, -2), which digs cell (2, 2) to 3.
        farm->Grid().ClearGround(Vec2i(4) + offset, 7 - 2 * std::max(std::abs(offset.x), std::abs(offset.y)),
                                 false);
    }
    Refresh();
    Wait(2);
    EXPECT_LT(stage->main.camera.CurrentView().Forward().y, restingSlope - 0.05f);
    // Nothing is expected of this closer picture. It is only saved to be looked at.
    LookAt({3.5f, 3.5f, 2}, 11);
    Refresh();
    SaveScreenshot("farm_hole");
}

TEST_F(FarmPicture, TheTallestCactiLeaveTheSizesBehindThemInSight) {
    ShowFarm({3, 3});
    for (const GridManager::Cell& cell : farm->Grid().Cells()) {
        farm->Grid().SetGround(cell.pos, "soil");
        // The front row gets 9 throughout and the rows behind it 0, 1 and 2 by column, so the
        // largest cacti stand before the smallest.
        farm->Grid().CellAt(cell.pos).cactusNumber = cell.pos.y == 0 ? 9 : cell.pos.x;
        farm->Grid().SetEntity(cell.pos, "cactus");
    }
    farm->Wait(60);
    Refresh();
    farm->Snapshot().droneMeshes.clear();
    stage->main.piggyBank.Owner().SetActive(false);
    Step();

    // The tags are cream, which neither cactus, soil nor the digits are.
    const Bitmap picture = Screenshot();
    constexpr int REACH = 8;
    for (int x = 0; x < 3; ++x) {
        // y 0.7 belongs to row 1, which begins at 0.5, so the tag looked for is the one directly
        // behind the front row.
        const Vec2i tag = PixelOf({x + 0.33f, 0.7f, -0.36f});
        int cream = 0;
        for (int dy = -REACH; dy <= REACH; ++dy) {
            for (int dx = -REACH; dx <= REACH; ++dx) {
                const engine::Vec4 color = Color::From(picture.At(tag.x + dx, tag.y + dy)).ToVec4();
                cream += color.r > 0.75f && color.b > 0.55f;
            }
        }
        // The digits cover part of a tag, so a quarter is enough: of 17 * 17 = 289 pixels more
        // than 72 must be cream.
        EXPECT_GT(cream, (2 * REACH + 1) * (2 * REACH + 1) / 4) << "behind the cactus in column " << x;
    }
}

TEST_F(FarmPicture, HedgesStandExactlyWhereADroneCannotPass) {
    ShowFarm({5, 5});
    GridManager& grid = farm->Grid();
    grid.SetEntity(Vec2i(0, 0), "bush");
    grid.GetEntity<BushPlant>({0, 0})->GenerateHedgeMaze(5);
    farm->Wait(10);
    // The ground turns to sand only after the maze has grown, so that green at an edge can come
    // from a hedge alone.
    for (const GridManager::Cell& cell : grid.Cells())
        grid.SetGround(cell.pos, "sand");
    farm->Snapshot().droneMeshes.clear();
    Step();
    const Bitmap picture = SaveScreenshot("farm_maze");

    constexpr float HEDGE_HEIGHT = 0.4f;
    for (const GridManager::Cell& cell : grid.Cells()) {
        // North and east suffice for the inner edges, as a cell's west edge is its neighbour's
        // east edge. The farm's outer west and south edges are not sampled.
        for (const auto& [direction, toEdge] : {std::pair(GridDirection::North, Vec3(0, 0.5f, 0)),
                                                {GridDirection::East, Vec3(0.5f, -0.2f, 0)}}) {
            const Vec3 color = ColorAt(picture, Vec3(cell.pos, -HEDGE_HEIGHT) + toEdge, 1);
            // Two truths are compared, so both a hedge where the drone can pass and a gap where it
            // cannot will fail. The maze has to fill all 25 cells, since each cell's entity is
            // used.
            EXPECT_EQ(color.g > color.r + 0.1f, !cell.entity->CanDroneMoveAwayTo(direction))
                << cell.pos.x << ", " << cell.pos.y;
        }
    }
}

TEST_F(FarmPicture, AHiddenFarmRestsAndComesBackAtItsDepthWithoutEasing) {
    ShowFarm({2, 2});
    visibility.worldHidden = true;
    for (const GridManager::Cell& cell : farm->Grid().Cells())
        farm->Grid().ClearGround(cell.pos, 6, false);
    Refresh();
    EXPECT_TRUE(runtime->graphics.world.Commands().empty());

    visibility.worldHidden = false;
    // One step has to be enough. If the farm eased to its new depth, it would still be on its way
    // when the offset is read below.
    Step();
    const float target = DesignConstants::Inst()->farmRenderer.FarmDepthOffset({2, 2}, 6, 6);
    EXPECT_NEAR(stage->main.sceneScaler.GetTransform().TransformPoint({0, 0, -target}).z, 0, 1e-4);
}

TEST_F(FarmPicture, TracedGrassLooksLikeExactGrass) {
    ShowFarm({9, 9});
    farm->Wait(60);
    LookAt({4, 4, 0}, 13);
    SetResolution("low");
    // Looks for the shader among the drawn commands. The two asserts on it make sure that the
    // pictures really came from different ways of drawing.
    const auto isTraced = [&] {
        return std::ranges::any_of(runtime->graphics.world.Commands(),
                                   [](auto& draw) { return draw.params.material->shader == "farm_traced"; });
    };
    Refresh();
    ASSERT_TRUE(isTraced());
    const Bitmap traced = SaveScreenshot("farm_grass_traced");

    SetResolution("high");
    Refresh();
    ASSERT_FALSE(isTraced());
    const Bitmap exact = SaveScreenshot("farm_grass_exact");
    // Reach 100 averages 201 by 201 pixels, so the overall tone has to match, not the single
    // blades.
    EXPECT_LT(glm::distance(ColorAt(traced, {5, 5, 0}, 100), ColorAt(exact, {5, 5, 0}, 100)), 0.02f);
}

TEST_F(FarmPicture, ResolutionAndGradingChangeThePicture) {
    ShowFarm({8, 8});
    farm->PlantStripes();
    SetResolution("low");
    Refresh();
    const Bitmap low = SaveScreenshot("farm_low");
    SetResolution("high");
    Refresh();
    const Bitmap high = SaveScreenshot("farm_high");
    EXPECT_EQ(runtime->graphics.shading.settings.renderScale, 1);
    EXPECT_NE(low.pixels, high.pixels);

    ShaderGrading::Apply(false, std::nullopt);
    // Low and high need to differ in just one pixel, but the grading has to move the mean of 61 by
    // 61 pixels.
    EXPECT_GT(glm::distance(ColorAt(Screenshot(), {4, 6, 0}, 30), ColorAt(high, {4, 6, 0}, 30)), 0.01f);
}

TEST_F(FarmPicture, EveryHatLooksDifferentOnAFlyingDrone) {
    runtime->device.SetScreenSize({96, 96});
    Step();
    ShowFarm({1, 1});
    // With time standing still the propellers do not turn. Otherwise two equal hats could pass as
    // different because of the blades.
    engine::Time::SetScale(0);
    stage->main.piggyBank.Owner().SetActive(false);
    LookAt({0, 0, -1.5f}, 2);
    std::set<std::string> pictures;
    for (const HatSO* hat : ResourceManager::GetAllHats()) {
        farm->Snapshot().droneMeshes.front().hat = hat;
        Step();
        // The encoded picture is the key of the set, so insert reports false when an earlier hat
        // gave exactly the same pixels.
        EXPECT_TRUE(pictures.insert(engine::EncodePng(Screenshot())).second) << hat->hatName;
    }

    // The counter-check to the loop: with the same hat and time at rest a further step changes no
    // pixel, so the differences above came from the hats.
    const Bitmap still = Screenshot();
    Step();
    EXPECT_EQ(Screenshot().pixels, still.pixels);
    engine::Time::SetScale(1);
    Step();
    EXPECT_NE(Screenshot().pixels, still.pixels) << "the propellers turn";
}

TEST_F(FarmPicture, TheDocumentationFarmDrawsIntoItsPictureAlone) {
    ShowFarm({1, 1});
    const Bitmap before = Screenshot();
    documentationFarm->PlantStripes();
    documentationFarm->Snapshot();
    const engine::TexturePtr picture = engine::Texture::CreateRenderTarget({480, 360});
    ShowExample(stage->documentation.camera, picture, {3, 3}, Vec3(0));
    Step();
    // The only cell ends at 0.5, so x 1.5 is beside the farm. The drone may look different in the
    // second picture, which is why the exact comparison is made away from it.
    const Vec2i clearOfTheDrone = PixelOf({1.5f, 0.5f, 0});
    EXPECT_EQ(Screenshot().At(clearOfTheDrone.x, clearOfTheDrone.y),
              before.At(clearOfTheDrone.x, clearOfTheDrone.y));

    const Bitmap example = runtime->graphics.ReadTarget(picture);
    const Vec3 middle = MeanAround(example, example.size / 2, 40);
    // This is pixel (470, 350) of the 480 by 360 target. With reach 4 the sample stays inside the
    // edge.
    const Vec3 corner = MeanAround(example, example.size - 10, 4);
    EXPECT_GT(middle.g, middle.b + 0.1f);
    EXPECT_GT(corner.b, corner.r + 0.1f);
}

} // namespace
} // namespace qeld
