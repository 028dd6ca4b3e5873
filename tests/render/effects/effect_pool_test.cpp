/*
 * Plays effects through an EffectPool and checks how many run, which kind is chosen and how signs
 * and popups look. Time is passed in with each call, so tests jump to the moment they want without
 * stepping frames. Play answers whether the effect was taken, and letter sizes are read back from
 * the drawn meshes.
 */
#include "engine/base/files/json_view.h"
#include "render/effects/pooled/effect_pool.h"
#include "render/effects/pooled/text_effects.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

class EffectPoolTest : public testing::Test {
protected:
    // The sizes of the letters that show at that time, from left to right.
    std::vector<float> LetterHeights(double now) {
        engine::DrawList draws;
        pool.Draw({.draws = draws}, now);
        std::vector<float> heights;
        for (const engine::DrawCommand& command : draws.Commands()) {
            const auto vertices = command.mesh->Vertices();
            // A letter takes four vertices, and its size is read from normal.y of the first two,
            // so the normal carries layout here instead of a direction.
            for (size_t i = 0; i < vertices.size(); i += 4)
                heights.push_back(vertices[i + 1].normal.y - vertices[i].normal.y);
        }
        return heights;
    }

    const EffectTemplates& templates = EffectTemplates::Get();
    engine::Random random{1};
    EffectPool pool{templates, random};
};

TEST_F(EffectPoolTest, AFloodStaysNearTheLimitAndThePoolStopsGrowing) {
    for (int second = 0; second < 20; ++second) {
        int played = 0;
        for (int request = 0; request < 600; ++request)
            played += pool.Play({.effect = VFXType::dust}, second + request / 600.0, 50);
        // Play's answers add up as 0 or 1. To take 40 again in each second, effects that have
        // ended must free their places.
        EXPECT_GE(played, 40);
        EXPECT_LE(played, 50);
    }
    EXPECT_LE(pool.Size(), 50);
}

TEST_F(EffectPoolTest, ALimitOfZeroLeavesOnlyPrintedSigns) {
    EXPECT_FALSE(pool.Play({.effect = VFXType::hit}, 0, 0));
    EXPECT_TRUE(pool.Play({.effect = VFXType::print_sign, .text = u"hi"}, 0, 0));
}

TEST_F(EffectPoolTest, AnExplosionOnTheHeelsOfAnotherHasLittleSmoke) {
    for (const double time : {0.0, 0.3})
        pool.Play({.effect = VFXType::explosion}, time, 1000);
    EXPECT_EQ(pool.CountPlaying(VFXType::explosion_low_smoke, 0.3), 1);
    pool.Play({.effect = VFXType::explosion}, 0.9, 1000);
    // The gap to the last explosion is now 0.6, so the full kind is chosen again; the one from
    // time 0 still plays and makes two.
    EXPECT_EQ(pool.CountPlaying(VFXType::explosion, 0.9), 2);
}

TEST_F(EffectPoolTest, ASignIsWrittenLetterByLetterAndThenGoes) {
    pool.Play({.effect = VFXType::print_sign, .text = u"<b>HHHHHHH"}, 0, 50);
    EXPECT_EQ(LetterHeights(0.1).size(), 0);
    const std::vector<float> halfway = LetterHeights(0.5);
    EXPECT_NEAR(static_cast<double>(halfway.size()), 5, 1);
    // The tag is not interpreted: its three characters and seven H make ten letters.
    EXPECT_EQ(LetterHeights(1.5).size(), 10);
    EXPECT_LT(halfway.back(), LetterHeights(1.5).back());
    EXPECT_EQ(LetterHeights(4).size(), 0);
}

TEST_F(EffectPoolTest, APopupShrinksAway) {
    pool.Play({.effect = VFXType::text_popup, .text = u"7"}, 0, 50);
    EXPECT_LT(LetterHeights(0.3).at(0), LetterHeights(0).at(0) / 2);
    EXPECT_TRUE(LetterHeights(0.95).empty());
}

TEST(PrintSign, CutsLongTextsAtWholeCharacters) {
    const PrintSignTemplate look{.maxStringLength = 6};
    // Of seven units three are kept, and three dots fill the limit of 6. In the last case the
    // third unit is half of a surrogate pair, so the cut moves back to two.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""}, {u"ab def", u"ab\u00A0def"}, {u"abcdefg", u"abc..."}, {u"ab\U0001F955efg", u"ab..."}};
    PrintSign sign(look);
    for (const auto& [printed, shown] : cases) {
        sign.SetText(printed);
        EXPECT_EQ(sign.Text(), shown);
    }
}

TEST(EffectTemplates, AnEffectThatWouldNotShowIsAnError) {
    engine::Json table = engine::Json::LoadAsset("Effects.json");
    // The rest of the table is the real one, so the error is due to the empty list.
    table.Set("hearts", engine::Json::Array{});
    EXPECT_THROW(EffectTemplates::Read({table, "Effects.json"}), engine::JsonError);
}

} // namespace
} // namespace qeld
