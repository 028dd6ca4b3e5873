// Every program of the tests and the benchmarks costs the operations and the simulated time that it
// cost when operation_counts.txt was written. A failure prints the lines of the whole table as they are
// now; replace the file with them only when the costs were meant to change.
#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/run/execution.h"
#include "sim/run/operation_table.h"
#include "sim/run/script_cases.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qeld {
namespace {

// The drones of bench/farm never end.
constexpr Duration LONGEST = Duration::FromSeconds(2000);

// The benchmarks' programs take seconds each, many times that under a sanitizer, which adds nothing to
// what the counts tell.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QELD_SANITIZED 1
#endif
#endif
#ifdef QELD_SANITIZED
constexpr bool RUNS_BENCHMARKS = false;
#else
constexpr bool RUNS_BENCHMARKS = true;
#endif

struct Program {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files; // The first is the one that runs.
    ScriptFarmOptions farm;
    Duration limit = ScriptFarm::FOREVER;
};

OperationRecord Measure(const Program& program) {
    ScriptFarm farm(program.farm);
    for (const auto& [name, text] : program.files)
        farm.AddFile(name, engine::ToUtf16(text));
    farm.Start(*farm.files->Find(program.files.front().first));
    const std::shared_ptr<Execution> run = farm.sim.execution;
    farm.Run(program.limit);
    return {run ? run->GlobalOpCount : 0, farm.sim.CurrentTime()};
}

std::vector<engine::Path> ProgramsIn(const engine::Path& folder) {
    std::vector<engine::Path> paths;
    for (const engine::Path& path : engine::FileSystem::ListFiles(folder)) {
        if (path.extension() == ".py")
            paths.push_back(path);
    }
    std::ranges::sort(paths);
    return paths;
}

std::vector<Program> BenchmarkPrograms() {
    std::vector<Program> programs;
    for (const char* folder : {"scripts", "farm"}) {
        for (const engine::Path& path : ProgramsIn(TestSourcePath("../bench") / folder)) {
            const std::string name = fmt::format("bench/{}/{}", folder, path.filename().string());
            Program program{name, {{"main", engine::FileSystem::ReadText(path)}}, {.side = 3}};
            if (folder == std::string_view("farm"))
                program.farm = {.seed = 1, .items = 1e9}, program.limit = LONGEST;
            programs.push_back(std::move(program));
        }
    }
    return programs;
}

std::vector<Program> CasePrograms() {
    std::vector<Program> programs;
    for (const engine::Path& path : ProgramsIn(TestSourcePath("sim/run/cases"))) {
        for (const Case& script : ReadCases(path)) {
            programs.push_back({fmt::format("cases/{}: {}", path.filename().string(), script.name),
                                script.files,
                                {.side = 3}});
        }
    }
    return programs;
}

void ExpectAsRecorded(const std::vector<Program>& programs) {
    const std::map<std::string, OperationRecord> recorded = RecordedOperations();
    std::string table;
    bool isSame = true;
    for (const Program& program : programs) {
        const OperationRecord record = Measure(program);
        table += OperationLine(program.name, record) + '\n';
        const auto found = recorded.find(program.name);
        if (found == recorded.end() || found->second != record) {
            isSame = false;
            ADD_FAILURE() << "Now " << OperationLine(program.name, record) << ", recorded "
                          << (found == recorded.end() ? "nothing"
                                                      : OperationLine(found->first, found->second));
        }
    }
    EXPECT_TRUE(isSame) << "The table as it is now:\n" << table;
}

TEST(OperationCounts, OfTheLanguagesCasesStayAsRecorded) {
    ExpectAsRecorded(CasePrograms());
}

TEST(OperationCounts, OfTheBenchmarksStayAsRecorded) {
    if (!RUNS_BENCHMARKS)
        GTEST_SKIP() << "Too slow under a sanitizer.";
    ExpectAsRecorded(BenchmarkPrograms());
}

} // namespace
} // namespace qeld
