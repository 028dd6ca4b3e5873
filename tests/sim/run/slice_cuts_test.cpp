// The cuts of a lone drone's slices, run as one turn, settle each slice at the nanosecond and give the next
// one the target that a turn of its own would have.
#include "script/runtime/program_state.h"
#include "script/values/heap.h"
#include "sim/run/slice_cuts.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

struct Cut {
    const char* what;
    std::int64_t opNanoseconds;
    double opCount; // where the slice began
    double target;
    std::int64_t freeUntil;
    double reached;
    std::int64_t time; // expected after the cut
    double nextTarget;
};

// Times and targets worked out by hand, where a slice's time rounds and where the next one only just fits.
TEST(SliceCuts, SettleEachSliceAtItsNanosecondAndCutTheNextWhereItsTurnWould) {
    constexpr std::int64_t TWO_TO_33 = std::int64_t{1} << 33;
    const Cut cuts[] = {
        {"a full slice fits to the nanosecond", 3, 0, 199, 1197, 200, 600, 399},
        {"a nanosecond less, the next slice is shorter", 3, 0, 199, 1196, 200, 600, 398},
        {"far from the end", 1'000'003, 10, 209, 1'000'000'000'000, 215, 205'000'615, 414},
        // After a change of speed the count has a fraction: each span is truncated on its own.
        {"a count with a fraction", 3, 0.5, 199, 1'000'000, 200, 598, 399},
        {"operations too long to count in whole nanoseconds", TWO_TO_33 + 1, 0, 199, std::int64_t{1} << 58,
         201, 201 * (TWO_TO_33 + 1), 400},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        Heap heap;
        ProgramState state(cut.opCount, 1, 0);
        SliceCuts slices(heap, {.time = Duration{0},
                                .freeUntil = Duration{cut.freeUntil},
                                .opDuration = Duration{cut.opNanoseconds},
                                .opCount = cut.opCount,
                                .target = cut.target,
                                .usedPower = 0,
                                .ticks = std::nullopt});
        state.OpCount = cut.reached;
        EXPECT_EQ(slices.PassCut(state), cut.nextTarget);
        EXPECT_EQ(slices.Time().nanoseconds, cut.time);
        EXPECT_EQ(slices.UsedPower(), PowerOfOps(cut.reached - cut.opCount));
    }
}

// Slices that consume the same operations use the same power each, summed in the same steps.
TEST(SliceCuts, SumThePowerOfEachSliceInTurn) {
    Heap heap;
    ProgramState state(0, 1, 0);
    SliceCuts slices(heap, {.time = Duration{0},
                            .freeUntil = Duration::FromSeconds(1000),
                            .opDuration = Duration{7},
                            .opCount = 0,
                            .target = 199,
                            .usedPower = 0.1,
                            .ticks = std::nullopt});
    double power = 0.1;
    double target = 199;
    for (const double over : {1, 1, 3, 1, 3, 3, 250, 1}) {
        const double consumed = target + over - state.OpCount;
        state.OpCount = target + over;
        power += PowerOfOps(consumed);
        target = *slices.PassCut(state);
        EXPECT_EQ(target, state.OpCount + MAX_SLICE_OPS);
    }
    EXPECT_EQ(slices.UsedPower(), power);
    EXPECT_EQ(slices.Time().nanoseconds, static_cast<std::int64_t>(state.OpCount) * 7);
    EXPECT_EQ(slices.Passed(), 8);
}

// A slice that ends past a power tick, or past several after a long charge, zeroes the power, and the next
// slice runs up to the tick after them.
TEST(SliceCuts, BeginTheSliceAfterATickWithTheTicksPassed) {
    Heap heap;
    ProgramState state(0, 1, 0);
    SliceCuts slices(heap, {.time = Duration{0},
                            .freeUntil = Duration{999},
                            .opDuration = Duration{3},
                            .opCount = 0,
                            .target = 199,
                            .usedPower = 0.5,
                            .ticks = TimerQueue::PassableTicks{.first = Duration{1000},
                                                               .interval = Duration{1000},
                                                               .until = Duration{1'000'000}}});
    state.OpCount = 400;
    EXPECT_EQ(slices.PassCut(state), 599);
    EXPECT_EQ(slices.Time().nanoseconds, 1200);
    EXPECT_EQ(slices.UsedPower(), 0);

    // Three ticks, up to 4,000 ns, leave 202 ns before the next.
    state.OpCount = 1599;
    EXPECT_EQ(slices.PassCut(state), 1666);
    EXPECT_EQ(slices.Time().nanoseconds, 4797);
    EXPECT_EQ(slices.UsedPower(), 0);
}

} // namespace
} // namespace qeld
