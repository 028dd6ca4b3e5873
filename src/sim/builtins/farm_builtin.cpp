#include "sim/builtins/farm_builtin.h"

#include <array>
#include <vector>

namespace qeld {
namespace {

constexpr std::size_t NUM_SIDE_EFFECTS = static_cast<std::size_t>(SideEffect::GetHover) + 1;

struct FarmBuiltinTable {
    FarmBuiltinTable() {
        for (auto family : {SensingBuiltins(), FarmingBuiltins(), ResearchBuiltins(), UndergroundBuiltins(),
                            DroneBuiltins(), OutputBuiltins(), SecondFarmBuiltins()}) {
            for (const FarmBuiltin& entry : family) {
                builtins.push_back(entry.builtin);
                handlers[static_cast<std::size_t>(entry.effect)] = entry.apply;
                onlyReads[static_cast<std::size_t>(entry.effect)] = entry.onlyReads;
            }
        }
    }

    std::vector<Builtin> builtins;
    std::array<FarmBuiltin::Handler, NUM_SIDE_EFFECTS> handlers{};
    std::array<bool, NUM_SIDE_EFFECTS> onlyReads{};
};

const FarmBuiltinTable& Table() {
    static const FarmBuiltinTable table;
    return table;
}

} // namespace

std::span<const Builtin> BuiltinFunctions::FarmBuiltins() {
    return Table().builtins;
}

bool Execution::OnlyReads(SideEffect effect) {
    return Table().onlyReads[static_cast<std::size_t>(effect)];
}

std::uint64_t Execution::ReadingRequests() {
    static_assert(NUM_SIDE_EFFECTS <= 64);
    std::uint64_t bits = 0;
    for (std::size_t effect = 0; effect < NUM_SIDE_EFFECTS; ++effect)
        bits |= std::uint64_t{Table().onlyReads[effect]} << effect;
    return bits;
}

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
    case SideEffect::GetTime:
    case SideEffect::DoAFlip:
    case SideEffect::PetThePiggy:
    case SideEffect::Print: return true;
    default: return OnlyReads(effect);
    }
}

double Execution::ApplySideEffect(ProgramState& state) {
    const int droneId = state.DroneId;
    if (state.currentSideEffect == SideEffect::Terminated) {
        ApplyTerminated(*this, droneId);
        return 0;
    }
    const FarmBuiltin::Handler apply = Table().handlers[static_cast<std::size_t>(state.currentSideEffect)];
    if (!apply)
        return 0;

    Farm& farm = *sim.farm;
    Outcome outcome =
        apply({*this, sim, farm, farm.DroneAt(droneId), state, state.currentSideEffectArgument});
    // The outcome takes the old result with it, which frees what it may hold once.
    swap(state.ReturnValue, outcome.result);
    if (outcome.usesPower)
        state.OpCount += outcome.ops;
    else
        state.AddAndConsumeOps(outcome.ops);
    return outcome.ops;
}

} // namespace qeld
