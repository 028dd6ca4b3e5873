// The operation counts and simulated times of the programs of the tests and the benchmarks, as recorded
// in operation_counts.txt. A change to the machine may make programs faster, never costlier or cheaper
// in the game's own time: the farm's balance rests on those.
#pragma once

#include "core/duration.h"

#include <map>
#include <string>

namespace qeld {

struct OperationRecord {
    double operations = 0;
    Duration simulatedTime;

    bool operator==(const OperationRecord&) const = default;
};

// By the program's name, such as "bench/scripts/fib.py" or "cases/costs.py: operators".
std::map<std::string, OperationRecord> RecordedOperations();

// The line of the table that holds the record.
std::string OperationLine(const std::string& name, const OperationRecord& record);

} // namespace qeld
