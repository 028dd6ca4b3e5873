// A farm builtin has two halves. The first runs with the program, checks the arguments and records
// a request; the second carries the request out under the simulation's lock. Each family of builtins
// keeps both halves in one file and lists them in a table.
#pragma once

#include "script/runtime/program_state.h"
#include "sim/builtins/farm_language.h"
#include "sim/farm.h"
#include "sim/run/answer_at_once.h"
#include "sim/run/execution.h"
#include "sim/simulation.h"

#include <any>
#include <optional>
#include <span>

namespace qeld {

// What a request answers and what it costs.
struct Outcome {
    Value result;
    double ops = 0;
    bool usesPower = true; // time spent on gestures and digging does not
};

// A pending request, with everything that it may touch.
struct Request {
    Execution& exec;
    Simulation& sim;
    Farm& farm;
    Drone& drone;
    ProgramState& state;
    const Value& argument;

    template <class T>
    const T& Argument2() const {
        return std::any_cast<const T&>(state.currentSideEffectArgument2);
    }

    // The drone's cell or, when the argument is a direction, the one beside it. It is not wrapped.
    engine::Vec2i AimedCell() const {
        return argument.IsNone()
                   ? drone.pos
                   : drone.pos + GridDirectionMethods::GetDirectionVector(argument.AsDirection());
    }

    // The ways to be charged.
    Outcome Query(Value result) const { return {std::move(result), sim.operationOps}; }
    Outcome QueryNumber(double number) const { return Query(Value::Number(number)); }
    Outcome Action(Value result = {}) const { return {std::move(result), sim.actionOps}; }
    Outcome Success(bool succeeded) const {
        return succeeded ? Action(Value::Bool(true)) : Query(Value::Bool(false));
    }
    static Outcome Reported(Drone::Attempt attempt) { return {Value::Bool(attempt.succeeded), attempt.ops}; }
};

// The run that called a builtin of the farm: they are only met in one.
inline Execution& RunOf(const BuiltinCall& call) {
    return static_cast<Execution&>(call.host);
}

struct FarmBuiltin {
    using Handler = Outcome (*)(const Request& request);
    // The whole of a read (ReadWith).
    using Read = void (*)(Execution& exec, ProgramState& state);

    Builtin builtin;
    SideEffect effect = SideEffect::None; // for a builtin that needs no second half
    Handler apply = nullptr;
    // For a request that only looks at the farm and costs one operation, which a run may answer within the
    // drone's turn; null for any other.
    Read read = nullptr;
    // How the run answers that read within the drone's turn (Execution::AnswerAtOnce), with `read` taken in.
    AnswerWithinTurn answer = nullptr;
};

// Within the handler of what a read threw: fails the drone with the script's error, or with running out of
// memory, and lets anything else go on. Out of line, so that the reads keep small frames.
[[gnu::cold]] void FailRead(ProgramState& state);

// The whole of a read, with Apply compiled in: the result goes to ReturnValue and the drone is charged, which
// leaves the operations to consume where they use power. A read that fails leaves the drone failed, with its
// request in place. Inline, so that the answer within the turn takes it in.
template <FarmBuiltin::Handler Apply>
[[gnu::always_inline]] inline void ReadWith(Execution& exec, ProgramState& state) {
    try {
        Simulation& sim = exec.sim;
        Farm& farm = *sim.farm;
        Outcome outcome =
            Apply({exec, sim, farm, farm.DroneAt(state.DroneId), state, state.currentSideEffectArgument});
        swap(state.ReturnValue, outcome.result);
        if (outcome.usesPower) [[likely]]
            state.OpCount += outcome.ops;
        else
            state.AddAndConsumeOps(outcome.ops);
    } catch (...) {
        FailRead(state);
    }
}

// A builtin whose request only reads, which Apply carries out.
template <FarmBuiltin::Handler Apply>
constexpr FarmBuiltin Reading(FarmBuiltin builtin) {
    builtin.apply = Apply;
    builtin.read = ReadWith<Apply>;
    builtin.answer = Execution::AnswerAtOnce<ReadWith<Apply>>;
    return builtin;
}

// A builtin that takes no argument, or one of a fixed kind, and passes it on.
// The handler is left to Reading for a read.
template <SideEffect Effect, ArgumentKind... Kind>
constexpr FarmBuiltin Requesting(std::string_view name, FarmBuiltin::Handler apply = nullptr) {
    static_assert(sizeof...(Kind) <= 1);
    const auto record = [](const BuiltinCall& call) {
        if constexpr (sizeof...(Kind) == 0) {
            call.NoParams();
            return call.Request(Effect);
        } else {
            call.CorrectParams({Kind...});
            return call.Request(Effect, call.parameters[0]);
        }
    };
    constexpr RequestForm FORM{.effect = Effect, .takesArgument = sizeof...(Kind) == 1, .kind = {Kind...}};
    return {{name, record, FORM}, Effect, apply};
}

enum class NoneArgument { Refused, MeansOwnCell };

// A builtin that looks at the drone's own cell or, given a direction, at a neighbour. The handler is left to
// Reading for a read.
template <SideEffect Effect, NoneArgument None = NoneArgument::MeansOwnCell>
constexpr FarmBuiltin Looking(std::string_view name, FarmBuiltin::Handler apply = nullptr) {
    const auto record = [](const BuiltinCall& call) {
        const auto& given = call.parameters;
        if (given.empty() || (None == NoneArgument::MeansOwnCell && given.size() == 1 && given[0].IsNone()))
            return call.Request(Effect);
        call.CorrectParams({ArgumentKind::Direction});
        return call.Request(Effect, given[0]);
    };
    constexpr RequestForm FORM{
        .effect = Effect, .takesArgument = true, .kind = ArgumentKind::Direction, .mayOmitArgument = true};
    return {{name, record, FORM}, Effect, apply};
}

std::span<const FarmBuiltin> SensingBuiltins();
std::span<const FarmBuiltin> FarmingBuiltins();
std::span<const FarmBuiltin> ResearchBuiltins();
std::span<const FarmBuiltin> UndergroundBuiltins();
std::span<const FarmBuiltin> DroneBuiltins();
std::span<const FarmBuiltin> OutputBuiltins();
std::span<const FarmBuiltin> SecondFarmBuiltins();

// Ends a drone whose program is over, and the run with the last of them.
void ApplyTerminated(Execution& exec, int droneId);

} // namespace qeld
