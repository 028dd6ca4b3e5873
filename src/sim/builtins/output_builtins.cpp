// Talking to the player: printing and gestures.
#include "script/runtime/logger.h"
#include "script/values/operations/code_utilities.h"
#include "script/values/sequences.h"
#include "sim/builtins/farm_builtin.h"
#include "sim/sim_runner.h"

#include <cmath>

namespace qeld {
namespace {

constexpr double GESTURE_SECONDS = 1;
constexpr double TAP_SECONDS = 0.1;

// Rounds down to whole ops: where an op lasts 0.4 s, one second gives floor(2.5) = 2 ops, and a
// span shorter than one op gives 0.
double OpsThatFill(const Simulation& sim, double seconds) {
    return std::floor(seconds / sim.OpDuration().Seconds());
}

// A gesture is for the player to watch, so it takes the same time at every speed.
Outcome Gesture(const Request& request) {
    return {.result = Value::None(), .ops = OpsThatFill(request.sim, GESTURE_SECONDS), .usesPower = false};
}

// Joins the values with single spaces, so no values give an empty text. The size is checked after
// each value, before the next one can make the text longer still.
std::u16string PrintedText(std::span<const Value> values) {
    std::u16string text;
    for (const Value& value : values) {
        // Compares addresses, not contents, to find the first element, so a later value equal to
        // the first still gets its space.
        if (&value != values.data())
            text += u' ';
        text += CodeUtilities::ToNiceString(value);
        CheckSizeLimit(text.size());
    }
    return text;
}

void WriteLine(const Simulation& sim, std::u16string_view text) {
    if (Logger* logger = sim.GetLogger())
        logger->Log(text);
}

// The text is built when the request is made, so a list that changes before Print runs is still
// printed as it was at the call.
double RequestPrint(const BuiltinCall& call) {
    return call.Request(SideEffect::Print, Value::String(PrintedText(call.parameters)));
}

Outcome Print(const Request& request) {
    const std::u16string& text = request.argument.Get<PyString>().str;
    request.drone.PrintToAir(text);
    WriteLine(request.sim, text);
    return Gesture(request);
}

// Writes to the log at once instead of making a request, so it involves no drone, plays no gesture
// and costs 0 ops.
double QuickPrint(const BuiltinCall& call) {
    WriteLine(RunOf(call).sim, PrintedText(call.parameters));
    return 0;
}

double Tap(const BuiltinCall& call) {
    call.NoParams();
    // The signal goes out only from a sim that has a runner and is not a leaderboard or simulate
    // run. The ops below are charged either way, so a script's timing does not depend on it.
    if (RunOf(call).sim.simRunner && RunOf(call).sim.leaderboardType == LeaderboardType::none)
        RunOf(call).sim.simRunner->SignalTap();
    return OpsThatFill(RunOf(call).sim, TAP_SECONDS);
}

Outcome DoAFlip(const Request& request) {
    request.drone.DoAFlip();
    return Gesture(request);
}

Outcome PetThePiggy(const Request& request) {
    request.drone.PetThePiggy();
    return Gesture(request);
}

constexpr FarmBuiltin BUILTINS[] = {
    {{"print", RequestPrint}, SideEffect::Print, Print},
    {{"quick_print", QuickPrint}},
    {{"tap", Tap}},
    Requesting<SideEffect::DoAFlip>("do_a_flip", DoAFlip),
    Requesting<SideEffect::PetThePiggy>("pet_the_piggy", PetThePiggy),
};

} // namespace

std::span<const FarmBuiltin> OutputBuiltins() {
    return BUILTINS;
}

} // namespace qeld
