// What both phases of a pass ask of a drone.
#pragma once

#include "script/runtime/program_state.h"

#include <memory>

namespace qeld {

// It runs and holds back the others: it has a program and waits for no other drone.
inline bool IsActive(const std::unique_ptr<ProgramState>& state) {
    return state && !state->IsWaiting();
}

// A breakpoint met with the last operation of a slice is only taken up in the next one.
inline bool WaitsForSecondPhase(const ProgramState& state) {
    return state.currentSideEffect != SideEffect::None || state.hitBreakpoint;
}

} // namespace qeld
