// Runs the scripts in cases/, which say what they expect:
//
//   # case: name               starts a case; what follows is its file "main"
//   # file: name               starts another file of the case
//   code  # expect: text       the next line of output
//   code  # cost: 3            what this one statement costs
//   code  # expect error: key at text    the case ends with this error, marked at this text of this line
//
// Every case runs in slices of several sizes, with and without the machine's quick handlers.
#include "engine/base/files/file_system.h"
#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/run/execution.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qeld {
namespace {

struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> output;
    std::string errorKey;
    std::optional<std::string> errorText;
    std::size_t errorFile = 0;
    std::size_t errorLineStart = 0;
    std::size_t errorLineEnd = 0;
};

std::optional<std::string> After(const std::string& line, std::string_view marker) {
    const std::size_t position = line.find(marker);
    return position == std::string::npos ? std::nullopt
                                         : std::optional(line.substr(position + marker.size()));
}

void AddLine(Case& script, std::string line) {
    std::string& text = script.files.back().second;
    if (const auto expected = After(line, "# expect: ")) {
        script.output.push_back(*expected);
    } else if (const auto cost = After(line, "# cost: ")) {
        const std::string indent = line.substr(0, line.find_first_not_of(' '));
        line = indent + "_start = get_tick_count()\n" + line + '\n' + indent +
               "quick_print(get_tick_count() - _start)";
        script.output.push_back(*cost);
    } else if (const auto error = After(line, "# expect error: ")) {
        script.errorKey = error->substr(0, error->find(' '));
        script.errorText = After(*error, " at ");
        line.erase(line.find_last_not_of(' ', line.find("# expect") - 1) + 1);
        script.errorFile = script.files.size() - 1;
        script.errorLineStart = text.size();
        script.errorLineEnd = text.size() + line.size();
    }
    text += line + '\n';
}

std::vector<Case> ReadCases(const engine::Path& path) {
    std::vector<Case> cases;
    std::istringstream lines(engine::FileSystem::ReadText(path));
    for (std::string line; std::getline(lines, line);) {
        if (const auto name = After(line, "# case: "))
            cases.push_back({.name = *name, .files = {{"main", ""}}});
        else if (const auto file = After(line, "# file: "))
            cases.back().files.emplace_back(*file, "");
        else if (!cases.empty())
            AddLine(cases.back(), line);
    }
    return cases;
}

struct Pace {
    double sliceOps;
    bool staysPlain; // Taking the highlights after every slice keeps the instructions armed.
};

class ScriptCases : public testing::TestWithParam<std::string> {
protected:
    // Returns the operation count at which the program ended.
    double Check(const Case& script, Pace pace) {
        std::vector<std::string> output;
        const auto subscription =
            farm.logger.Subscribe({.OnEntry = [&](std::u16string_view text, bool isProblem) {
                if (!isProblem)
                    output.push_back(engine::ToUtf8(text));
            }});
        for (const auto& file : farm.files->All())
            farm.files->Remove(*file);
        for (const auto& [name, text] : script.files)
            farm.AddFile(name, engine::ToUtf16(text));

        farm.Start(*farm.files->Find("main"));
        const std::shared_ptr<Execution> run = farm.sim.execution;
        while (farm.sim.IsExecuting() && !farm.sim.paused) {
            farm.Step(farm.sim.CurrentTime() + farm.sim.GetActionTime(pace.sliceOps));
            if (pace.staysPlain)
                run->FlushHighlights();
        }
        EXPECT_EQ(output, script.output);
        CheckError(script);
        return run ? run->GlobalOpCount : 0;
    }

    void CheckError(const Case& script) {
        const std::optional<ScriptError> error = farm.TakeError();
        ASSERT_EQ(error ? error->key : "", script.errorKey) << (error ? engine::ToUtf8(error->message) : "");
        if (!error)
            return;
        EXPECT_NE(error->message, engine::ToUtf16(error->key)) << "The key has no text.";
        EXPECT_GE(error->startIndex, script.errorLineStart);
        EXPECT_LE(error->startIndex, script.errorLineEnd);
        const std::string& text = script.files[script.errorFile].second;
        if (script.errorText)
            EXPECT_EQ(text.substr(error->startIndex, error->endIndex - error->startIndex), *script.errorText);
    }

    ScriptFarm farm{{.side = 3}};
};

TEST_P(ScriptCases, GiveWhatTheyExpectAtAnyPace) {
    const std::vector<Case> cases = ReadCases(TestSourcePath("sim/run/cases/" + GetParam() + ".py"));
    ASSERT_FALSE(cases.empty());
    for (const Case& script : cases) {
        SCOPED_TRACE(script.name);
        const double totalOps = Check(script, {.sliceOps = 1000, .staysPlain = false});
        for (const Pace pace : {Pace{1, false}, Pace{7, false}, Pace{1, true}})
            EXPECT_EQ(Check(script, pace), totalOps) << pace.sliceOps << " operations a slice";
    }
}

INSTANTIATE_TEST_SUITE_P(Language, ScriptCases,
                         testing::Values("printing", "comparing", "containers", "costs", "functions",
                                         "imports", "drones", "syntax_errors", "runtime_errors"),
                         [](const auto& file) { return file.param; });

} // namespace
} // namespace qeld
