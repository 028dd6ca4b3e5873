/*
 * Checks the small value types and helpers that other code builds on, mostly at their edges:
 * overflow, empty input, rounding and excluded upper bounds. Most tests are plain calculations on
 * values of their own. A few lean on shared state: item names need the resources loaded first,
 * timers are started through a static function once a manager exists, and the design constants
 * come from one shared instance.
 */
#include "content/catalogue/resource_manager.h"
#include "core/bit_set.h"
#include "core/bounding_box_int.h"
#include "core/design_constants.h"
#include "core/duration.h"
#include "core/helper.h"
#include "core/item_block.h"
#include "core/mesh_id.h"
#include "core/random_stream.h"
#include "core/range_set.h"
#include "core/scroll_zoom_util.h"
#include "core/timer_manager.h"
#include "core/undo_history.h"
#include "engine/base/text/unicode.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qeld {
namespace {

using testing::ElementsAre;

TEST(Duration, TruncatesAndSaturates) {
    // 1.001 has no exact double and lies just below, so cutting off the fraction leaves
    // 1'000'999'999. Cutting goes toward zero: -3 * 0.5 is -1.5 and becomes -1, not -2.
    EXPECT_EQ(Duration::FromSeconds(1.001).nanoseconds, 1'000'999'999);
    EXPECT_EQ((Duration{-3} * 0.5).nanoseconds, -1);
    EXPECT_EQ(Duration::FromSeconds(NAN), Duration{});

    const Duration forever = Duration::FromSeconds(INFINITY);
    // Infinity becomes a duration that further sums can't leave, where plain integers would
    // overflow.
    EXPECT_EQ(forever + forever + forever + forever + forever, forever);
    EXPECT_TRUE(std::isinf(Duration{1} / Duration{}));
}

TEST(ItemBlock, SavesKnownPositiveCountsByName) {
    ResourceManager::LoadAll();
    // Only hay survives: carrot has a negative count, moon_rock is no known item, and wood has
    // none.
    const std::vector<SerializableItem> saved{{"carrot", -1}, {"moon_rock", 3}, {"wood", 0}, {"hay", 5}};
    EXPECT_THAT(ItemBlock::Deserialize(saved).Serialize(), ElementsAre(SerializableItem{"hay", 5}));
}

TEST(ItemBlock, PaysACostWhollyOrNotAtAll) {
    ItemBlock stock = ItemBlock(0, 5) + ItemBlock(1, 1);
    const ItemBlock cost = ItemBlock(0, 2) + ItemBlock(1, 2);

    // Item 1 is one short, so nothing is taken, not even the two of item 0 that are there.
    EXPECT_FALSE(stock.Remove(cost));
    EXPECT_EQ(stock.GetNumber(0), 5);
    // Subtraction, unlike Remove, takes what it can: 5 - 2 leaves 3, and 1 - 2 stops at none.
    EXPECT_EQ(stock - cost, ItemBlock(0, 3));
    EXPECT_TRUE(stock.Remove(cost / 2));
    // Half the cost is one of each. Item 1 drops to zero and the block then equals one that never
    // held it.
    EXPECT_EQ(stock, ItemBlock(0, 4));
    EXPECT_THAT((cost * INFINITY).ItemIds(), ElementsAre(0, 1));
    EXPECT_THROW(stock.GetNumber(-1), std::out_of_range);
}

TEST(BitSet, IgnoresTheBitsPastItsLength) {
    // These lengths lie within, at and just past 32 bits. Spare bits behind the length must count
    // neither as unset after filling nor as set after clearing.
    for (int length : {1, 5, 32, 33}) {
        BitSet bits(length, true);
        EXPECT_FALSE(bits.HasAnyUnset()) << length;
        for (int index = 0; index < length; ++index)
            bits.Set(index, false);
        EXPECT_FALSE(bits.HasAnySet()) << length;
        EXPECT_THROW(bits.Set(length, true), std::out_of_range);
    }
    EXPECT_THROW(BitSet(10).Or(BitSet(11)), std::invalid_argument);
}

TEST(BoundingBoxInt, ExcludesItsUpperCorner) {
    // Starts inside out, so the first point encapsulated sets both corners: the box then runs from
    // (1, 2, 3) up to, but not including, (2, 3, 4).
    BoundingBoxInt box = BoundingBoxInt::ReverseMaxBounds();
    box.Encapsulate(engine::Vec3i(1, 2, 3));

    EXPECT_TRUE(box.Contains(engine::Vec3i(1, 2, 3)));
    EXPECT_FALSE(box.Contains(engine::Vec3i(2, 2, 3)));
    EXPECT_FALSE(box.Overlaps(BoundingBoxInt::FromPoint({2, 2, 3})));
    EXPECT_TRUE(box.Overlaps({{0, 0, 0}, {2, 3, 4}}));
}

TEST(RangeSet, JoinsTouchingRangesAndRefusesOverlaps) {
    RangeSet ranges;
    // The arguments are a start and a length, and the end is excluded: (0, 5) and (5, 5) touch at
    // 5 without overlapping and become 0 to 10.
    EXPECT_TRUE(ranges.AddRange(0, 5));
    EXPECT_TRUE(ranges.AddRange(5, 5));
    EXPECT_THAT(ranges.Boundaries(), ElementsAre(0, 10));
    EXPECT_FALSE(ranges.AddRange(3, 1));
    EXPECT_TRUE(ranges.AddRange(10, 2));
    // Covers -5 up to 1 and so overlaps at 0; the next one starts at 11, inside 0 to 12.
    EXPECT_FALSE(ranges.AddRange(-5, 6));
    EXPECT_FALSE(ranges.AddRange(11, 4));
    EXPECT_TRUE(ranges.AddRange(-3, 3));
    EXPECT_TRUE(ranges.AddRange(20, 2));
    EXPECT_TRUE(ranges.AddRange(14, 6));
    EXPECT_THAT(ranges.Boundaries(), ElementsAre(-3, 0, 0, 12, 14, 22));
    EXPECT_FALSE(ranges.AddRange(30, -1));
    // The end of this range would overflow an int. The check after it shows that refused calls
    // change nothing.
    EXPECT_FALSE(ranges.AddRange(std::numeric_limits<int>::max(), 1));
    EXPECT_THAT(ranges.Boundaries(), ElementsAre(-3, 0, 0, 12, 14, 22));
}

TEST(MeshId, IsEqualForEqualNames) {
    // The second name is put together at run time, so equality must come from the characters and
    // not from a shared literal.
    EXPECT_EQ(MeshId("Crops/carrot"), MeshId(std::string("Crops/") + "carrot"));
    EXPECT_NE(MeshId("Crops/carrot"), MeshId("Crops/bush"));
    EXPECT_EQ(MeshId("Crops/bush").Name(), "Crops/bush");
    EXPECT_FALSE(MeshId(""));
}

TEST(RandomStream, RepeatsOnlyWhenItIsNotSecure) {
    // The stream is taken by value, so each call draws from its own copy. Next excludes its upper
    // bound: (-2, 3) gives -2 to 2.
    const auto draw = [](RandomStream stream) {
        std::vector<int> numbers(3000); // more than one buffer of secure bytes
        for (int& number : numbers)
            number = stream.Next(-2, 3);
        return numbers;
    };
    EXPECT_EQ(draw(RandomStream(7)), draw(RandomStream(7)));

    const std::vector<int> secure = draw(RandomStream::Secure(7));
    EXPECT_NE(secure, draw(RandomStream::Secure(7)));
    EXPECT_EQ(std::ranges::min(secure), -2);
    EXPECT_EQ(std::ranges::max(secure), 2);
}

TEST(RandomStream, SkippingIsTakingTheDraws) {
    for (const std::uint64_t count : {0, 1, 1023, 1'000'000}) {
        RandomStream taken(7);
        RandomStream skipped(7);
        for (std::uint64_t draw = 0; draw < count; ++draw)
            taken.NextDouble();
        skipped.Skip(count);
        EXPECT_EQ(skipped.NextDouble(), taken.NextDouble()) << count;
        // Comparing a second, different draw shows that the streams stay in step beyond the first
        // number.
        EXPECT_EQ(skipped.Next(-2, 3), taken.Next(-2, 3)) << count;
    }
}

TEST(Helper, ShortensAmountsWithoutRoundingUp) {
    const std::pair<double, std::string_view> cases[] = {
        {0, "0"},     {5, "5"},         {100, "100"},           {12.345, "12.3"}, {0.29, "0.29"},
        {0.001, "0"}, {1234, "1.23k"},  {999999, "1000k"},      {1e6, "1M"},      {12345678, "12.3M"},
        {1e33, "1D"}, {-1500, "-1.5k"}, {INFINITY, "Infinity"}, {NAN, "NaN"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(engine::ToUtf8(Helper::NrToText(number)), text);
}

TEST(Helper, RoundsCostsToEvenAndKeepsZero) {
    // Halves go to the even neighbour: 123.5 tens become 124, and so do 124.5, hence 1240 both
    // times.
    EXPECT_EQ(Helper::RoundToNDecimalDigits(1235, 3), 1240);
    EXPECT_EQ(Helper::RoundToNDecimalDigits(1245, 3), 1240);
    EXPECT_EQ(Helper::RoundToNDecimalDigits(0, 3), 0);
}

TEST(Helper, HandlesTextsAndColours) {
    // Only complete color and font tags go; a lone "<", the b tag and an unclosed "<color" stay.
    EXPECT_EQ(Helper::StripRichText(u"<color=#fff>a</color> < <font=x><b>b</font><color"), u"a < <b>b<color");
    // The letters must appear in this order, with gaps allowed; after the x there is no p left for
    // "gxp".
    EXPECT_TRUE(Helper::ContainsAnywhere(u"get_pos_x", u"gpx"));
    EXPECT_FALSE(Helper::ContainsAnywhere(u"get_pos_x", u"gxp"));
    // Alpha is the top byte: 0xC8 is 200, half is 100 or 0x64, and the colour bytes stay.
    EXPECT_EQ(Helper::MultiplyAlpha(0xC8123456, 0.5f), 0x64123456);
    EXPECT_FLOAT_EQ(ScrollZoomUtil::StepFactor(-2, 1.2f), std::pow(1.2f, -5.0f));
}

TEST(TimerManager, CatchesUpOnMissedPeriodsAndKeepsThePhase) {
    TimerManager manager;
    std::vector<double> times;
    auto timer = TimerManager::StartTimer([&] { times.push_back(manager.CurrentTime()); }, 30, true);

    // One update runs all missed periods, and each run sees its own due time, 30, 60 and 90, as
    // the current time. The next update already runs the one due at 120, so the times stay
    // multiples of 30.
    manager.Update(95, 1);
    manager.Update(119.5, 1);
    timer.Stop();
    manager.Update(500, 1);
    EXPECT_THAT(times, ElementsAre(30, 60, 90, 120));
}

TEST(TimerManager, RunsTheLatestOfEqualTimersFirst) {
    TimerManager manager;
    std::string order;
    const auto first = TimerManager::StartTimer([&] { order += 'a'; }, 1);
    const auto second = TimerManager::StartTimer([&] { order += 'b'; }, 1);
    manager.Update(2, 0);
    EXPECT_EQ(order, "ba");
}

TEST(UndoHistory, ForgetsWhatWasUndoneAtTheNextChange) {
    int value = 2;
    // Puts the given state in and returns the one it replaced, which the history needs for the
    // opposite step.
    const auto restore = [&](int state) { return std::exchange(value, state); };
    UndoHistory<int> history;
    history.AddChange(restore, 1);

    history.Undo();
    // Nothing is left to undo, so this must leave the value at 1.
    history.Undo();
    EXPECT_EQ(value, 1);
    history.Redo();
    EXPECT_EQ(value, 2);
    history.Undo();
    history.AddChange(restore, 1);
    EXPECT_FALSE(history.CanRedo());
}

TEST(DesignConstants, LoadsTheTableAndDerivesTheVisibleDepth) {
    EXPECT_EQ(DesignConstants::Inst()->colors.mushroomColors.size(), 6);

    const DesignConstants::FarmRendererDesignConstants view;
    EXPECT_EQ(view.EffectiveFogHeight({10, 10}), -29);
    EXPECT_EQ(view.MaxVisibleDepth({10, 10}, 0, 0), 68);
    EXPECT_EQ(view.FarmDepthOffset({4, 4}, 0, 100), 3 - 23 + 100 - 16.5f);
    EXPECT_EQ(view.MaxVisibleDepth({1, 1}, -500, -500), 0);
}

} // namespace
} // namespace qeld
