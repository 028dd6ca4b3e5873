#include "sim/run/slice_cuts.h"

#include "script/runtime/program_state.h"
#include "script/values/heap.h"

#include <bit>
#include <cstdint>

namespace qeld {

namespace {

// Whether the count has no fraction, as `std::floor(count) == count` says, without the call to the maths
// library. Above 2^52 every count is whole.
bool IsWhole(double count) {
    constexpr double ALL_WHOLE = 0x1p52;
    if (std::abs(count) < ALL_WHOLE) [[likely]]
        return static_cast<double>(static_cast<std::int64_t>(count)) == count;
    return count == count;
}

// Below this many, whole operations of a duration of at most MAX_EXACT_OP nanoseconds last a product that
// a double holds exactly, so that the whole nanoseconds of two spans add up to what scaling gives for each.
constexpr double MAX_EXACT_OPS = 0x1p20;
constexpr std::int64_t MAX_EXACT_OP = std::int64_t{1} << 32;
// Counts below this are whole with the full slice after them.
constexpr double MAX_EXACT_COUNT = 0x1p51;
// Where whole operations are counted, no time of a turn is near the bounds of a Duration.
constexpr std::int64_t MAX_EXACT_TIME = std::int64_t{1} << 59;

} // namespace

SliceCuts::SliceCuts(Heap& heap, const Start& start) : heap(heap), start(start) {
    const std::int64_t op = start.opDuration.nanoseconds;
    hasExactTime = op > 0 && op <= MAX_EXACT_OP && start.time.nanoseconds >= 0 &&
                   start.time.nanoseconds < MAX_EXACT_TIME;
    hasWholeCounts = IsWhole(start.opCount) && IsWhole(start.target) && start.opCount <= start.target &&
                     start.target < MAX_EXACT_COUNT;
    TakeUpFreeTime();
}

// Each step mirrors one that a slice's end or the next slice's start takes on the farm's side.
std::optional<double> SliceCuts::PassCut(ProgramState& state) {
    const double reached = state.OpCount;
    if (!IsWhole(reached) || !state.currentDependencies.empty() || heap.IsCollectionDue()) [[unlikely]]
        return std::nullopt;
    const Duration next = TimeAt(reached);
    const bool passesTick = next > start.freeUntil;
    if (passesTick && !PassTicksBefore(next)) [[unlikely]]
        return std::nullopt;

    const double consumed = state.ConsumeOps();
    // A tick that the slice went past comes after the slice's own power.
    start.usedPower = passesTick ? 0 : start.usedPower + PowerOf(consumed);
    heap.NoteWork(consumed);
    start.time = next;
    start.opCount = reached;
    hasWholeCounts = reached < MAX_EXACT_COUNT;
    // A whole count with room for a full slice after it: what SliceTarget gives, without its rounding.
    start.target = next <= fullSlicesUntil ? reached + MAX_SLICE_OPS
                                           : SliceTarget(reached, start.freeUntil - next, start.opDuration);
    ++passed;
    return start.target;
}

// Where the slice under way is settled, and the next one begins, with its count at `reached`, which is whole.
// The slice's target lies between its counts, so both spans are exact where the whole is.
Duration SliceCuts::TimeAt(double reached) const {
    const double ops = reached - start.opCount;
    if (hasExactTime && hasWholeCounts && reached >= start.target && ops < MAX_EXACT_OPS) [[likely]]
        return {start.time.nanoseconds + static_cast<std::int64_t>(ops) * start.opDuration.nanoseconds};
    const Duration settled = start.time + start.opDuration * (start.target - start.opCount);
    return settled + start.opDuration * (reached - start.target);
}

// Slices of one length use the same power each, which then needs no division.
double SliceCuts::PowerOf(double ops) {
    if (std::bit_cast<std::uint64_t>(ops) != std::bit_cast<std::uint64_t>(lastOps)) {
        lastOps = ops;
        lastPower = PowerOfOps(ops);
    }
    return lastPower;
}

// The latest time at which a slice may begin that still has room for MAX_SLICE_OPS before `freeUntil`, as
// SliceTarget measures it: every earlier one has too, as the room only shrinks. Where whole operations are
// counted, a room of whole nanoseconds short of the full slice's is at least 1 / 2^32 of an operation short,
// which a quotient near MAX_SLICE_OPS rounds by far less, so the full slice's nanoseconds are the least room.
void SliceCuts::TakeUpFreeTime() {
    hasExactTime = hasExactTime && start.freeUntil.nanoseconds < MAX_EXACT_TIME;
    fullSlicesUntil = hasExactTime
                          ? Duration{start.freeUntil.nanoseconds -
                                     static_cast<std::int64_t>(MAX_SLICE_OPS) * start.opDuration.nanoseconds}
                          : Duration{-Duration::LIMIT};
}

// The ticks due by `next`, more than one after a long charge, run before the next slice begins, which
// then runs up to the tick after them, as a turn that began there would.
bool SliceCuts::PassTicksBefore(Duration next) {
    if (!start.ticks || next > start.ticks->until)
        return false;
    TimerQueue::PassableTicks& ticks = *start.ticks;
    // Mostly the slice went past one tick alone.
    const Duration late = next - ticks.first;
    const std::int64_t passed =
        late >= Duration{} && late < ticks.interval ? 1 : late.nanoseconds / ticks.interval.nanoseconds + 1;
    const Duration after{ticks.first.nanoseconds + passed * ticks.interval.nanoseconds};
    const Duration freeUntil = after - Duration{1};
    if (freeUntil > ticks.until)
        return false;
    ticks.first = after;
    start.freeUntil = freeUntil;
    TakeUpFreeTime();
    return true;
}

} // namespace qeld
