/*
 * Lends three of the run's records to static services, from construction to destruction.
 */
#include "app/run_state.h"

#include "ui/options/option_effects.h"

namespace qeld {

RunState::RunState() : options(std::make_unique<OptionEffects>()) {
    TutorialProgress::Use(&tutorial);
    Achievements::Use(&achievements);
    ShaderGrading::Use(&grading);
}

// The body runs before the members are destroyed, so the records are still alive here.
RunState::~RunState() {
    ShaderGrading::Release(&grading);
    Achievements::Release(&achievements);
    TutorialProgress::Release(&tutorial);
}

} // namespace qeld
