// The handlers through which instructions run. Each ends in a tail call to the next one, so the
// position, the registers and the operation count stay in the processor's registers, and the chain
// returns only when the drone's turn is over.
#pragma once

#include "script/compiler/instruction.h"

#include <cstdint>

namespace qeld {

// The handler of an armed instruction.
QELD_HANDLER_CONVENTION void TraceAndRun(Step& step, Instruction* ip, Value* registers, Lane lane,
                                         double opCount);

// Right for every instruction and every case.
QELD_HANDLER_CONVENTION void RunPlainly(Step& step, Instruction* ip, Value* registers, Lane lane,
                                        double opCount);

// The best handler for a disarmed instruction. It may do the work of the following ones too, and
// leaves whatever is unusual to RunPlainly.
Handler QuickHandlerFor(const CodeBlock& code, const Instruction& instruction);

// For a Call instruction whose callee has turned out to be this builtin, in a machine whose host may answer
// the requests that `answerable` names within a turn (Machine::answerable).
Handler QuickHandlerFor(const Builtin& builtin, std::uint64_t answerable);

// Whether that handler, for a call without arguments, records the builtin's request and asks the host to
// answer it within the turn.
bool IsAnsweredWithoutArguments(const Builtin& builtin, std::uint64_t answerable);

} // namespace qeld
