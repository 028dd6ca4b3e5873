/*
 * Reads the recorded table into a map by program name and formats a record as a line of that same
 * table, so the two functions must agree on the layout.
 */
#include "sim/run/operation_table.h"

#include "engine/base/files/file_system.h"
#include "support/temp_folder.h"

#include <fmt/format.h>

#include <sstream>

namespace qeld {

std::map<std::string, OperationRecord> RecordedOperations() {
    std::map<std::string, OperationRecord> records;
    std::istringstream lines(engine::FileSystem::ReadText(TestSourcePath("sim/run/operation_counts.txt")));
    for (std::string line; std::getline(lines, line);) {
        // Searches from the end, so a name may itself contain the separator.
        const std::size_t end = line.rfind(" | ");
        if (line.empty() || line.starts_with('#') || end == std::string::npos)
            continue;
        std::istringstream figures(line.substr(end + 3));
        double operations = 0;
        std::int64_t nanoseconds = 0;
        figures >> operations >> nanoseconds;
        records[line.substr(0, end)] = {operations, Duration{nanoseconds}};
    }
    return records;
}

std::string OperationLine(const std::string& name, const OperationRecord& record) {
    // fmt writes a double in the shortest form that reads back as the same value, so records can
    // be compared exactly.
    return fmt::format("{} | {} {}", name, record.operations, record.simulatedTime.nanoseconds);
}

} // namespace qeld
