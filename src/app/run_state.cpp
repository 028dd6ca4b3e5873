#include "app/run_state.h"

namespace qeld {

RunState::RunState() {
    TutorialProgress::Use(&tutorial);
    Achievements::Use(&achievements);
    ShaderGrading::Use(&grading);
}

RunState::~RunState() {
    ShaderGrading::Release(&grading);
    Achievements::Release(&achievements);
    TutorialProgress::Release(&tutorial);
}

} // namespace qeld
