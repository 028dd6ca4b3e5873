/*
 * Joins the tables of the builtin families into one, indexed by the number of the request, and
 * carries out what programs have asked for. A pending request in the program's state leads to its
 * handler, whose result goes to ReturnValue and whose cost is charged to the drone. ApplyRequest
 * turns a script error from a handler into a failure of the drone, while ApplySideEffect lets it
 * through to the caller. The table is built on first use and does not change afterwards.
 */
#include "sim/builtins/farm_builtin.h"

#include <array>
#include <vector>

namespace qeld {
namespace {

// Holds only while GetHover is the last enumerator. An effect added behind it would index past the
// arrays.
constexpr std::size_t NUM_SIDE_EFFECTS = static_cast<std::size_t>(SideEffect::GetHover) + 1;

// Reads and answers are also kept in arrays of their own, so that a run can be given a plain
// pointer and index it by effect.
struct FarmBuiltinTable {
    FarmBuiltinTable() {
        for (auto family : {SensingBuiltins(), FarmingBuiltins(), ResearchBuiltins(), UndergroundBuiltins(),
                            DroneBuiltins(), OutputBuiltins(), SecondFarmBuiltins()}) {
            for (const FarmBuiltin& entry : family) {
                builtins.push_back(entry.builtin);
                // An effect has one slot: if two entries named the same one, the later would win.
                // Builtins without a second half share the slot of SideEffect::None.
                entries[static_cast<std::size_t>(entry.effect)] = {entry.apply, entry.read};
                reads[static_cast<std::size_t>(entry.effect)] = entry.read;
                answers[static_cast<std::size_t>(entry.effect)] = entry.answer;
            }
        }
    }

    // By request: how the farm carries it out, and how it reads where it only reads.
    struct Entry {
        FarmBuiltin::Handler apply = nullptr;
        FarmBuiltin::Read read = nullptr;
    };

    std::vector<Builtin> builtins;
    std::array<Entry, NUM_SIDE_EFFECTS> entries{};
    std::array<FarmBuiltin::Read, NUM_SIDE_EFFECTS> reads{};
    std::array<AnswerWithinTurn, NUM_SIDE_EFFECTS> answers{};
};

const FarmBuiltinTable& Table() {
    // A static local is initialised once even when threads race for it, and it stays put until
    // exit. The span and pointers handed out below rely on that.
    static const FarmBuiltinTable table;
    return table;
}

} // namespace

std::span<const Builtin> BuiltinFunctions::FarmBuiltins() {
    return Table().builtins;
}

bool Execution::OnlyReads(SideEffect effect) {
    return Table().entries[static_cast<std::size_t>(effect)].read != nullptr;
}

// Bit n stands for the effect with number n, so a read numbered 5 contributes 32.
std::uint64_t Execution::ReadingRequests() {
    // A shift by 64 or more would be undefined, so the mask has room for 64 effects.
    static_assert(NUM_SIDE_EFFECTS <= 64);
    std::uint64_t bits = 0;
    for (std::size_t effect = 0; effect < NUM_SIDE_EFFECTS; ++effect)
        bits |= std::uint64_t{OnlyReads(static_cast<SideEffect>(effect))} << effect;
    return bits;
}

// Indexed by effect number, with null for a request that does more than read.
const PassUnderWay::Read* Execution::Reads() {
    return Table().reads.data();
}

const AnswerWithinTurn* Execution::Answers() {
    return Table().answers.data();
}

// Laid out like ReadingRequests, and containing its bits, since StaysWithItsDrone falls back on
// OnlyReads.
std::uint64_t Execution::StayingRequests() {
    std::uint64_t bits = 0;
    for (std::size_t effect = 0; effect < NUM_SIDE_EFFECTS; ++effect)
        bits |= std::uint64_t{StaysWithItsDrone(static_cast<SideEffect>(effect))} << effect;
    return bits;
}

// Those that change nothing but the farm and their own drone.
bool Execution::StaysWithItsDrone(SideEffect effect) {
    switch (effect) {
    case SideEffect::None:
    case SideEffect::Harvest:
    case SideEffect::Plant:
    case SideEffect::Move:
    case SideEffect::Till:
    case SideEffect::Swap:
    case SideEffect::UseItem:
    // Listed by name because get_time is not declared with Reading, so OnlyReads would say no.
    case SideEffect::GetTime:
    case SideEffect::DoAFlip:
    case SideEffect::PetThePiggy:
    case SideEffect::Print: return true;
    default: return OnlyReads(effect);
    }
}

namespace {

// What ApplySideEffect does for a request other than Terminated, which ApplyRequest also does in place.
[[gnu::always_inline]] inline double CarryOut(Execution& exec, ProgramState& state,
                                              FarmBuiltin::Handler apply) {
    if (!apply)
        return 0;

    Simulation& sim = exec.sim;
    Farm& farm = *sim.farm;
    Outcome outcome =
        apply({exec, sim, farm, farm.DroneAt(state.DroneId), state, state.currentSideEffectArgument});
    // The outcome takes the old result with it, which frees what it may hold once.
    swap(state.ReturnValue, outcome.result);
    // Operations that use power are only added here and wait for ConsumeOps in ApplyRequest. The
    // others are consumed on the spot, which keeps them out of the sum that ApplyRequest returns.
    if (outcome.usesPower)
        state.OpCount += outcome.ops;
    else
        state.AddAndConsumeOps(outcome.ops);
    return outcome.ops;
}

} // namespace

void FailRead(ProgramState& state) {
    try {
        // Throws the exception in flight again to sort it by type. Without one, this would end the
        // process through std::terminate.
        throw;
    } catch (const ExecuteException& error) {
        state.Fail(error);
    } catch (const std::bad_alloc&) {
        state.Fail(ExecuteException("error_sequence_too_large"));
    }
}

double Execution::ApplySideEffect(ProgramState& state) {
    if (state.currentSideEffect == SideEffect::Terminated) {
        // This removes the program's state, so nothing may touch `state` afterwards.
        ApplyTerminated(*this, state.DroneId);
        return 0;
    }
    return CarryOut(*this, state, Table().entries[static_cast<std::size_t>(state.currentSideEffect)].apply);
}

// Returns the operations that it used power for. It lies beside the request's own half, which it takes in.
double Execution::ApplyRequest(ProgramState& state) {
    const auto [apply, read] = Table().entries[static_cast<std::size_t>(state.currentSideEffect)];
    // A read changes no entity, and cannot end the drone.
    if (read) {
        read(*this, state);
    } else {
        sim.MarkEntitiesChanged();
        if (state.currentSideEffect == SideEffect::Terminated) {
            ApplySideEffect(state);
            // Leaves before the request is cleared and operations are consumed, as the state has
            // been removed.
            return 0;
        }
        try {
            // A program that failed in its first half has nothing to carry out and only needs its
            // report.
            if (state.currentSideEffect != SideEffect::Error)
                CarryOut(*this, state, apply);
        } catch (const ExecuteException& error) {
            state.Fail(error);
        } catch (const std::bad_alloc&) {
            state.Fail(ExecuteException("error_sequence_too_large"));
        }
    }
    // Stands after both branches, so that it covers a request that arrived as an error and one
    // that became an error on the way.
    if (state.currentSideEffect == SideEffect::Error)
        ReportError(state);
    state.ClearRequest();
    return state.ConsumeOps();
}

} // namespace qeld
