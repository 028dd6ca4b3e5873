#pragma once

#include "script/machine/step.h"

namespace qeld {

// Carries out any instruction in full, and leaves the one to go on with in the drone's stack.
void Perform(Step& step, Instruction& instruction);

} // namespace qeld
