// Starting and awaiting drones, and what concerns the whole run: its clocks, speed and farm.
#include "content/feedback.h"
#include "script/runtime/deep_copy.h"
#include "script/values/py_drone_handle.h"
#include "script/values/py_number.h"
#include "script/values/sequences.h"
#include "sim/builtins/farm_builtin.h"

namespace qeld {
namespace {

constexpr int SWARM_SIZE = 32;
constexpr double MIN_EXECUTION_SPEED = 0.1;

// Only the first parameter is checked as a function, since those after it are the arguments for
// that function. The cut to at most one keeps `first` within range for an empty call, and the
// check has to come before parameters[0] is read.
double RequestSpawnDrone(const BuiltinCall& call) {
    BuiltinCall firstOnly = call;
    firstOnly.parameters = call.parameters.first(std::min<std::size_t>(call.parameters.size(), 1));
    firstOnly.CorrectParams({ArgumentKind::Function});
    if (call.parameters[0].AsBuiltin())
        throw ExecuteException("error_spawn_drone_builtin");
    // Function and arguments travel together as one list, because a request has a single main
    // argument.
    return call.Request(SideEffect::SpawnDrone, PyList::From(call.parameters));
}

Outcome SpawnDrone(const Request& request) {
    Execution& exec = request.exec;
    // At the limit the caller gets None for the price of a query, and no drone is added. The count
    // is taken before the new program joins, so with a limit of 4 and 3 running, the spawn goes
    // ahead.
    if (exec.NumProgramStates() >= request.farm.MaxDrones())
        return request.Query(Value::None());

    const int droneId = request.farm.AddDrone(request.drone.droneId);
    // The drone comes first, as its id ties the program to it. The count handed to the program is
    // the run's present one plus the price of this action.
    Value handle =
        exec.AddProgramState(droneId, request.farm.droneGeneration, request.argument.Get<PyList>().list,
                             exec.GlobalOpCount + request.sim.actionOps, request.state);
    request.sim.UnlockAchievement("USE_MULTIPLE_DRONES");
    // The count now includes the new program and grows by one with each spawn, so equality is
    // enough: it holds as the 32nd program joins.
    if (exec.NumProgramStates() == SWARM_SIZE)
        request.sim.UnlockAchievement("SWARM");
    return request.Action(std::move(handle));
}

Outcome NumDrones(const Request& request) {
    return request.QueryNumber(request.exec.NumProgramStates());
}

Outcome MaxDrones(const Request& request) {
    return request.QueryNumber(request.farm.MaxDrones());
}

// The program that a handle stands for; null once it is gone, and for a handle from another run.
// The id alone would not do: slots are reused, and `clear()` makes its caller drone 0.
const ProgramState* RunningProgramOf(const Execution& exec, const Value& handle) {
    // The handle's own slot is tried first and then slot 0, and a match needs the very same
    // handle, not just a program in that slot.
    for (int droneId : {handle.Get<PyDroneHandle>().id, 0}) {
        if (const ProgramState* state = exec.StateOf(droneId); state && state->DroneHandle.IsSame(handle))
            return state;
    }
    return nullptr;
}

// A finished drone gives its result. For one still running, this only notes whom to wait for and
// answers None. The price is one query in both cases.
Outcome Await(const Request& request) {
    const PyDroneHandle& handle = request.argument.Get<PyDroneHandle>();
    // Copied into the caller's heap, so that changing the result does not change the one kept in
    // the handle.
    if (handle.HasFinished())
        return request.Query(DeepCopy(handle.returnValue, request.exec.heap));
    // The caller's own handle is passed over, since a program that waited for itself could never
    // finish.
    if (const ProgramState* awaited = RunningProgramOf(request.exec, request.argument);
        awaited && awaited != &request.state)
        request.state.awaitedDroneId = awaited->DroneId;
    return request.Query(Value::None());
}

// Finished means that no program of this run goes with the handle, so a handle from another run
// answers True as well.
Outcome HasFinished(const Request& request) {
    return request.Query(Value::Bool(!RunningProgramOf(request.exec, request.argument)));
}

Outcome Clear(const Request& request) {
    // The position is read before the spawned drones go, because the caller may be one of them.
    // From there on the drone in use is the main one.
    PlaySound(request.sim, SoundEffectType::ClearCalled, request.drone.pos);
    request.farm.RemoveSpawnedDrones();
    request.farm.grid.ClearGrid(true);
    request.farm.MainDrone().ResetPos();
    request.exec.KeepOnlyProgramState(request.state);
    return request.Action();
}

Outcome GetTime(const Request& request) {
    // Costs no operations, so asking for the time does not use any up.
    return {Value::Number(request.sim.CurrentTime().Seconds()), 0};
}

// Answered at once in the first half, without a request and free of charge, from the program's own
// count since its start.
double GetTickCount(const BuiltinCall& call) {
    call.NoParams();
    call.Return(Value::Number(call.state.OpCount - call.state.StartOpCount));
    return 0;
}

Outcome SetExecutionSpeed(const Request& request) {
    const double wanted = request.argument.AsNumber();
    const double fastest = request.farm.MaxSpeedFactor();
    // Whatever lies outside the range means full speed. With a fastest factor of 8, 2 stays 2,
    // while 0.05, 0 and 20 become 8; NaN does too, as it fails both comparisons.
    request.sim.ChangeExecutionSpeed(wanted >= MIN_EXECUTION_SPEED && wanted <= fastest ? wanted : fastest);
    request.exec.RescheduleOngoingDigs(request.drone.droneId);
    return request.Action();
}

Outcome SetWorldSize(const Request& request) {
    const int size = PyNumber::ToInt32(request.argument.AsNumber());
    // An unchanged size leaves drones and grid alone, though the action is still charged.
    if (size != request.farm.grid.WorldSize().y) {
        // Drones go back before the grid changes, as a position such as (7, 7) would lie outside a
        // farm shrunk to 4. Slots without a drone are null.
        for (const auto& drone : request.farm.drones) {
            if (drone)
                drone->ResetPos();
        }
        request.farm.grid.SetSizeLimit(size);
    }
    return request.Action();
}

// None of these is wrapped in Reading, so even num_drones has no read and takes the longer branch
// of Execution::ApplyRequest.
constexpr FarmBuiltin BUILTINS[] = {
    {{"spawn_drone", RequestSpawnDrone}, SideEffect::SpawnDrone, SpawnDrone},
    Requesting<SideEffect::NumDrones>("num_drones", NumDrones),
    Requesting<SideEffect::MaxDrones>("max_drones", MaxDrones),
    Requesting<SideEffect::Await, ArgumentKind::DroneHandle>("wait_for", Await),
    Requesting<SideEffect::HasFinished, ArgumentKind::DroneHandle>("has_finished", HasFinished),
    Requesting<SideEffect::Clear>("clear", Clear),
    Requesting<SideEffect::GetTime>("get_time", GetTime),
    {{"get_tick_count", GetTickCount}},
    Requesting<SideEffect::SetExecutionSpeed, ArgumentKind::Number>("set_execution_speed", SetExecutionSpeed),
    Requesting<SideEffect::SetWorldSize, ArgumentKind::Number>("set_world_size", SetWorldSize),
};

} // namespace

std::span<const FarmBuiltin> DroneBuiltins() {
    return BUILTINS;
}

void ApplyTerminated(Execution& exec, int droneId) {
    exec.RemoveProgramState(droneId);
    // With the last program gone the run stops, and the early return leaves that drone on the
    // farm.
    if (exec.NumProgramStates() == 0) {
        exec.IsPerformingAStep = false;
        exec.StopExecution();
        return;
    }
    Farm& farm = *exec.sim.farm;
    farm.RemoveDrone(droneId);
    // Looked up again after the removals, since the program that ended may have been the main one.
    exec.MainState = exec.StateOf(farm.mainDroneId);
}

} // namespace qeld
