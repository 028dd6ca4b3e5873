/*
 * Checks graphics data on the CPU side, with no window or frame: pictures and textures, models,
 * recorded draws and the geometry of a view. Most of the tests pair a correct case with a damaged
 * or out-of-range one and expect a clear refusal, either an empty result or an exception.
 */
#include "engine/base/files/assets.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/resources/bitmap.h"
#include "engine/gfx/resources/gltf.h"
#include "engine/gfx/resources/graphics_assets.h"
#include "engine/gfx/view.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <random>

namespace qeld::engine {
namespace {

TEST(Bitmap, SurvivesAPngRoundTripAndRefusesDamage) {
    // Unequal sides and four different channel values would reveal swapped axes or channels.
    Bitmap picture({3, 2});
    picture.At(2, 0) = {1, 2, 3, 4};
    const std::string file = EncodePng(picture);
    EXPECT_EQ(DecodeBitmap(file).value().pixels, picture.pixels);
    for (const size_t length : {size_t{0}, size_t{10}, file.size() / 2})
        EXPECT_FALSE(DecodeBitmap(file.substr(0, length)));
}

TEST(Texture, WritesOnlyInsideItselfAndReportsWhatChangedOnce) {
    Texture texture({.size = {4, 4}, .format = TextureFormat::R8});
    const std::array texels{std::byte{1}, std::byte{2}};
    // The area is given as x, y, width and height, so the two texels go to column 3 of rows 1 and
    // 2. The second has index 2 * 4 + 3 = 11.
    texture.Write({3, 1, 1, 2}, texels);
    texture.Write({1, 0, 1, 1}, texels);
    EXPECT_EQ(texture.Texels()[11], std::byte{2});
    EXPECT_EQ(texture.TakeChangedAreas(), std::vector<PixelRect>({{3, 1, 1, 2}, {1, 0, 1, 1}}));
    // Taking the areas empties the list, so each change is handed over once.
    EXPECT_TRUE(texture.TakeChangedAreas().empty());
    // One mark more than the limit makes the texture merge its areas into the rectangle around
    // them, here the whole first row.
    for (int i = 0; i <= static_cast<int>(Texture::MAX_CHANGED_AREAS); ++i)
        texture.MarkChanged({i % 4, 0, 1, 1});
    EXPECT_EQ(texture.TakeChangedAreas(), std::vector<PixelRect>({{0, 0, 4, 1}}));
    // Columns 3 and 4 are asked for and the last one is 3. The next call stays inside but needs
    // four texels, and two are given.
    EXPECT_THROW(texture.Write({3, 0, 2, 1}, texels), std::out_of_range);
    EXPECT_THROW(texture.Write({0, 0, 2, 2}, texels), std::out_of_range);
}

TEST(Gltf, AModelStandsUprightWithItsFacesOutward) {
    const MeshPtr tree = LoadMesh("Crops/tree");
    ASSERT_TRUE(tree);
    EXPECT_GT(tree->bounds.max.z, 1);
    for (size_t i = 0; i < tree->Indices().size(); i += 3) {
        const auto corner = [&](size_t k) { return tree->Vertices()[tree->Indices()[i + k]]; };
        // The cross product points to the side from which the corners run counter-clockwise, and
        // the stored normal must agree with it. Zero is allowed, since a triangle without area
        // gives no direction.
        const Vec3 facing =
            glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        ASSERT_GE(glm::dot(facing, corner(0).normal), 0);
    }
}

TEST(Gltf, DamageIsRefusedOrLeavesAUsableMesh) {
    const std::string file = Assets::ReadBytes("Models/Drone/propeller.glb");
    EXPECT_THROW(DecodeGltf(""), std::runtime_error);
    EXPECT_THROW(DecodeGltf(file.substr(0, file.size() / 2)), std::runtime_error);

    // The fixed seed repeats the same damage in every run.
    std::mt19937 random(1);
    int refused = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        // Swapping digits for digits mostly keeps the JSON readable but falsifies its counts,
        // offsets and indices, which gets past the parser to the checks behind it.
        if (file[i] < '0' || file[i] > '9')
            continue;
        std::string damaged = file;
        damaged[i] = static_cast<char>('0' + random() % 10);
        try {
            const Mesh mesh = DecodeGltf(damaged);
            // An index at or beyond the vertex count would make a draw read outside the vertices.
            EXPECT_LT(std::ranges::max(mesh.Indices()), mesh.Vertices().size());
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    // Without a single refusal the loop would have shown nothing about damage.
    EXPECT_GT(refused, 0);
}

TEST(GraphicsAssets, AMissingFileIsLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(LoadMesh("no/such_model"));
    EXPECT_FALSE(LoadMesh("no/such_model"));
    EXPECT_FALSE(LoadTexture("../outside"));
    // The repeated name adds no second entry, so three failed loads leave two errors.
    EXPECT_EQ(log.TakeErrors().size(), 2);
}

TEST(DrawList, CopiesValuesWhenADrawIsRecorded) {
    PropertyBlock block;
    DrawList list;
    for (const float value : {1.0f, 2.0f}) {
        // The same block is overwritten for the second draw; if the list kept a pointer to it,
        // both commands would read 2.
        block.Set("_Value", value);
        list.Draw(LoadMesh("Crops/tree"), {.material = std::make_shared<Material>(), .properties = &block});
    }
    // A draw without a mesh is dropped, so the count stays at 2.
    list.Draw(nullptr, {});
    ASSERT_EQ(list.Commands().size(), 2);
    EXPECT_EQ(list.PropertiesOf(list.Commands()[0])->FindNumbers("_Value")[0], 1);
    EXPECT_EQ(list.PropertiesOf(list.Commands()[1])->FindNumbers("_Value")[0], 2);
}

TEST(View, ARayThroughAPixelProjectsBackOntoIt) {
    // One perspective and one orthographic lens, since their rays are built differently.
    for (const Lens& lens : {Lens{.fieldOfView = 40}, Lens{.orthographicSize = 3}}) {
        const View view{{1, 2, 3}, FromEuler({-30, 180, 0}), lens, {800, 400}};
        const Vec3 inside = view.ScreenPointToRay({700, 100}).PointAt(9);
        EXPECT_LT(glm::distance(Vec2(view.WorldToScreen(inside)), Vec2(700, 100)), 0.01f);
        EXPECT_TRUE(Frustum(view).Touches(inside, 0));

        // The picture is 800 wide, so x = 850 lies 50 pixels outside. A small box there misses the
        // view, and a large one around the same point reaches into it.
        const Vec3 outside = view.ScreenPointToRay({850, 100}).PointAt(9);
        EXPECT_FALSE(Frustum(view).Touches(Bounds::FromCenter(outside, Vec3(0.1f))));
        EXPECT_TRUE(Frustum(view).Touches(Bounds::FromCenter(outside, Vec3(3))));
    }
}

} // namespace
} // namespace qeld::engine
