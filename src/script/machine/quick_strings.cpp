// Quick handlers for making strings.
#include "script/machine/calls.h"
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"

#include <fmt/format.h>

namespace qeld {

// `str(number)` of a whole number, the usual case, without the general printer. It costs what the
// builtin costs: one operation, and the characters as work for the collector.
QELD_HANDLER_CONVENTION void CallStr(QELD_HANDLER_PARAMETERS) {
    constexpr double EXACT_BELOW = 1e15; // where printing a number stops giving all of its digits
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const double number = arguments.size() == 1 && arguments[0].IsDouble() ? arguments[0].AsDouble() : 0.5;
    QELD_REQUIRE(std::abs(number) < EXACT_BELOW &&
                 number == static_cast<double>(static_cast<std::int64_t>(number)));
    PrepareSlowWork(step, ip, opCount);
    LeaveNodeAndMark(step, ip);
    const fmt::format_int digits(static_cast<std::int64_t>(number));
    step.machine.heap.NoteWork(static_cast<double>(digits.size()));
    registers[ip->a] = PyString::Make(std::u16string(digits.data(), digits.data() + digits.size()),
                                      step.machine.heap.SmallObjects());
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace qeld
